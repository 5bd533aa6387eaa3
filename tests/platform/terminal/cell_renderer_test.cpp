/*
 * Tests how a page of pixels becomes terminal cells and how CellRenderer turns successive pages
 * into escape sequences. The first tests compare the cells of terminalGrid with glyphs and lines
 * drawn into the page. The later ones feed the renderer's output to ScreenModel, a small terminal
 * that remembers its cells, cursor and colours between frames, and expectShows compares it with a
 * grid computed afresh from the same page. As the renderer writes differences, a model must
 * receive its frames in order, beginning with one that writes the whole grid.
 */
#include "platform/terminal/cell_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "console/font.h"

namespace norvek {
namespace {

// The red parts all differ, so a cell that took the wrong entry shows in true colour. Parts stay
// within 0..63: entry 7 is {28, 35, 40}.
constexpr Palette kPalette = [] {
  Palette p{};
  for (int i = 0; i < 16; ++i) {
    p[i] = {static_cast<std::uint8_t>(i * 4), static_cast<std::uint8_t>(63 - i * 4),
            static_cast<std::uint8_t>(i % 2 * 40)};
  }
  return p;
}();

void drawGlyph(Page& page, int row, int column, std::uint8_t code, std::uint8_t colour) {
  const Glyph& glyph = fontGlyphs()[code];
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      // Bit 7 of a glyph row is its leftmost pixel. Unlit pixels are written as 0, so the glyph
      // replaces whatever the cell held before.
      const bool lit = (glyph[y] >> (7 - x)) & 1;
      page.at(column * kCellWidth + x, row * kCellHeight + y) = lit ? colour : 0;
    }
  }
}

// Just enough of a terminal to replay what the renderer writes: cursor
// positioning, colours, clearing, and characters without line wrap.
class ScreenModel {
 public:
  // A screen larger than the grid lets a test place the grid away from the top left corner.
  explicit ScreenModel(int rows = kGridRows, int columns = kGridColumns)
      : rows_(rows), columns_(columns), cells_(rows * columns) {}

  // Splits the bytes into escape sequences and UTF-8 characters. A failed ASSERT in here or in a
  // helper ends that function alone, so a caller that must stop has to ask HasFatalFailure.
  void feed(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      if (bytes[i] == '\x1b') {
        ASSERT_LT(i + 1, bytes.size());
        ASSERT_EQ(bytes[i + 1], '[');
        std::size_t end = i + 2;
        while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
        ASSERT_LT(end, bytes.size());
        // The sequence runs to the first byte in 0x40..0x7E: "\x1b[3;5H" arrives as parameters
        // "3;5" and final 'H'.
        control(bytes.substr(i + 2, end - i - 2), bytes[end]);
        i = end + 1;
      } else {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. For E2
        // 96 91 that is 2, then 0x96, then 0x2591, the light shade.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) c = (c << 6) | (bytes[i + k] & 0x3F);
        put(c);
        i += length;
      }
    }
  }

  // The cell at grid position (row, column), both from 0.
  const TerminalCell& at(int row, int column) const { return cells_[row * columns_ + column]; }
  // Counts characters put on the screen, also those that repeat what a cell already showed, so
  // needless writes are noticed.
  int written() const { return written_; }

 private:
  void control(const std::string& parameters, char final) {
    std::vector<int> values;
    std::size_t start = 0;
    // The <= lets an empty last parameter count as 0: "" gives {0} and "2;" gives {2, 0}.
    while (start <= parameters.size()) {
      const std::size_t end = std::min(parameters.find(';', start), parameters.size());
      values.push_back(end > start ? std::stoi(parameters.substr(start, end - start)) : 0);
      start = end + 1;
    }
    if (final == 'H') {
      // Terminal positions start at 1 and the model's cells at 0: "3;5" is row 2, column 4.
      row_ = values.at(0) - 1;
      column_ = values.at(1) - 1;
    } else if (final == 'J') {
      EXPECT_EQ(values.at(0), 2);
      // A cleared cell holds a mark and not a blank, so a blank the renderer fails to write after
      // clearing is found by expectShows.
      for (TerminalCell& cell : cells_) cell = {U'?', kUnset, kUnset};
    } else if (final == 'm') {
      for (std::size_t k = 0; k < values.size(); ++k) {
        if (values[k] == 0) {
          foreground_ = background_ = kUnset;
          continue;
        }
        // Any value but 38 picks the background here; the assertion below then lets nothing but 48
        // through.
        TerminalColour& target = values[k] == 38 ? foreground_ : background_;
        ASSERT_TRUE(values[k] == 38 || values[k] == 48);
        if (values.at(k + 1) == 5) {
          // The form 38;5;n, tagged to match an indexed TerminalColour. The skip of 2 and the
          // loop's own step lead to the next parameter.
          target = kIndexedColour | values.at(k + 2);
          k += 2;
        } else {
          // The form 38;2;r;g;b: 10, 20, 30 become 0x0A141E.
          target = values.at(k + 2) << 16 | values.at(k + 3) << 8 | values.at(k + 4);
          k += 4;
        }
      }
    } else {
      ADD_FAILURE() << "unexpected control " << final;
    }
  }

  void put(char32_t c) {
    // The renderer must not write outside the screen; the checks also keep the index below within
    // cells_.
    ASSERT_GE(row_, 0);
    ASSERT_LT(row_, rows_);
    ASSERT_LT(column_, columns_);
    cells_[row_ * columns_ + column_] = {c, foreground_, background_};
    ++written_;
    // At the last column the cursor stays, so a renderer that counted on wrapping into the next
    // row would overwrite that cell and fail the comparison.
    if (column_ + 1 < columns_) ++column_;
  }

  // True colours take 24 bits, so none equals this value.
  static constexpr TerminalColour kUnset = 0xFFFFFFFF;
  int rows_;
  int columns_;
  std::vector<TerminalCell> cells_;
  int row_ = 0;
  int column_ = 0;
  TerminalColour foreground_ = kUnset;
  TerminalColour background_ = kUnset;
  int written_ = 0;
};

