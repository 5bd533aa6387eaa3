// The text half of the console: page, palette, printing, cursor, text
// window and scrolling.
#include "console/console.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "base/runtime_error.h"
#include "console/font.h"
#include "page_text.h"
#include "text/numeric_template.h"

namespace norvek {
namespace {

using testing::cellShows;
using testing::changedPixels;
using testing::rowText;

// Draws into a console held in memory and checks the result through its page's pixels and its
// getters for cursor, window, palette and pen. A test sets up state with public calls, makes the
// call it is about, then reads cells back with cellShows or rowText, or looks at single pixels.
// Text positions count from 1, in 30 rows of 80 cells, each 8 pixels wide and 16 high; pixels
// count from 0 at the top left. gtest builds a new fixture per test, but cases looped over inside
// one test share a console, so such loops reset what they depend on.
class ConsoleTest : public ::testing::Test {
 protected:
  // The page is 300 kB: keep it off the stack.
  std::unique_ptr<Console> owner = std::make_unique<Console>();
  // Bound to what owner points at, so owner has to stay declared above it: members are initialised
  // in declaration order.
  Console& console = *owner;

  // The failure recorded after call() is non-fatal and throws nothing, so a missing error is
  // reported and the test goes on. An exception of another type is not caught here and fails the
  // test through gtest.
  void expectError(ErrorNumber number, const std::function<void()>& call) {
    try {
      call();
      ADD_FAILURE() << "no error raised";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.number(), static_cast<int>(number));
    }
  }

  void expectCursor(int row, int column) {
    EXPECT_EQ(console.cursorRow(), row);
    EXPECT_EQ(console.cursorColumn(), column);
  }

