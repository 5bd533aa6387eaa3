/*
 * Prints glyphs and draws lines on a console, turns the page back into a grid of cell readings
 * with readGrid, and checks that grid together with its two dumps. The text dump is decoded from
 * UTF-8 into one string per row, and the cells dump is split into one token per cell, so both can
 * be indexed by row and column. The first test establishes that no two inked glyphs look alike,
 * which is what lets the later ones expect a printed code back.
 */
#include "console/grid_readback.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/font.h"

namespace norvek {
namespace {

// The text dump's lines as Unicode, checking the UTF-8 on the way.
std::vector<std::u32string> decodeLines(const std::string& text) {
  // Starts with one empty line, and each LF opens another. A dump that ends in LF therefore leaves
  // an empty string at the end, which is checked and removed below.
  std::vector<std::u32string> lines(1);
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // further bytes. For E2 96 88, the lead gives 2, the next byte 0x96 and the last one 0x2588.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      // at() throws if the text ends in the middle of a character, so a cut sequence fails the
      // test instead of reading past the end.
      const auto next = static_cast<unsigned char>(text.at(i + k));
      EXPECT_EQ(next & 0xC0, 0x80) << "bad UTF-8 at byte " << i;
      c = (c << 6) | (next & 0x3F);
    }
    i += 1 + extra;
    if (c == U'\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  EXPECT_TRUE(lines.back().empty()) << "the last line has no LF";
  lines.pop_back();
  return lines;
}

std::vector<std::string> splitTokens(const std::string& line) {
  std::vector<std::string> tokens(1);
  for (char c : line) {
    // A doubled or trailing space yields an empty token, so the callers' count of 80 also catches
    // wrong separators.
    if (c == ' ') {
      tokens.emplace_back();
    } else {
      tokens.back() += c;
    }
  }
  return tokens;
}

std::vector<std::string> cellLines(const std::string& dump) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = dump.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(dump.substr(start, end - start));
  }
  EXPECT_EQ(start, dump.size()) << "the last line has no LF";
  return lines;
}

bool isBlank(int code) {
  return fontGlyphs()[code] == Glyph{};
}

// The code the read-back gives for a glyph: the lowest one drawn the same.
int lowestCodeDrawnAs(int code) {
  // The blank codes 32 and 255 give 0, the lowest code with an empty bitmap; a code whose drawing
  // is unique gives itself.
  for (int other = 0; other < code; ++other) {
    if (fontGlyphs()[other] == fontGlyphs()[code]) return other;
  }
  return code;
}

TEST(GridReadback, OnlyTheBlankGlyphsShareABitmap) {
  std::vector<int> blank;
  std::vector<int> shared;
  for (int code = 0; code < 256; ++code) {
    if (isBlank(code)) blank.push_back(code);
    if (!isBlank(code) && lowestCodeDrawnAs(code) != code) shared.push_back(code);
  }
  EXPECT_EQ(blank, (std::vector<int>{0, 32, 255}));
  EXPECT_TRUE(shared.empty()) << shared.size() << " codes read back as another code";
  for (int code : blank) EXPECT_EQ(glyphUnicode(static_cast<std::uint8_t>(code)), U' ');
}

TEST(GridReadback, EveryPrintedGlyphReadsBackInEveryColour) {
  std::vector<int> codes;
  for (int code = 1; code < 256; ++code) {
    if (!isBlank(code)) codes.push_back(code);
  }
  constexpr char kHex[] = "0123456789ABCDEF";
  for (int colour = 1; colour <= 15; ++colour) {
    // A new console per colour keeps the glyphs of the previous round off the page. Colour 0 is
    // left out because its glyphs could not be told from the background.
    auto console = std::make_unique<Console>();
    console->setTextColour(colour);
    console->moveCursor(1, 1);
    // putByte wraps after column 80, so the 253 inked codes fill three rows and 13 cells of the
    // fourth, in the row-by-row order in which i counts cells below.
    for (int code : codes) console->putByte(static_cast<std::uint8_t>(code));
    const GridReading grid = readGrid(console->page());

    const std::vector<std::u32string> text = decodeLines(textDump(grid));
    const std::vector<std::string> cells = cellLines(cellsDump(grid));
    ASSERT_EQ(text.size(), 30u);
    ASSERT_EQ(cells.size(), 30u);
    for (int row = 0; row < kGridRows; ++row) {
      ASSERT_EQ(text[row].size(), 80u) << "row " << row;
      const std::vector<std::string> tokens = splitTokens(cells[row]);
      ASSERT_EQ(tokens.size(), 80u) << "row " << row;
      for (int column = 0; column < kGridColumns; ++column) {
        const std::size_t i = static_cast<std::size_t>(row * kGridColumns + column);
        if (i < codes.size()) {
          const auto code = static_cast<std::uint8_t>(lowestCodeDrawnAs(codes[i]));
          EXPECT_EQ(grid[i], (CellReading{CellReading::Kind::FontGlyph, code,
                                          static_cast<std::uint8_t>(colour)}));
          EXPECT_EQ(text[row][column], glyphUnicode(code)) << "code " << codes[i];
          EXPECT_EQ(tokens[column], std::string(1, kHex[colour])) << "code " << codes[i];
        } else {
          EXPECT_EQ(text[row][column], U' ');
          EXPECT_EQ(tokens[column], ".");
        }
      }
    }
  }
}

// Without a logical window the console's drawing coordinates are pixels.
TEST(GridReadback, BlankGlyphsReadAsSpacesAndGraphicsAsOther) {
  auto console = std::make_unique<Console>();
  console->setTextColour(7);
  console->moveCursor(2, 1);
  // The length 8 is given because the text holds a zero byte, at which a plain literal would end.
  // The literal is split after \xFF because the "bcde" that follows would otherwise be read as
  // more hex digits.
  console->putText(
      std::string_view("a\0 \xFF"
                       "bcde",
                       8));
  console->drawLine(32, 19, 55, 19);  // through "bcd" (columns 5-7), in the text colour
  console->moveCursor(4, 1);
  console->putText("xy");
  console->drawLine(4, 56, 4, 56, 12);   // a red pixel in the grey "x"
  // 83 / 8 = 10 and 85 / 16 = 5, counted from 0, hence column 11 and row 6.
  console->drawLine(83, 85, 83, 85, 9);  // a stray pixel in row 6, column 11

  const GridReading grid = readGrid(console->page());
  const std::vector<std::u32string> text = decodeLines(textDump(grid));
  const std::vector<std::string> cells = cellLines(cellsDump(grid));
  ASSERT_EQ(text.size(), 30u);
  ASSERT_EQ(cells.size(), 30u);
  EXPECT_EQ(text[1].substr(0, 9), U"a   \uFFFD\uFFFD\uFFFDe ");
  EXPECT_EQ(cells[1].substr(0, 18), "7 . . . ? ? ? 7 . ");
  EXPECT_EQ(text[3].substr(0, 3), U"\uFFFDy ");
  EXPECT_EQ(cells[3].substr(0, 6), "? 7 . ");
  EXPECT_EQ(text[5].substr(9, 3), U" \uFFFD ");
  // A cell takes two characters in this dump, its token and a space, so column 10 starts at offset
  // 18, against offset 9 in the text dump.
  EXPECT_EQ(cells[5].substr(18, 6), ". ? . ");

  std::string emptyRow = ".";
  for (int column = 1; column < kGridColumns; ++column) emptyRow += " .";
  EXPECT_EQ(text[0], std::u32string(80, U' '));
  EXPECT_EQ(cells[0], emptyRow);
}

}  // namespace
}  // namespace norvek
