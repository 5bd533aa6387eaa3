/*
 * Checks the text that JsonWriter builds from chained calls, and the calls it must refuse. Begin,
 * key, value and end calls append to one document, and text() hands it over once its single top
 * value is complete. A call that breaks the structure throws JsonStructureError with a fault code
 * and must leave the writer usable. Reals that JSON cannot express become null, and takeNullNotes
 * reports them separately.
 */
#include "app/output/json_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace norvek {
namespace {

TEST(JsonWriter, NestsObjectsAndArraysWithCommasAndEscapes) {
  // The default layout puts each member on its own line, indented by two spaces per level. Empty
  // containers stay on one line as {} and [].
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

// Validity is judged sequence by sequence, so one bad byte does not cause its valid neighbours to
// be escaped. Here 0xff never occurs in UTF-8, and 0xce begins a two-byte sequence whose second
// byte is missing; both become escapes while the accented letters and the omega stay.
TEST(JsonWriter, KeepsValidUtf8AsItIs) {
  JsonWriter json;
  // A path in UTF-8 with a stray byte and a sequence cut off at the end.
  json.string("r\u00e9sum\u00e9 \u03a9\xff.dat\xce");
  EXPECT_EQ(json.text(), "\"r\u00e9sum\u00e9 \u03a9\\u00ff.dat\\u00ce\"");
}

// A document left open at one place, and how it is finished from there.
struct OpenDocument {
  // Both functions work on the same writer: `open` stops at the place under test, and `finish`
  // adds what is needed to make the document complete.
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
  // A key is pending here, so finishing has to supply its value before the object can end.
  const OpenDocument afterKey{[](JsonWriter& j) { j.beginObject().key("a"); },
                              [](JsonWriter& j) { j.null().endObject(); }};
  struct Case {
    const char* what;
    // A reference to one of the documents above, which must outlive the table.
    const OpenDocument& document;
    std::function<void(JsonWriter&)> misuse;
    JsonFault fault;
  };
  // The fault depends on the place as well as the call: key("b") is KeyOutsideObject in an array
  // but KeyAfterKey behind a pending key, and endObject() is EndOfOtherKind in an array but
  // EndAfterKey behind a key.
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
    // text() refuses an unfinished document, so the state before the misuse cannot be read
    // directly. This copy is finished in the same way as the misused writer, and any stray comma,
    // bracket or change of level would make the two texts differ.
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
  // Returns Unfinished when nothing is thrown. None of the expectations below names that fault, so
  // a misuse that is accepted fails its comparison.
  const auto faultOf = [&](auto&& misuse) {
    try {
      misuse();
    } catch (const JsonStructureError& error) {
      return error.fault();
    }
    return JsonFault::Unfinished;
  };
  // The array is already closed, so nothing is open to end, a number would be a second top value,
  // and a key has no object to belong to.
  EXPECT_EQ(faultOf([&] { json.endArray(); }), JsonFault::EndWithoutBegin);
  EXPECT_EQ(faultOf([&] { json.number(1); }), JsonFault::SecondValue);
  EXPECT_EQ(faultOf([&] { json.key("a"); }), JsonFault::KeyOutsideObject);
  EXPECT_EQ(json.text(), "[]");
}

// Every double is a JSON number or null; a null one is said in the notes,
// by its key, once.
TEST(JsonWriter, WritesEveryRealAsANumberOrASaidNull) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // The finite cases expect the fewest digits that read back as the same double: the largest needs
  // 17, the smallest denormal just one, as 5e-324.
  const struct {
    double value;
    std::string_view text;
    std::string_view note;  // empty: none
  } cases[] = {
      {0.78539824, "0.78539824", ""},
      {1e80, "1e+80", ""},
      {1e308, "1e+308", ""},
      {-1e300, "-1e+300", ""},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308", ""},
      {std::numeric_limits<double>::denorm_min(), "5e-324", ""},
      {kInf, "null", "v is inf, which JSON cannot hold: it is written as null"},
      {-kInf, "null", "v is -inf, which JSON cannot hold: it is written as null"},
      {std::numeric_limits<double>::quiet_NaN(), "null",
       "v is not a number, which JSON cannot hold: it is written as null"},
  };
  for (const auto& c : cases) {
    JsonWriter json(JsonLayout::OneLine);
    json.beginObject().key("v").real(c.value).endObject();
    EXPECT_EQ(json.text(), "{\"v\":" + std::string(c.text) + "}") << c.value;
    const std::vector<std::string> notes = json.takeNullNotes();
    // An empty note in the table stands for no notes at all, not for one empty note.
    EXPECT_EQ(notes, c.note.empty() ? std::vector<std::string>{}
                                    : std::vector<std::string>{std::string(c.note)});
    // Taking the notes also clears them, so a second call finds none.
    EXPECT_TRUE(json.takeNullNotes().empty());
  }
  JsonWriter json(JsonLayout::OneLine);
  const float inf = std::numeric_limits<float>::infinity();
  // A float keeps its own short form: 0.1f gives 0.1, not the longer digits of its value as a
  // double. The two infinities have no key, so they share the name "a value" and yield a single
  // note, although both are written as null.
  json.beginArray().real(inf).real(0.1f).real(inf).endArray();
  EXPECT_EQ(json.text(), "[null,0.1,null]");
  EXPECT_EQ(
      json.takeNullNotes(),
      std::vector<std::string>{"a value is inf, which JSON cannot hold: it is written as null"});
}

}  // namespace
}  // namespace norvek
