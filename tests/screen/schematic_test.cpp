/*
 * Compares the drawn circuit with an independent description of it, pixel by pixel.
 * expectedPicture lists the strokes as a set of coordinates, and the main test collects the
 * coloured pixels of the page into a second set and requires the two to be equal. Label cells are
 * left out of that comparison and checked as text instead, which works only because no stroke
 * enters them. The remaining tests cover the overlap with C2's value, each symbol drawn alone at
 * another scale and colour, and an anchor that is out of range.
 */
#include "screen/schematic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string_view>
#include <utility>

#include "base/runtime_error.h"
#include "calc/filter_design.h"
#include "painting_support.h"
#include "screen/main_screen.h"
#include "screen/results_panel.h"

namespace norvek {
namespace {

using testing::cellAt;
using testing::defaultInputs;
using testing::runConsole;
using Pixels = std::set<std::pair<int, int>>;  // (x, y)

// The picture as the circuit's drawing describes it, stroke by stroke, in
// pixels with y growing downwards.
Pixels expectedPicture() {
  Pixels p;
  const auto across = [&](int y, int x1, int x2) {
    for (int x = x1; x <= x2; ++x) p.insert({x, y});
  };
  const auto down = [&](int x, int y1, int y2) {
    for (int y = y1; y <= y2; ++y) p.insert({x, y});
  };
  const auto outline = [&](int x1, int y1, int x2, int y2) {
    across(y1, x1, x2);
    across(y2, x1, x2);
    down(x1, y1, y2);
    down(x2, y1, y2);
  };
  // The outline of a 5 by 5 square without its four corners. The centre is not part of it, but
  // here the wire on row 287 runs through each centre and fills it.
  const auto ring = [&](int x, int y) {
    for (const auto& [dx, dy] : std::array<std::pair<int, int>, 12>{{{2, 0},
                                                                     {-2, 0},
                                                                     {0, 2},
                                                                     {0, -2},
                                                                     {2, 1},
                                                                     {2, -1},
                                                                     {-2, 1},
                                                                     {-2, -1},
                                                                     {1, 2},
                                                                     {-1, 2},
                                                                     {1, -2},
                                                                     {-1, -2}}}) {
      p.insert({x + dx, y + dy});
    }
  };
  // The line on row 287: input wire and R3's left lead, R3's body, R3's
  // right lead and the output wire.
  across(287, 128, 260);
  // The resistor body is hollow: the wire stops at x = 260 and resumes at x = 284, so no pixel
  // between the two sides is set on row 287.
  outline(260, 283, 284, 291);
  across(287, 284, 336);
  // C1 to its ground bar.
  down(160, 287, 317);
  across(317, 152, 168);
  across(321, 152, 168);
  down(160, 321, 351);
  across(351, 152, 168);
  // R2, then C2 to its ground bar.
  down(208, 287, 307);
  outline(204, 307, 212, 331);
  // One stroke covers both R2's lower lead and C2's upper lead, as nothing separates them.
  down(208, 331, 381);
  across(381, 200, 216);
  across(385, 200, 216);
  down(208, 385, 415);
  across(415, 200, 216);
  // C3 to its ground bar.
  down(304, 287, 317);
  across(317, 296, 312);
  across(321, 296, 312);
  down(304, 321, 351);
  across(351, 296, 312);
  // Junctions.
  ring(160, 287);
  ring(208, 287);
  ring(304, 287);
  return p;
}

struct Label {
  int row;
  int column;
  std::string_view text;
};

// These positions must agree with what drawSchematic prints: inLabel uses them to leave out
// pixels, so a wrong entry would hide some strokes and count letters as others.
constexpr std::array<Label, 8> kLabels = {{
    {20, 15, "C1"},
    {20, 29, "R2"},
    {24, 29, "C2"},
    {16, 33, "R3"},
    {20, 41, "C3"},
    {18, 4, "charge pump"},
    {19, 4, "output"},
    {18, 44, "VCO tuning"},
}};

// Turns a pixel into its text cell by integer division, counting from 1. With cells of 8 by 16
// pixels, (112, 304) gives column 15, row 20, the first cell of C1, and (128, 304) gives column
// 17, just past it.
bool inLabel(int x, int y) {
  const int row = y / kCellHeight + 1;
  const int column = x / kCellWidth + 1;
  for (const Label& label : kLabels) {
    if (row == label.row && column >= label.column &&
        column < label.column + static_cast<int>(label.text.size())) {
      return true;
    }
  }
  return false;
}

TEST(Schematic, DrawsThePictureAndItsLabels) {
  auto console = runConsole();
  console->clearScreen(0);
  console->setTextColour(kSchematicColour);
  drawSchematic(*console);

  const Pixels expected = expectedPicture();
  // Checks the expected set itself first. A stroke inside a label would be missing from the drawn
  // set below and make the comparison fail for the wrong reason.
  for (const auto& [x, y] : expected) {
    // Text rows 18–26, columns 17–43, clear of every label.
    ASSERT_TRUE(x >= 128 && x <= 343 && y >= 272 && y <= 415) << x << "," << y;
    ASSERT_FALSE(inLabel(x, y)) << x << "," << y;
  }
  Pixels drawn;
  for (int y = 0; y < kPageHeight; ++y) {
    for (int x = 0; x < kPageWidth; ++x) {
      const int colour = console->page().at(x, y);
      ASSERT_TRUE(colour == 0 || colour == 3) << x << "," << y << " has colour " << colour;
      if (colour == 3 && !inLabel(x, y)) drawn.insert({x, y});
    }
  }
  EXPECT_EQ(drawn, expected);

  const GridReading grid = readGrid(console->page());
  for (const Label& label : kLabels) {
    EXPECT_EQ(testing::textAt(grid, label.row, label.column, static_cast<int>(label.text.size())),
              label.text);
    EXPECT_EQ(cellAt(grid, label.row, label.column).colour, 3) << label.text;
  }
  EXPECT_EQ(console->textColour(), 3);
}

TEST(Schematic, C2ValueHidesTheEndOfItsPlate) {
  auto console = runConsole();
  paintMainScreen(*console, defaultInputs());
  // The right end of C2's lower plate, x = 216 and y = 385, lies in column 28, row 25, where the
  // value of C2 begins. Printing the value replaces the whole cell, so the pixel turns to 0.
  ASSERT_EQ(console->page().at(216, 385), 3);

  FilterDesign design;
  ASSERT_TRUE(recomputeAndShow(*console, defaultInputs(), design));
  EXPECT_EQ(console->page().at(216, 385), 0);
}

// Each routine honours its own scale and colour: the anchor of grid point
// (10, 20) at scale 8 is pixel (80, 319), and the symbol keeps its size.
struct SymbolCase {
  std::string_view name;
  std::function<void(Console&)> draw;
  int left, top, right, bottom;  // extent of the colour-5 pixels
};

TEST(Schematic, SymbolsUseTheirScaleAndColour) {
  // The horizontal anchor is 10 * 8 = 80 and the vertical one 479 - 20 * 8 = 319, as grid rows
  // count upwards. The capacitor then spans 80 - 8 to 80 + 8 across and 319 - 32 to 319 + 32 down.
  // Only the wire has a second grid point, 14 * 8 = 112.
  const std::array<SymbolCase, 6> cases = {{
      {"capacitor", [](Console& c) { drawCapacitor(c, 10, 20, 8, 5); }, 72, 287, 88, 351},
      {"ground bar", [](Console& c) { drawGroundBar(c, 10, 20, 8, 5); }, 72, 319, 88, 319},
      {"wire", [](Console& c) { drawWire(c, 10, 20, 14, 20, 8, 5); }, 80, 319, 112, 319},
      {"junction", [](Console& c) { drawJunctionDot(c, 10, 20, 8, 5); }, 78, 317, 82, 321},
      {"horizontal resistor", [](Console& c) { drawHorizontalResistor(c, 10, 20, 8, 5); }, 48, 315,
       112, 323},
      {"vertical resistor", [](Console& c) { drawVerticalResistor(c, 10, 20, 8, 5); }, 76, 287, 84,
       351},
  }};
  for (const SymbolCase& symbol : cases) {
    SCOPED_TRACE(symbol.name);
    auto console = runConsole();
    console->clearScreen(0);
    // Differs from the colour 5 passed to the symbols, so a routine that drew in the text colour
    // instead of its argument would be caught.
    console->setTextColour(7);
    symbol.draw(*console);
    // Starts with an inside-out box, so the first coloured pixel sets all four sides. If nothing
    // is drawn, right and bottom stay -1 and the comparison fails.
    int left = kPageWidth, top = kPageHeight, right = -1, bottom = -1;
    for (int y = 0; y < kPageHeight; ++y) {
      for (int x = 0; x < kPageWidth; ++x) {
        const int colour = console->page().at(x, y);
        if (colour == 0) continue;
        ASSERT_EQ(colour, 5) << x << "," << y;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    EXPECT_EQ(left, symbol.left);
    EXPECT_EQ(top, symbol.top);
    EXPECT_EQ(right, symbol.right);
    EXPECT_EQ(bottom, symbol.bottom);
  }
}

TEST(Schematic, AnchorBeyondSixteenBitsIsAnOverflow) {
  auto console = runConsole();
  try {
    // 3000 * 16 = 48000 is above 32767, the largest signed 16-bit value; the row, 10 * 16 = 160,
    // is well within range, so only the column can cause the error.
    drawCapacitor(*console, 3000, 10, 16, 3);  // 48000
    FAIL() << "no error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number(), static_cast<int>(ErrorNumber::Overflow));
  }
}

}  // namespace
}  // namespace norvek
