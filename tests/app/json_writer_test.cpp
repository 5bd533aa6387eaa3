#include "app/output/json_writer.h"

#include <gtest/gtest.h>

namespace norvek {
namespace {

TEST(JsonWriter, NestsObjectsAndArraysWithCommasAndEscapes) {
  JsonWriter json;
  json.beginObject()
      .key("a")
      .number(1)
      .key("b")
      .beginArray()
      .string("x\"y\\")
      .boolean(false)
      .null()
      .endArray()
      .key("c")
      .beginObject()
      .endObject()
      .key("d")
      .beginArray()
      .endArray()
      .endObject();
  EXPECT_EQ(json.text(),
            "{\n"
            "  \"a\": 1,\n"
            "  \"b\": [\n"
            "    \"x\\\"y\\\\\",\n"
            "    false,\n"
            "    null\n"
            "  ],\n"
            "  \"c\": {},\n"
            "  \"d\": []\n"
            "}");
}

TEST(JsonWriter, EscapesControlAndNonAsciiBytes) {
  JsonWriter json;
  json.string(std::string_view("\x01\n\xb0", 3));
  EXPECT_EQ(json.text(), "\"\\u0001\\n\\u00b0\"");
}

TEST(JsonWriter, KeepsValidUtf8AsItIs) {
  JsonWriter json;
  // A path in UTF-8 with a stray byte and a sequence cut off at the end.
  json.string("r\u00e9sum\u00e9 \u03a9\xff.dat\xce");
  EXPECT_EQ(json.text(), "\"r\u00e9sum\u00e9 \u03a9\\u00ff.dat\\u00ce\"");
}

}  // namespace
}  // namespace norvek
