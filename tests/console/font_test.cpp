// The embedded 8×16 font: glyphs in code-page-437 order and their Unicode.
#include "console/font.h"

#include <gtest/gtest.h>

namespace norvek {
namespace {

TEST(Font, UnicodeOfTheCodesTheProgramPrints) {
  const std::pair<std::uint8_t, char32_t> cases[] = {
      {'A', U'A'}, {'z', U'z'},      {'0', U'0'},      {'#', U'#'},    {'%', U'%'},
      {'_', U'_'}, {176, U'\u2591'}, {219, U'\u2588'}, {1, U'\u263A'}, {128, U'\u00C7'},
      {0, U' '},   {32, U' '},       {255, U' '},
  };
  for (const auto& [code, unicode] : cases) {
    EXPECT_EQ(glyphUnicode(code), unicode) << int{code};
  }
}

TEST(Font, GlyphRowsHaveTheLeftmostPixelInBitSeven) {
  const auto& glyphs = fontGlyphs();
  EXPECT_EQ(glyphs[' '], Glyph{});
  EXPECT_EQ(glyphs[0], Glyph{});
  EXPECT_EQ(glyphs[255], Glyph{});
  for (const std::uint8_t row : glyphs[219]) EXPECT_EQ(row, 0xFF);  // full block
  // The left half block fills columns 0–3 of every row.
  for (const std::uint8_t row : glyphs[221]) EXPECT_EQ(row, 0xF0);
  // Every code the program prints besides the blanks has some ink.
  for (int code = 33; code < 127; ++code) EXPECT_NE(glyphs[code], Glyph{}) << code;
  // The underscore sits at the bottom of the cell, not the top.
  const Glyph& underscore = glyphs['_'];
  EXPECT_EQ(underscore[0], 0);
  EXPECT_NE(underscore[13] | underscore[14] | underscore[15], 0);
}

}  // namespace
}  // namespace norvek