// The model shows the grid: every character and background, and the
// colour of every character that is not a blank.
void expectShows(const ScreenModel& screen, const TerminalGrid& grid, int top = 0, int left = 0) {
  for (int row = 0; row < kGridRows; ++row) {
    for (int column = 0; column < kGridColumns; ++column) {
      const TerminalCell& want = grid[row * kGridColumns + column];
      // The grid's corner sits at (top, left) from 0, one less than the position given to render.
      const TerminalCell& got = screen.at(top + row, left + column);
      ASSERT_EQ(got.character, want.character) << row << "," << column;
      ASSERT_EQ(got.background, want.background) << row << "," << column;
      if (want.character != U' ') {
        ASSERT_EQ(got.foreground, want.foreground) << row << "," << column;
      }
    }
  }
}

class CellRendererTest : public testing::Test {
 protected:
  // On the heap, as a page holds a byte for each pixel and is large for the stack.
  std::unique_ptr<Page> page_ = std::make_unique<Page>();
  // A copy, so that a test can change entries.
  Palette palette_ = kPalette;
};

TEST_F(CellRendererTest, CellsShowGlyphsBlanksAndLineGraphicsOverColourZero) {
  drawGlyph(*page_, 0, 0, 'A', 7);
  drawGlyph(*page_, 0, 1, 176, 14);                          // light shade
  for (int x = 0; x < 8; ++x) page_->at(x, 2 * 16 - 1) = 3;  // a line along the bottom of (1, 0)
  page_->at(7, 2 * 16 - 3) = 5;                              // with a dot of another colour

  const TerminalGrid grid = terminalGrid(*page_, palette_, ColourDepth::TrueColour);
  const TerminalColour background = terminalColour(palette_[0], ColourDepth::TrueColour);
  const auto colour = [&](int i) { return terminalColour(palette_[i], ColourDepth::TrueColour); };
  EXPECT_EQ(grid[0], (TerminalCell{U'A', colour(7), background}));
  EXPECT_EQ(grid[1], (TerminalCell{U'░', colour(14), background}));
  // A blank has the background as its foreground too.
  EXPECT_EQ(grid[2], (TerminalCell{U' ', background, background}));
  // Index kGridColumns is the cell (1, 0). The colour expected is that of the line's eight pixels,
  // not of the single dot.
  EXPECT_EQ(grid[kGridColumns], (TerminalCell{U'_', colour(3), background}));
}

