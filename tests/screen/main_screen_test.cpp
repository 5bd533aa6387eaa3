#include "screen/main_screen.h"

#include <gtest/gtest.h>

#include "calc/filter_design.h"
#include "painting_support.h"
#include "screen/frequency_lines.h"
#include "screen/results_panel.h"

namespace norvek {
namespace {

using testing::cellAt;
using testing::defaultInputs;
using testing::expectGoldenScreen;
using testing::runConsole;
using testing::textAt;

TEST(MainScreen, ShowsBarsSchematicAndInputList) {
  auto console = runConsole();
  paintMainScreen(*console, defaultInputs());

  expectGoldenScreen("start", readGrid(console->page()));
  EXPECT_EQ(console->textColour(), 7);
  EXPECT_EQ(console->windowTop(), 1);
  EXPECT_EQ(console->windowBottom(), 28);
}

TEST(MainScreen, SetsItsThreePaletteEntriesOnly) {
  auto console = runConsole();
  const Palette defaults = console->palette();
  paintMainScreen(*console, defaultInputs());

  Palette expected = defaults;
  expected[0] = {0, 0, 40};    // dark blue page
  expected[14] = {50, 50, 0};  // yellow bands
  expected[3] = {0, 50, 40};   // blue-green headings and schematic
  EXPECT_EQ(console->palette(), expected);
}

// A build replaces everything on the page, whatever was there, from the
// text window of rows 1–28 that the main screen and the help pages leave as
// well as from the rows 1–29 of a fresh graphics mode.
TEST(MainScreen, RebuildLooksLikeAFirstBuild) {
  auto fresh = runConsole();
  paintMainScreen(*fresh, defaultInputs());

  auto used = runConsole();
  paintMainScreen(*used, defaultInputs());
  FilterDesign design;
  recomputeAndShow(*used, defaultInputs(), design);
  showPromptMessage(*used, "5. B  / kHz: ? 2");
  used->moveCursor(30, 70);
  used->setTextColour(12);
  paintMainScreen(*used, defaultInputs());

  EXPECT_TRUE(used->page().pixels == fresh->page().pixels);
  EXPECT_EQ(used->windowBottom(), 28);
}

TEST(FrequencyLines, RepaintOnlyTheNumbers) {
  auto console = runConsole();
  paintMainScreen(*console, defaultInputs());
  const GridReading before = readGrid(console->page());

  LoopParameters moved = defaultInputs();
  moved.fv = 433.9;
  moved.fr = 25;
  moved.N = 17356;
  console->setTextColour(3);
  showFrequencyLines(*console, moved);

  const GridReading after = readGrid(console->page());
  EXPECT_EQ(textAt(after, 7, 1, 80), textAt(before, 7, 1, 7) + "1. fv =   433.9000 MHz   (VCO)" +
                                         std::string(20, ' ') + "N =    17356" +
                                         std::string(11, ' '));
  EXPECT_EQ(textAt(after, 8, 8, 31), "2. fr =       25.0 kHz   (ref.)");
  for (int row = 7; row <= 8; ++row) {
    for (int column = 1; column <= kGridColumns; ++column) {
      const CellReading& cell = cellAt(after, row, column);
      if (cell.kind == CellReading::Kind::FontGlyph) {
        EXPECT_EQ(cell.colour, 7) << row << "," << column;
      }
    }
  }
  for (int row = 1; row <= kGridRows; ++row) {
    if (row != 7 && row != 8) {
      EXPECT_EQ(textAt(after, row, 1, 80), textAt(before, row, 1, 80)) << "row " << row;
    }
  }
  EXPECT_EQ(console->textColour(), 7);
}

// A tap on an input line opens its value's entry: the key is the entry's
// number key (n for N), and the label the spot names is what the painted
// screen shows there.
TEST(MainScreen, InputLineAtACellGivesTheKeyOfItsEntry) {
  struct Case {
    int row;
    int column;
    char key;  // 0: no input line there
  };
  const Case cases[] = {
      {7, 8, '1'},   {7, 37, '1'},  {7, 38, 0},   {7, 58, 'n'}, {7, 69, 'n'}, {8, 20, '2'},
      {9, 8, '3'},   {10, 30, '4'}, {11, 8, '5'}, {12, 8, '6'}, {13, 8, '7'}, {22, 60, '8'},
      {23, 55, '9'}, {23, 54, 0},   {3, 10, 0},   {4, 8, 0},    {14, 8, 0},   {7, 7, 0},
  };
  auto console = runConsole();
  paintMainScreen(*console, defaultInputs());
  const GridReading grid = readGrid(console->page());
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "row " << c.row << ", column " << c.column);
    const std::optional<InputLineSpot> spot = inputLineAt(c.row, c.column);
    ASSERT_EQ(spot.has_value(), c.key != 0);
    if (!spot) continue;
    EXPECT_EQ(spot->key, c.key);
    EXPECT_EQ(spot->row, c.row);
    const int labelWidth = static_cast<int>(spot->label.size());
    EXPECT_EQ(textAt(grid, spot->row, spot->column, labelWidth), spot->label);
  }
}

}  // namespace
}  // namespace norvek
