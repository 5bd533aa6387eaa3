/*
 * Moves the cursor before each print, so the three values land on fixed cells and the rest of the
 * input list stays untouched.
 */
#include "screen/frequency_lines.h"

#include "screen/main_colours.h"

namespace norvek {

void showFrequencyLines(Console& console, const LoopParameters& parameters) {
  console.setTextColour(kListColour);
  console.moveCursor(7, 8);
  console.printFormatted(kFvRepaintTemplate, parameters.fv);
  console.moveCursor(8, 8);
  console.printFormatted(kFrRepaintTemplate, parameters.fr);
  console.moveCursor(7, 58);
  console.printFormatted(kNTemplate, parameters.N);
}

}  // namespace norvek