// Where the terminal's set is not UTF-8, glyphs and line graphics become
// ASCII: the schematic's lines "-", "|" and "+", the PC's own letters
// their nearest ASCII letter.
TEST_F(CellRendererTest, AnEightBitTerminalGetsAsciiStandIns) {
  drawGlyph(*page_, 0, 0, 'A', 7);
  drawGlyph(*page_, 0, 1, 130, 7);                            // é
  drawGlyph(*page_, 0, 2, 176, 7);                            // light shade
  drawGlyph(*page_, 0, 3, 230, 7);                            // µ
  for (int x = 0; x < 8; ++x) page_->at(x, 16 + 8) = 3;       // a line across (1, 0)
  for (int y = 0; y < 16; ++y) page_->at(8 + 4, 16 + y) = 3;  // a line down (1, 1)
  for (int i = 0; i < 8; ++i) page_->at(16 + i, 16 + 8) = 3;  // two that cross in (1, 2)
  for (int y = 0; y < 16; ++y) page_->at(16 + 4, 16 + y) = 3;
  struct Case {
    int row, column;
    char32_t utf8;
    char32_t ascii;
  };
  const Case cases[] = {
      {0, 0, U'A', U'A'}, {0, 1, U'é', U'e'}, {0, 2, U'░', U':'}, {0, 3, U'µ', U'u'},
      {1, 0, U'─', U'-'}, {1, 1, U'│', U'|'}, {1, 2, U'┼', U'+'},
  };
  const TerminalGrid utf8 = terminalGrid(*page_, palette_, ColourDepth::TrueColour);
  for (const TerminalCharset charset : {TerminalCharset::Latin1, TerminalCharset::Cp437}) {
    const TerminalGrid ascii = terminalGrid(*page_, palette_, ColourDepth::TrueColour, charset);
    for (const Case& c : cases) {
      const int i = c.row * kGridColumns + c.column;
      EXPECT_EQ(utf8[i].character, c.utf8) << c.row << "," << c.column;
      EXPECT_EQ(ascii[i].character, c.ascii) << c.row << "," << c.column;
      // The character set changes the character and leaves the colour alone.
      EXPECT_EQ(ascii[i].foreground, utf8[i].foreground) << c.row << "," << c.column;
    }
  }
}

// Every glyph of the font and any graphics: the bytes written are printable
// ASCII, none of them a "?" for something unknown.
TEST_F(CellRendererTest, AnEightBitTerminalGetsNothingButAscii) {
  // A fixed seed gives the same pixels in each run, so a failure can be repeated.
  std::mt19937 random(11);
  for (int code = 0; code < 256; ++code) {
    drawGlyph(*page_, code / kGridColumns, code % kGridColumns, static_cast<std::uint8_t>(code), 7);
  }
  for (int k = 0; k < 4000; ++k) {  // graphics pixels in the rows below
    page_->at(static_cast<int>(random() % kPageWidth),
              static_cast<int>(4 * kCellHeight + random() % (kPageHeight - 4 * kCellHeight))) = 5;
  }
  CellRenderer renderer(ColourDepth::TrueColour, TerminalCharset::Latin1);
  const std::string bytes = renderer.render(*page_, palette_, 1, 1);
  std::string text;  // the characters, escape sequences left out
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // '[' lies in the range of final bytes itself and has to be excluded, or the skip would stop
    // right after the escape. It ends on the final byte, which the loop's ++i passes.
    if (bytes[i] == '\x1b') {
      while (!(bytes[i] >= 0x40 && bytes[i] <= 0x7E && bytes[i] != '[')) ++i;
      continue;
    }
    text += bytes[i];
  }
  EXPECT_EQ(text.size(), static_cast<std::size_t>(kGridRows * kGridColumns));
  for (const char c : text) {
    EXPECT_TRUE(c >= ' ' && c <= '~') << static_cast<int>(static_cast<unsigned char>(c));
  }
  // The one "?" is the font's own glyph for code 63; a second would stand for something unknown.
  EXPECT_EQ(std::count(text.begin(), text.end(), '?'), 1);
}

TEST_F(CellRendererTest, FirstFrameClearsAndWritesEveryCellThenNothingUnchanged) {
  drawGlyph(*page_, 4, 10, 'x', 7);
  CellRenderer renderer(ColourDepth::TrueColour);
  const std::string first = renderer.render(*page_, palette_, 1, 1);
  // rfind from position 0 can match at the start alone, so this tests the beginning: colours are
  // reset before the screen is cleared.
  EXPECT_EQ(first.rfind("\x1b[0m\x1b[2J", 0), 0u);
  ScreenModel screen;
  screen.feed(first);
  EXPECT_EQ(screen.written(), kGridRows * kGridColumns);
  expectShows(screen, terminalGrid(*page_, palette_, ColourDepth::TrueColour));
  EXPECT_EQ(renderer.render(*page_, palette_, 1, 1), "");
}

