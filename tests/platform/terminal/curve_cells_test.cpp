#include "platform/terminal/curve_cells.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "console/font.h"
#include "platform/terminal/ascii_stand_in.h"
#include "platform/terminal/cell_renderer.h"
#include "platform/terminal/line_graphics.h"

namespace norvek {
namespace {

constexpr int kRow = 10;
constexpr int kColumn = 20;

constexpr Palette kPalette = [] {
  Palette p{};
  for (int i = 0; i < 16; ++i) {
    p[i] = {static_cast<std::uint8_t>(i * 4), static_cast<std::uint8_t>(63 - i * 4), 20};
  }
  return p;
}();

TerminalColour colourOf(int index) {
  return terminalColour(kPalette[index], ColourDepth::TrueColour);
}

using Picture = std::array<std::string_view, 16>;

// Draws a cell's 8×16 pixels, one hexadecimal colour digit a pixel, "."
// for colour 0, into the page at cell (row, column).
void draw(Page& page, int row, int column, const Picture& rows) {
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      const char c = rows[y][x];
      const int colour = c == '.' ? 0 : c <= '9' ? c - '0' : c - 'a' + 10;
      page.at(column * kCellWidth + x, row * kCellHeight + y) = static_cast<std::uint8_t>(colour);
    }
  }
}

// Continues every pixel row lit across the cell two cells to the left and
// right, and every column lit top to bottom two cells up and down, in its
// colour: as a plot's grid lines and frames run on beyond the cell.
void extendLines(Page& page, int row, int column) {
  const int left = column * kCellWidth;
  const int top = row * kCellHeight;
  for (int y = top; y < top + kCellHeight; ++y) {
    bool across = true;
    for (int x = left; x < left + kCellWidth; ++x) across = across && page.at(x, y) != 0;
    if (!across) continue;
    for (int x = left - 2 * kCellWidth; x < left; ++x) page.at(x, y) = page.at(left, y);
    for (int x = left + kCellWidth; x < left + 3 * kCellWidth; ++x) {
      page.at(x, y) = page.at(left + kCellWidth - 1, y);
    }
  }
  for (int x = left; x < left + kCellWidth; ++x) {
    bool down = true;
    for (int y = top; y < top + kCellHeight; ++y) down = down && page.at(x, y) != 0;
    if (!down) continue;
    for (int y = top - 2 * kCellHeight; y < top; ++y) page.at(x, y) = page.at(x, top);
    for (int y = top + kCellHeight; y < top + 3 * kCellHeight; ++y) {
      page.at(x, y) = page.at(x, top + kCellHeight - 1);
    }
  }
}

void drawGlyph(Page& page, int row, int column, std::uint8_t code, std::uint8_t colour) {
  const Glyph& glyph = fontGlyphs()[code];
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      const bool lit = (glyph[y] >> (7 - x)) & 1;
      page.at(column * kCellWidth + x, row * kCellHeight + y) = lit ? colour : 0;
    }
  }
}

TerminalCell cellAt(const Page& page, int row, int column,
                    TerminalCharset charset = TerminalCharset::Utf8) {
  const TerminalGrid grid = terminalGrid(page, kPalette, ColourDepth::TrueColour, charset);
  return grid[row * kGridColumns + column];
}

struct CellCase {
  std::string_view name;
  Picture rows;
  bool linesRunOn;  // extendLines
  char32_t expected;
  int colour;  // the expected foreground's palette index
};

