#include "app/output/json_writer.h"

#include <gtest/gtest.h>

#include <functional>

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

// A document left open at one place, and how it is finished from there.
struct OpenDocument {
  std::function<void(JsonWriter&)> open;
  std::function<void(JsonWriter&)> finish;
};

// Each misuse is refused before anything is written: the writer holds the
// same text, and the document can still be finished.
TEST(JsonWriter, RefusesEachMisuseOfItsStructureAndWritesNothingForIt) {
  const OpenDocument inObject{[](JsonWriter& j) { j.beginObject().key("a").number(1); },
                              [](JsonWriter& j) { j.endObject(); }};
  const OpenDocument inArray{[](JsonWriter& j) { j.beginObject().key("a").beginArray().null(); },
                             [](JsonWriter& j) { j.endArray().endObject(); }};
  const OpenDocument afterKey{[](JsonWriter& j) { j.beginObject().key("a"); },
                              [](JsonWriter& j) { j.null().endObject(); }};
  struct Case {
    const char* what;
    const OpenDocument& document;
    std::function<void(JsonWriter&)> misuse;
    JsonFault fault;
  };
  const Case cases[] = {
      {"value in object", inObject, [](JsonWriter& j) { j.string("x"); },
       JsonFault::ValueWhereKeyIsDue},
      {"object in object", inObject, [](JsonWriter& j) { j.beginObject(); },
       JsonFault::ValueWhereKeyIsDue},
      {"key in array", inArray, [](JsonWriter& j) { j.key("b"); }, JsonFault::KeyOutsideObject},
      {"key after key", afterKey, [](JsonWriter& j) { j.key("b"); }, JsonFault::KeyAfterKey},
      {"end of object after key", afterKey, [](JsonWriter& j) { j.endObject(); },
       JsonFault::EndAfterKey},
      {"array ended as object", inArray, [](JsonWriter& j) { j.endObject(); },
       JsonFault::EndOfOtherKind},
      {"object ended as array", inObject, [](JsonWriter& j) { j.endArray(); },
       JsonFault::EndOfOtherKind},
  };
  for (const Case& c : cases) {
    JsonWriter json;
    c.document.open(json);
    EXPECT_THROW(json.text(), JsonStructureError) << c.what << ": not finished";
    JsonWriter untouched = json;
    try {
      c.misuse(json);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const JsonStructureError& error) {
      EXPECT_EQ(error.fault(), c.fault) << c.what;
      EXPECT_EQ(error.what(), jsonFaultMessage(c.fault));
    }
    c.document.finish(json);
    c.document.finish(untouched);
    EXPECT_EQ(json.text(), untouched.text()) << c.what;
  }
}

TEST(JsonWriter, TheTopHoldsOneValue) {
  JsonWriter empty;
  EXPECT_THROW(empty.text(), JsonStructureError);
  JsonWriter json;
  json.beginArray().endArray();
  EXPECT_EQ(json.text(), "[]");
  const auto faultOf = [&](auto&& misuse) {
    try {
      misuse();
    } catch (const JsonStructureError& error) {
      return error.fault();
    }
    return JsonFault::Unfinished;
  };
  EXPECT_EQ(faultOf([&] { json.endArray(); }), JsonFault::EndWithoutBegin);
  EXPECT_EQ(faultOf([&] { json.number(1); }), JsonFault::SecondValue);
  EXPECT_EQ(faultOf([&] { json.key("a"); }), JsonFault::KeyOutsideObject);
  EXPECT_EQ(json.text(), "[]");
}

}  // namespace
}  // namespace norvek