TEST_F(CellRendererTest, AChangedCellIsAllThatIsWritten) {
  CellRenderer renderer(ColourDepth::Indexed256);
  // Draws the first frame and drops it; from here on the renderer writes differences.
  renderer.render(*page_, palette_, 1, 1);
  drawGlyph(*page_, 2, 4, 'B', 7);
  const std::string update = renderer.render(*page_, palette_, 1, 1);
  // Cell (2, 4) counted from 0 is 3;5 on the terminal. The whole update is compared, so an extra
  // clear or a second cell would fail.
  std::string expected = "\x1b[3;5H";
  appendColours(expected, terminalColour(palette_[7], ColourDepth::Indexed256),
                terminalColour(palette_[0], ColourDepth::Indexed256));
  expected += "B";
  EXPECT_EQ(update, expected);
}

TEST_F(CellRendererTest, APaletteChangeRewritesTheCellsOfThatColour) {
  drawGlyph(*page_, 0, 0, 'a', 7);
  drawGlyph(*page_, 0, 1, 'b', 3);
  CellRenderer renderer(ColourDepth::TrueColour);
  ScreenModel screen;
  screen.feed(renderer.render(*page_, palette_, 1, 1));
  const int before = screen.written();

  palette_[7] = {63, 0, 0};
  screen.feed(renderer.render(*page_, palette_, 1, 1));
  // One cell uses colour 7, the 'a'; the 'b' in colour 3 must not be sent again.
  EXPECT_EQ(screen.written() - before, 1);
  expectShows(screen, terminalGrid(*page_, palette_, ColourDepth::TrueColour));

  palette_[0] = {0, 0, 40};  // the background: every cell
  screen.feed(renderer.render(*page_, palette_, 1, 1));
  // The 1 is the cell rewritten after the first palette change.
  EXPECT_EQ(screen.written() - before - 1, kGridRows * kGridColumns);
  expectShows(screen, terminalGrid(*page_, palette_, ColourDepth::TrueColour));
}

// Frames of random changes, replayed on the model terminal, leave it
// showing exactly the last page: the diff never skips a cell it must write.
TEST_F(CellRendererTest, ReplayedFramesAlwaysShowTheLastPage) {
  std::mt19937 random(7);
  for (const ColourDepth depth : {ColourDepth::TrueColour, ColourDepth::Indexed256}) {
    CellRenderer renderer(depth);
    // The later position (3, 4) shifts the grid by 2 rows and 3 columns, which the added 3 and 6
    // leave room for.
    ScreenModel screen(kGridRows + 3, kGridColumns + 6);
    for (int frame = 0; frame < 30; ++frame) {
      for (int k = 0; k < 40; ++k) {
        const int row = static_cast<int>(random() % kGridRows);
        const int column = static_cast<int>(random() % kGridColumns);
        const auto code = static_cast<std::uint8_t>(random() % 256);
        drawGlyph(*page_, row, column, code, static_cast<std::uint8_t>(random() % 16));
      }
      for (int k = 0; k < 20; ++k) {  // stray graphics pixels
        page_->at(static_cast<int>(random() % kPageWidth),
                  static_cast<int>(random() % kPageHeight)) =
            static_cast<std::uint8_t>(random() % 16);
      }
      // Frames 3, 10, 17 and 24. The new value is the same each time, so two entries can come to
      // look alike while the page's pixels differ.
      if (frame % 7 == 3) palette_[random() % 16] = {9, 18, 27};
      const int top = frame < 15 ? 1 : 3;  // the terminal grew: the grid moves
      const int left = frame < 15 ? 1 : 4;
      screen.feed(renderer.render(*page_, palette_, top, left));
      expectShows(screen, terminalGrid(*page_, palette_, depth), top - 1, left - 1);
      // The assertions in expectShows return from that function alone; without this line the
      // remaining frames would fail as well.
      if (HasFatalFailure()) return;
    }
  }
}

TEST_F(CellRendererTest, InvalidateWritesEverythingAgain) {
  CellRenderer renderer(ColourDepth::TrueColour);
  renderer.render(*page_, palette_, 1, 1);
  // Without this the second render would return an empty string, as the page has not changed.
  renderer.invalidate();
  ScreenModel screen;
  screen.feed(renderer.render(*page_, palette_, 1, 1));
  EXPECT_EQ(screen.written(), kGridRows * kGridColumns);
}

}  // namespace
}  // namespace norvek
