/*
 * Checks that appendUtf8 and decodeUtf8 undo each other, that decodeUtf8 tells broken input from
 * input that merely stops early, and that cp437FromUnicode undoes glyphUnicode. The glyph mapping
 * is walked from code to character and back, with 0 standing for "no code".
 */
#include "console/unicode.h"

#include <gtest/gtest.h>

#include <string>

#include "console/font.h"

namespace norvek {
namespace {

TEST(Unicode, Utf8RoundTripsEveryLength) {
  // One character for each encoded length, from one byte for U+0041 to four for U+1F600.
  for (const char32_t c : {U'A', U'\u00B0', U'\u2591', U'\U0001F600'}) {
    std::string text;
    appendUtf8(text, c);
    const Utf8Sequence decoded = decodeUtf8(text);
    EXPECT_EQ(decoded.kind, Utf8Sequence::Kind::Character);
    EXPECT_EQ(decoded.length, text.size());
    EXPECT_EQ(decoded.value, c);
  }
}

TEST(Unicode, MalformedAndCutOffSequences) {
  struct Row {
    std::string text;
    Utf8Sequence::Kind kind;
  } rows[] = {
      {"\x80", Utf8Sequence::Kind::Invalid},              // a continuation byte alone
      {"\xC0\x80", Utf8Sequence::Kind::Invalid},          // overlong NUL
      {"\xED\xA0\x80", Utf8Sequence::Kind::Invalid},      // a surrogate
      {"\xF4\x90\x80\x80", Utf8Sequence::Kind::Invalid},  // past U+10FFFF
      {"\xE2\x96", Utf8Sequence::Kind::Incomplete},
      {"\xE2\x41\x41", Utf8Sequence::Kind::Invalid},
  };
  for (const Row& row : rows) {
    const Utf8Sequence decoded = decodeUtf8(row.text);
    EXPECT_EQ(decoded.kind, row.kind) << row.text;
    // The length is 1 even for the cut-off two-byte row, so it is not the number of bytes present.
    EXPECT_EQ(decoded.length, 1u) << row.text;
  }
}

TEST(Unicode, EveryPrintableGlyphMapsBackToItsLowestCode) {
  for (int code = 32; code < 256; ++code) {
    // DEL has a glyph, U+2302, but the way back gives 0 for it, which the assertion below would
    // reject.
    if (code == 127) continue;
    const char32_t c = glyphUnicode(static_cast<std::uint8_t>(code));
    const int back = cp437FromUnicode(c);
    ASSERT_NE(back, 0) << code;
    EXPECT_EQ(glyphUnicode(static_cast<std::uint8_t>(back)), c) << code;
    // Codes may share a character: 255 is blank like 32, so it comes back as 32.
    EXPECT_LE(back, code);
  }
  EXPECT_EQ(cp437FromUnicode(U'A'), 'A');
  EXPECT_EQ(cp437FromUnicode(U' '), 32) << "not 255, which is blank too";
  EXPECT_EQ(cp437FromUnicode(U'\u263A'), 0) << "the glyph of control code 1";
  EXPECT_EQ(cp437FromUnicode(U'\u2302'), 0) << "the glyph of DEL";
  EXPECT_EQ(cp437FromUnicode(U'\u20AC'), 0) << "not in the character set";
}

}  // namespace
}  // namespace norvek