  // A marker glyph (full block) in a cell, so that scrolling can be followed.
  void markCell(int row, int column) {
    // Leaves the cursor one column to the right of the marker. moveCursor must accept the row at
    // this moment, so a row that a narrower text window will exclude has to be marked before the
    // window is set.
    console.moveCursor(row, column);
    console.putByte(219);
  }
};

TEST_F(ConsoleTest, GraphicsModeStartsBlankWithTheDefaultState) {
  // Palette, text colour, text window, cursor, page and viewport are moved off their defaults
  // first; without that, a mode call that resets nothing would pass.
  console.setPaletteEntry(3, 5);
  console.setTextColour(4);
  console.setTextRows(3, 10);
  console.printLine("abc");
  console.setViewport(10, 10, 20, 20, 1, 2);
  console.setGraphicsMode();

  EXPECT_EQ(console.page().pixels, Page{}.pixels);
  EXPECT_EQ(console.palette()[0], (Rgb6{0, 0, 0}));
  EXPECT_EQ(console.palette()[3], (Rgb6{0, 42, 42}));
  EXPECT_EQ(console.palette()[6], (Rgb6{42, 21, 0}));
  EXPECT_EQ(console.palette()[8], (Rgb6{21, 21, 21}));
  EXPECT_EQ(console.palette()[14], (Rgb6{63, 63, 21}));
  EXPECT_EQ(console.palette()[15], (Rgb6{63, 63, 63}));
  EXPECT_EQ(console.textColour(), 15);
  EXPECT_EQ(console.windowTop(), 1);
  EXPECT_EQ(console.windowBottom(), 29);
  expectCursor(1, 1);
  EXPECT_EQ(console.clipRect(), kWholePage);
  // The pen starts in the middle of the 640 by 480 page.
  EXPECT_EQ(console.pen(), (PixelPoint{320, 240}));
}

TEST_F(ConsoleTest, PaletteChangeRecoloursWithoutTouchingPixels) {
  console.printLine("text");
  const Page before = console.page();
  const auto revision = console.revision();

  // A palette value packs red + 256 * green + 65536 * blue, with 0 to 63 per part: 50 + 256 * 50
  // gives (50, 50, 0), and 65536 * 40 gives (0, 0, 40).
  console.setPaletteEntry(0, 65536 * 40);  // dark blue background
  console.setPaletteEntry(14, 50 + 256 * 50);
  console.setPaletteEntry(3, 256 * 50 + 65536 * 40);
  console.setPaletteEntry(7, -1);  // unchanged

  EXPECT_EQ(console.palette()[0], (Rgb6{0, 0, 40}));
  EXPECT_EQ(console.palette()[14], (Rgb6{50, 50, 0}));
  EXPECT_EQ(console.palette()[3], (Rgb6{0, 50, 40}));
  EXPECT_EQ(console.palette()[7], (Rgb6{42, 42, 42}));
  EXPECT_EQ(console.page().pixels, before.pixels);
  // The revision has to rise although no pixel changed, since the same pixels now stand for other
  // colours.
  EXPECT_GT(console.revision(), revision);
}

TEST_F(ConsoleTest, PaletteArgumentsOutOfRangeAreRefused) {
  struct Case {
    int index;
    std::int32_t value;
  };
  // The index must be 0 to 15 even when the value is the "unchanged" -1. The values 64, 64 * 256
  // and 64 * 65536 put 64 into red, green and blue in turn, one past the limit; 1 << 24 lies above
  // the three parts, and -2 shows that -1 is the one negative value accepted.
  const Case cases[] = {
      {-1, 0}, {16, 0}, {-1, -1}, {0, 64}, {0, 64 * 256}, {0, 64 * 65536}, {0, 1 << 24}, {0, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.index << ", " << c.value);
    expectError(ErrorNumber::IllegalFunctionCall,
                [&] { console.setPaletteEntry(c.index, c.value); });
  }
  // A refused call must leave no part of its change behind, so the palette still equals that of a
  // new console.
  EXPECT_EQ(console.palette(), std::make_unique<Console>()->palette());
}

TEST_F(ConsoleTest, PrintedCellIsTheGlyphInTheTextColourOnColourZero) {
  console.setViewport(0, 0, 639, 479, 7);  // graphics under the text
  console.setTextColour(14);
  console.moveCursor(3, 5);
  console.printLine("A");

  EXPECT_TRUE(cellShows(console.page(), 3, 5, 'A', 14));
  // Column 5 covers x 32 to 39 and row 3 starts at y 32, so (40, 32) is the first pixel of the
  // cell to the right.
  EXPECT_EQ(console.page().at(8 * 5, 32), 7);  // the next cell keeps its graphics
  expectCursor(4, 1);
}

TEST_F(ConsoleTest, PrintedSpaceErasesGraphicsInItsCellOnly) {
  console.setLogicalWindow(0, 0, 639, 479);
  // The logical window has y pointing up, so 479 - 40 lands on pixel row 40, inside text row 3
  // (pixel rows 32 to 47).
  console.drawLine(0, 479 - 40, 639, 479 - 40);  // pixel row 40, text row 3
  console.moveCursor(3, 10);
  console.printLine(" ");

  for (int x = 0; x < kPageWidth; ++x) {
    // Column 10 starts at pixel (10 - 1) * 8 = 72 and ends at 79.
    const bool insideCell = x >= 72 && x < 80;
    EXPECT_EQ(console.page().at(x, 40), insideCell ? 0 : 15) << "x = " << x;
  }
}

TEST_F(ConsoleTest, EmptyPrintLineOnlyMovesTheCursor) {
  console.moveCursor(7, 12);
  const Page before = console.page();
  console.printLine("");
  expectCursor(8, 1);
  EXPECT_EQ(changedPixels(before, console.page()), 0);
}

TEST_F(ConsoleTest, LineEndAfterColumnEightyAdvancesOneRow) {
  console.moveCursor(5, 80);
  // The byte in column 80 leaves a wrap pending. The line end must use it up rather than add to
  // it, or the cursor would land on row 7.
  console.printLine("x");
  EXPECT_TRUE(cellShows(console.page(), 5, 80, 'x', 15));
  expectCursor(6, 1);

  // Without a line end the cursor waits at column 81 and the next byte wraps.
  console.moveCursor(9, 80);
  console.putByte('y');
  expectCursor(9, 81);
  console.putByte('z');
  EXPECT_TRUE(cellShows(console.page(), 10, 1, 'z', 15));
  expectCursor(10, 2);
}

TEST_F(ConsoleTest, FitRuleEndsTheLineBeforeTextThatDoesNotFit) {
  struct Case {
    int column;
    int length;
    int textRow;  // where the text starts
    int textColumn;
  };
  const Case cases[] = {
      {71, 10, 5, 71},  // exactly fits the 10 columns left
      {72, 10, 6, 1},   // one too long: starts on the next row
      {1, 85, 5, 1},    // at column 1 there is no early line end; it wraps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "column " << c.column << ", length " << c.length);
    console.clearScreen(0);
    console.moveCursor(5, c.column);
    console.printLine(std::string(static_cast<std::size_t>(c.length), 'k'));
    EXPECT_TRUE(cellShows(console.page(), c.textRow, c.textColumn, 'k', 15));
    // With the text starting at column 71, column 70 must still be blank; the other cases start at
    // column 1 and have no cell to the left.
    if (c.textColumn > 1) {
      EXPECT_TRUE(cellShows(console.page(), c.textRow, 70, ' ', 15));
    }
    const int last = c.textColumn - 1 + c.length;  // 1-based running column of the last byte
    // Subtracting 1 before dividing keeps a full row from counting as a wrap. Column 71 with 10
    // bytes gives last = 80, 79 / 80 = 0 and row 6; column 1 with 85 bytes gives 84 / 80 = 1 and
    // row 7.
    const int endRow = c.textRow + (last - 1) / 80 + 1;
    expectCursor(endRow, 1);
  }
}

TEST_F(ConsoleTest, StatusLineOnRowThirtyScrollsTheWindowAboveIt) {
  // Rows 1 to 29 are opened just for the markers: with the window at 1 to 28, moveCursor would
  // refuse row 29.
  console.setTextRows(1, 29);
  markCell(1, 3);
  markCell(2, 4);
  markCell(28, 5);
  markCell(29, 6);
  console.setTextRows(1, 28);

  // Row 30 lies outside the window 1 to 28. Ending a line there scrolls the window by one row,
  // leaves row 30 alone and puts the cursor on the window's bottom row.
  console.moveCursor(30, 1);
  const std::string status(77, 's');
  console.printLine(status);

  // Reads one cell more than the 77 printed, to see that nothing follows the text.
  EXPECT_EQ(rowText(console.page(), 30, 1, 78, 15), status + " ");
  expectCursor(28, 1);
  EXPECT_TRUE(cellShows(console.page(), 1, 4, 219, 15));  // row 2 moved up to row 1
  EXPECT_TRUE(cellShows(console.page(), 27, 5, 219, 15));
  EXPECT_EQ(rowText(console.page(), 28, 1, 80, 15), std::string(80, ' '));  // new bottom row
  EXPECT_TRUE(cellShows(console.page(), 29, 6, 219, 15));                   // below the window
  EXPECT_FALSE(cellShows(console.page(), 1, 3, 219, 15));                   // scrolled away
}

TEST_F(ConsoleTest, ScrollingMovesGraphicsOverTheFullPageWidth) {
  console.setTextRows(3, 5);
  console.setLogicalWindow(0, 0, 639, 479);
  console.drawLine(0, 479 - 70, 639, 479 - 70);    // pixel row 70, text row 5
  console.drawLine(0, 479 - 100, 639, 479 - 100);  // pixel row 100, below the window
  // The window of rows 3 to 5 covers pixel rows 32 to 79. A line end on its bottom row scrolls by
  // one text row, so the line at 70 moves to 70 - 16 = 54.
  console.moveCursor(5, 1);
  console.endLine();

  expectCursor(5, 1);
  for (const int x : {0, 320, 639}) {
    EXPECT_EQ(console.page().at(x, 54), 15);   // up by 16 pixel rows
    EXPECT_EQ(console.page().at(x, 70), 0);    // bottom row cleared
    EXPECT_EQ(console.page().at(x, 100), 15);  // outside the window: stays
  }
}

TEST_F(ConsoleTest, SingleRowWindowIsClearedAtEachLineEnd) {
  console.setTextRows(12, 12);
  expectCursor(12, 1);
  // With a single row there is nothing to move up: the scroll at the line end just blanks the row,
  // so the printed text is gone at once and the cursor stays on row 12.
  console.printLine("gone");
  expectCursor(12, 1);
  EXPECT_EQ(rowText(console.page(), 12, 1, 8, 15), std::string(8, ' '));
}

TEST_F(ConsoleTest, MoveCursorAcceptsTheWindowAndRowThirtyOnly) {
  console.setTextRows(1, 28);
  console.moveCursor(30, 1);
  expectCursor(30, 1);
  console.moveCursor(28, 80);
  expectCursor(28, 80);

  struct Case {
    int row;
    int column;
  };
  // Row 29 lies between the window's bottom and row 30 and is refused although it is on the page.
  // Column 81 is refused too, although putByte can leave the cursor waiting there.
  const Case cases[] = {{29, 1}, {0, 1}, {31, 1}, {5, 0}, {5, 81}, {30, 81}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.row << ", " << c.column << ")");
    expectError(ErrorNumber::IllegalFunctionCall, [&] { console.moveCursor(c.row, c.column); });
    expectCursor(28, 80);
  }
}

