#include "screen/value_entry.h"

#include "calc/division_ratio.h"
#include "screen/frequency_lines.h"
#include "screen/read_number.h"

namespace norvek {
namespace {

// The division ratio fails only on the values the user has typed (fr = 0,
// a ratio beyond 32 bits): its errors are shown, not trapped.
template <typename Operation>
void couple(Operation operation, LoopParameters& parameters) {
  try {
    operation(parameters);
  } catch (const RuntimeError& error) {
    throw CalculationError{error};
  }
}

}  // namespace

void storeValue(LoopParameters& parameters, const ParameterField& field, const EntryValue& value) {
  std::visit(
      [&](auto member) {
        using Value = std::remove_reference_t<decltype(parameters.*member)>;
        parameters.*member = std::get<Value>(value);
      },
      field);
}

void enterValue(ConsoleIo& io, LoopParameters& parameters, const ValueEntry& entry,
                ErrorTrap& trap) {
  Console& console = io.console();
  trap.enter(ErrorSection::KeyLoop);
  console.setTextColour(kPromptColour);
  console.moveCursor(kPromptRow, kPromptColumn);
  storeValue(parameters, entry.variable, readNumber(io, entry.prompt, entryType(entry)));

  switch (entry.followUp) {
    case FollowUp::RatioFromFrequencies:
    case FollowUp::FrequencyFromRatio:
      trap.enter(ErrorSection::Procedures);
      couple(entry.followUp == FollowUp::RatioFromFrequencies ? ratioFromFrequencies
                                                              : frequencyFromRatio,
             parameters);
      showFrequencyLines(console, parameters);
      break;
    case FollowUp::Repaint:
      console.setTextColour(kListColour);
      console.moveCursor(entry.repaint.row, entry.repaint.column);
      console.printFormatted(entry.repaint.templateText,
                             parameters.*std::get<float LoopParameters::*>(entry.variable));
      break;
  }
}

}  // namespace norvek
