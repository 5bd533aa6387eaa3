#include "screen/value_entry.h"

#include "screen/frequency_lines.h"
#include "screen/read_number.h"

namespace norvek {

void enterValue(ConsoleIo& io, LoopParameters& parameters, const ValueEntry& entry,
                ErrorTrap& trap) {
  Console& console = io.console();
  const Input& in = *entry.input;
  trap.enter(ErrorSection::KeyLoop);
  console.setTextColour(kPromptColour);
  console.moveCursor(kPromptRow, kPromptColumn);
  storeValue(parameters, in.variable, readNumber(io, entry.prompt, entryType(in)));

  if (in.coupling == Coupling::None) {
    console.setTextColour(kListColour);
    console.moveCursor(entry.repaint.row, entry.repaint.column);
    console.printFormatted(entry.repaint.templateText,
                           parameters.*std::get<float LoopParameters::*>(in.variable));
    return;
  }
  trap.enter(ErrorSection::Procedures);
  // The division ratio fails only on the values the user has typed (fr = 0,
  // a ratio beyond 32 bits): its errors are shown, not trapped.
  try {
    couple(parameters, in.coupling);
  } catch (const RuntimeError& error) {
    throw CalculationError{error};
  }
  showFrequencyLines(console, parameters);
}

}  // namespace norvek