// The rule of curve_cells.cpp, cell by cell: straight strokes and their
// meetings keep their line and box characters, fills their shades, text its
// glyph; a trace that moves by diagonal steps becomes Braille in its own
// colour, without the grid line it crosses.
TEST(CurveCells, EachCellIsDrawnByItsKind) {
  const std::vector<CellCase> cases = {
      {"empty",
       {"........", "........", "........", "........", "........", "........", "........",
        "........", "........", "........", "........", "........", "........", "........",
        "........", "........"},
       false,
       U' ',
       0},
      {"horizontal grid line",
       {"........", "........", "........", "........", "........", "........", "........",
        "88888888", "........", "........", "........", "........", "........", "........",
        "........", "........"},
       true,
       U'─',
       8},
      {"vertical grid line",
       {"...8....", "...8....", "...8....", "...8....", "...8....", "...8....", "...8....",
        "...8....", "...8....", "...8....", "...8....", "...8....", "...8....", "...8....",
        "...8....", "...8...."},
       true,
       U'│',
       8},
      {"grid crossing",
       {"...8....", "...8....", "...8....", "...8....", "...8....", "...8....", "...8....",
        "88888888", "...8....", "...8....", "...8....", "...8....", "...8....", "...8....",
        "...8....", "...8...."},
       true,
       U'┼',
       8},
      {"frame corner",
       {"........", "........", "........", "....7777", "....7...", "....7...", "....7...",
        "....7...", "....7...", "....7...", "....7...", "....7...", "....7...", "....7...",
        "....7...", "....7..."},
       false,
       U'┌',
       7},
      {"frame edge with a tick",
       {"77777777", ".....7..", ".....7..", ".....7..", "........", "........", "........",
        "........", "........", "........", "........", "........", "........", "........",
        "........", "........"},
       true,
       U'▔',
       7},
      // A node's ring beside a wire: a few pixels off the stroke, one step.
      {"node ring beside a wire",
       {"......3.", ".......3", "........", "........", "........", "........", "........",
        "........", "........", "........", "........", "........", "........", "........",
        "........", "33333333"},
       true,
       U'_',
       3},
      {"checkerboard",
       {"5.5.5.5.", ".5.5.5.5", "5.5.5.5.", ".5.5.5.5", "5.5.5.5.", ".5.5.5.5", "5.5.5.5.",
        ".5.5.5.5", "5.5.5.5.", ".5.5.5.5", "5.5.5.5.", ".5.5.5.5", "5.5.5.5.", ".5.5.5.5",
        "5.5.5.5.", ".5.5.5.5"},
       false,
       U'▒',
       5},
      // Four pixels in each of the top left and the next block down the
      // diagonal: dots 1 and 5.
      {"diagonal curve",
       {"f.......", ".f......", "..f.....", "...f....", "....f...", ".....f..", "......f.",
        ".......f", "........", "........", "........", "........", "........", "........",
        "........", "........"},
       false,
       U'\u2811',
       15},
      {"shallow curve",
       {"........", "........", "........", "........", "........", "fff.....", "...fff..",
        "......ff", "........", "........", "........", "........", "........", "........",
        "........", "........"},
       false,
       U'\u2812',
       15},
      // Without the grid line's pixels the bottom left block stays clear.
      {"curve crossing a grid line",
       {"........", "........", "........", "........", "........", "........", "........",
        "........", "........", "ff......", "..ff....", "....ff..", "......f.", "8888888f",
        ".......f", "........"},
       true,
       U'\u28A4',
       15},
      {"steep curve",
       {"..f.....", "..f.....", "..f.....", "..f.....", "...f....", "...f....", "...f....",
        "...f....", "....f...", "....f...", "....f...", "....f...", ".....f..", ".....f..",
        ".....f..", ".....f.."},
       false,
       U'\u28A3',
       15},
      // A marker bar of more pixels than the curve is drawn with it, in the
      // curve's colour: that of the pixels at the steps.
      {"curve beside a marker",
       {"ff......", "..ff....", "....ff..", "......ff", "........", "........", "........",
        "........", "ee......", "ee......", "ee......", "ee......", "ee......", "ee......",
        "ee......", "ee......"},
       false,
       U'\u284D',
       15},
  };
  for (const CellCase& c : cases) {
    auto page = std::make_unique<Page>();
    draw(*page, kRow, kColumn, c.rows);
    if (c.linesRunOn) extendLines(*page, kRow, kColumn);
    const TerminalCell cell = cellAt(*page, kRow, kColumn);
    EXPECT_EQ(static_cast<std::uint32_t>(cell.character), static_cast<std::uint32_t>(c.expected))
        << c.name;
    if (c.expected != U' ') {
      EXPECT_EQ(cell.foreground, colourOf(c.colour)) << c.name;
    }
  }

  auto page = std::make_unique<Page>();
  drawGlyph(*page, kRow, kColumn, 'A', 14);
  EXPECT_EQ(cellAt(*page, kRow, kColumn).character, U'A') << "text";
}

// A trace that runs flat for a whole cell has no diagonal step there; it is
// still the curve where it goes on from a curve cell beside it, and the
// line it looks like where it stands alone.
TEST(CurveCells, AFlatStretchGoesOnFromTheCurveBesideIt) {
  const Picture falling = {"ff......", "..ff....", "....ff..", "......ff", "........", "........",
                           "........", "........", "........", "........", "........", "........",
                           "........", "........", "........", "........"};
  const Picture flat = {"........", "........", "........", "........", "ffffffff", "........",
                        "........", "........", "........", "........", "........", "........",
                        "........", "........", "........", "........"};
  auto page = std::make_unique<Page>();
  draw(*page, kRow, kColumn, flat);
  EXPECT_EQ(cellAt(*page, kRow, kColumn).character, U'─');

  draw(*page, kRow, kColumn - 1, falling);
  const TerminalCell cell = cellAt(*page, kRow, kColumn);
  EXPECT_EQ(static_cast<std::uint32_t>(cell.character), 0x2800u + 0x02 + 0x10);
  EXPECT_EQ(cell.foreground, colourOf(15));
}

// Without UTF-8 a curve keeps the stand-in its pixels had before.
TEST(CurveCells, WithoutUtf8ACurveKeepsItsAsciiStandIn) {
  const Picture diagonal = {"f.......", ".f......", "..f.....", "...f....", "....f...", ".....f..",
                            "......f.", ".......f", "........", "........", "........", "........",
                            "........", "........", "........", "........"};
  auto page = std::make_unique<Page>();
  draw(*page, kRow, kColumn, diagonal);
  Glyph lit{};
  for (int y = 0; y < 8; ++y) lit[y] = static_cast<std::uint8_t>(0x80 >> y);
  for (const TerminalCharset charset : {TerminalCharset::Latin1, TerminalCharset::Cp437}) {
    EXPECT_EQ(cellAt(*page, kRow, kColumn, charset).character,
              static_cast<char32_t>(asciiStandIn(lineGraphicsCharacter(lit))));
  }
  EXPECT_EQ(cellAt(*page, kRow, kColumn, TerminalCharset::Latin1).character, U'\\');
}

}  // namespace
}  // namespace norvek
