// The calculator's single screen, built from nothing: palette, title and
// status bars, the schematic with its labels, the description lines and the
// input list with the current inputs. It prints no results: the result
// fields stay empty until the next recomputation.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/loop_parameters.h"
#include "console/console.h"
#include "screen/main_colours.h"

namespace norvek {

struct PaletteSetting {
  int index;
  std::int32_t colourValue;  // red + 256·green + 65536·blue, channels 0–63
};

// Dark blue background, yellow bands and prompts, blue-green headings and
// schematic; set in this order, the other entries keep their defaults.
inline constexpr std::array<PaletteSetting, 3> kMainPalette = {{
    {0, 0x280000},
    {kBandColour, 0x3232},
    {kBarTextColour, 0x283200},
}};

// Clears the page, sets the palette, paints the bars, the schematic and the
// input list. Leaves the text colour at kListColour and the text window at
// rows 1–28.
void paintMainScreen(Console& console, const LoopParameters& parameters);

// The status text on row 30, the underscores on row 29 and the shaded title
// bar on row 1. Leaves the text colour at kListColour and the text window at
// rows 1–28.
void paintBars(Console& console);

// The two description lines, the nine input lines and the N line, in the
// current text colour.
void paintInputList(Console& console, const LoopParameters& parameters);

// An input line of the list, where a pointer may open its entry: the cells
// it covers on its row, its label as printed there ("1. fv =", "N ="), and
// the key that opens its value's entry.
struct InputLineSpot {
  int row = 0;
  int column = 0;  // the first cell, counted from 1
  int width = 0;
  std::string_view label;
  char key = 0;
};

// The input line that covers the text cell (row, column), counted from 1;
// nullopt for a cell of the description lines or of no line.
std::optional<InputLineSpot> inputLineAt(int row, int column);

}  // namespace norvek