TEST_F(ConsoleTest, TextRowsAreCheckedAndPutTheCursorAtTheTop) {
  console.setTextRows(4, 30);
  expectCursor(4, 1);
  console.setTextRows(1, 30);
  console.moveCursor(30, 10);
  console.endLine();  // row 30 inside the window is its bottom: scrolls
  expectCursor(30, 1);

  struct Case {
    int top;
    int bottom;
  };
  // These are a top of 0, a top below the bottom row, a bottom past row 30, and both past it. The
  // window 1 to 30 set above must survive each refusal.
  const Case cases[] = {{0, 5}, {6, 5}, {1, 31}, {31, 31}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.top << "–" << c.bottom);
    expectError(ErrorNumber::IllegalFunctionCall, [&] { console.setTextRows(c.top, c.bottom); });
    EXPECT_EQ(console.windowTop(), 1);
    EXPECT_EQ(console.windowBottom(), 30);
  }
}

TEST_F(ConsoleTest, TextColourIsChecked) {
  console.setTextColour(0);
  for (const int colour : {-1, 16}) {
    expectError(ErrorNumber::IllegalFunctionCall, [&] { console.setTextColour(colour); });
  }
  EXPECT_EQ(console.textColour(), 0);
}

TEST_F(ConsoleTest, ClearModesAndTheCursor) {
  console.setTextRows(3, 20);
  struct Case {
    std::optional<int> mode;
    int row;
  };
  // Mode 0 sends the cursor to the first column of the window's top row, here (3, 1). Mode 1 and
  // no mode leave it at (9, 40). The viewport spans the page in this test, so the page ends up
  // blank in each case.
  const Case cases[] = {{0, 3}, {1, 9}, {std::nullopt, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode ? std::to_string(*c.mode) : "no mode");
    console.setViewport(0, 0, 639, 479, 7);
    console.moveCursor(9, 40);
    console.clearScreen(c.mode);
    EXPECT_EQ(console.page().pixels, Page{}.pixels);
    // An empty optional compares unequal to 0, so the case without a mode expects column 40 like
    // mode 1.
    expectCursor(c.row, c.mode == 0 ? 1 : 40);
    EXPECT_EQ(console.pen(), (PixelPoint{320, 240}));
  }
  expectError(ErrorNumber::IllegalFunctionCall, [&] { console.clearScreen(2); });
}

