// The recomputation and the nine result fields of the main screen: the five
// component values beside the schematic, z, fc and fn in the right-hand
// column and the settling time under the fh and fe lines. Nothing is cleared
// before printing; each result overwrites its own field.
#pragma once

#include <string_view>

#include "base/loop_parameters.h"
#include "calc/filter_design.h"
#include "console/console.h"

namespace norvek {

// 21 blanks at (16, 8): the prompt and typed answer of a value entry.
void clearPromptRow(Console& console);

// Scales the nine results and prints each through its template at its field,
// in order, in the current text colour. A scaled value beyond the single
// range raises "Overflow" when its turn comes: the fields before it are on
// the screen, the rest are untouched.
void showResults(Console& console, const FilterDesign& design);

// clearPromptRow, synthesizeFilter, and showResults when the damping guard
// passes. Returns whether it passed; when it did not, the fields keep what
// they showed. Run-time errors propagate.
bool recomputeAndShow(Console& console, const LoopParameters& parameters, FilterDesign& design);

// Blanks each of the nine fields as wide as its template, in the current
// text colour (a printed space clears its cell).
void blankResults(Console& console);

// The message on the prompt row from column 8 in colour 14; the text colour
// is 7 afterwards.
void showPromptMessage(Console& console, std::string_view message);

}  // namespace norvek