TEST_F(ConsoleTest, ClearWithoutModeZeroClearsOnlyTheViewport) {
  console.setViewport(0, 0, 639, 479, 7);
  // Given without a fill colour, so the 7 from the first viewport stays visible around the smaller
  // one.
  console.setViewport(100, 100, 199, 149);
  console.clearScreen(1);
  EXPECT_EQ(console.page().at(100, 100), 0);
  EXPECT_EQ(console.page().at(199, 149), 0);
  EXPECT_EQ(console.page().at(99, 100), 7);
  EXPECT_EQ(console.page().at(200, 149), 7);
  // The middle of 100 to 199 is 149.5 and of 100 to 149 is 124.5; the pen takes the higher pixel
  // in both directions.
  EXPECT_EQ(console.pen(), (PixelPoint{150, 125}));

  console.clearScreen(0);
  EXPECT_EQ(console.page().at(99, 100), 0);
}

// Every template of the calculator, printed at the column it is used in.
TEST_F(ConsoleTest, PrintFormattedDrawsTheTemplateTextAndEndsTheLine) {
  using Number = std::variant<float, double, std::int32_t>;
  // The variant keeps each value in its own type, so std::visit calls printFormatted and
  // formatTemplate with the same float, double or integer, and rounding cannot differ between
  // them.
  struct Case {
    std::string_view text;
    Number value;
    int column;
  };
  const Case cases[] = {
      {"1. fv =######.#### MHz   (VCO)", 1234.5678, 8},
      {"2. fr =   ######.# kHz   (ref.)", 200.0, 8},
      {"3. Kv =   ######.# MHz/V", 30.0f, 8},
      {"4. Ip =   ######.# mA    (current output)", 5.0f, 8},
      {"5. B  =   ######.# kHz   (2.order loop BW)", 2.0f, 8},
      {"6. ph =      ###.# deg   (phase margin)", 45.0f, 8},
      {"7. Att =      #### dB    (fr att. by R3C3)", 20.0f, 8},
      {"8. fh = ####### kHz   ", 10000.0f, 55},
      {"9. fe = ####### kHz   ", 1.0f, 55},
      {"N = ########", std::int32_t{40000}, 55},
      {"4. Ip =   ######.# mA ", -0.5f, 8},
      {"5. B  =   ######.# kHz", 0.25f, 8},
      {"6. ph =      ###.# ", 89.0f, 8},
      {"7. Att =      #### dB", 2.5f, 8},
      {"1. fv =######.#### MHz ", -0.00004, 8},
      {"2. fr =   ######.# kHz", 0.15, 8},
      {"#####.##n", 12.3456f, 28},
      {"####.##k", 999.996f, 28},
      {"###.##n", 2.89f, 28},
      {"z  =####.### ", 0.707f, 55},
      {"fc =######## Hz", 123456789.0f, 55},
      {"fn =######## Hz", 1500.0f, 55},
      {"-> Ts =####.### ms", 0.0005f, 55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    console.clearScreen(0);
    console.setTextColour(7);
    console.moveCursor(10, c.column);
    std::visit([&](auto value) { console.printFormatted(c.text, value); }, c.value);
    const std::string expected =
        std::visit([&](auto value) { return formatTemplate(c.text, value); }, c.value);
    // rowText reads along a single row, so a text that wrapped could not be compared below. The
    // assertion ends the test if a new case is too long for its column.
    ASSERT_LE(c.column - 1 + static_cast<int>(expected.size()), 80);

    EXPECT_EQ(rowText(console.page(), 10, c.column, static_cast<int>(expected.size()), 7),
              expected);
    expectCursor(11, 1);
  }
  // A literal check, independent of the formatter's own tests.
  EXPECT_EQ(rowText(console.page(), 10, 55, 18, 7), "-> Ts =   0.001 ms");
}

TEST_F(ConsoleTest, PrintFormattedHasNoFitRule) {
  console.moveCursor(22, 55);
  // The template has 22 characters and would fit the 26 cells from column 55 on, but 1e10 needs 11
  // digits in a field of 7. The text outgrows the row, and its tail has to continue on row 23
  // instead of the whole text starting there.
  console.printFormatted("8. fh = ####### kHz   ", 1e10f);
  const std::string text = formatTemplate("8. fh = ####### kHz   ", 1e10f);
  ASSERT_GT(text.size(), 26u);
  EXPECT_EQ(rowText(console.page(), 22, 55, 26, 15), text.substr(0, 26));
  EXPECT_EQ(rowText(console.page(), 23, 1, static_cast<int>(text.size()) - 26, 15),
            text.substr(26));
  expectCursor(24, 1);
}

TEST_F(ConsoleTest, RevisionFollowsPixelChanges) {
  const auto start = console.revision();
  console.moveCursor(2, 2);
  console.setTextColour(3);
  // Moving the cursor and choosing a colour change nothing visible, so the revision must hold
  // still until something is printed.
  EXPECT_EQ(console.revision(), start);
  console.printLine("x");
  EXPECT_GT(console.revision(), start);
}

}  // namespace
}  // namespace norvek
