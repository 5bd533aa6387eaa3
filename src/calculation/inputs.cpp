/*
 * Reads and writes the inputs through the member pointers of kInputs, so that one function serves
 * variables of three types. After an entry, storeValue comes first and couple second, because the
 * coupling computes from the stored value.
 */
#include "calculation/inputs.h"

#include <type_traits>

#include "calc/division_ratio.h"

namespace norvek {

// std::get throws unless the value holds exactly the variable's type, so the text must have been
// read as entryType gives it.
void storeValue(LoopParameters& parameters, const ParameterField& field, const EntryValue& value) {
  std::visit(
      [&](auto member) {
        using Value = std::remove_reference_t<decltype(parameters.*member)>;
        parameters.*member = std::get<Value>(value);
      },
      field);
}

void couple(LoopParameters& parameters, Coupling coupling) {
  switch (coupling) {
    case Coupling::None:
      break;
    case Coupling::RatioFromFrequencies:
      ratioFromFrequencies(parameters);
      break;
    case Coupling::FrequencyFromRatio:
      frequencyFromRatio(parameters);
      break;
  }
}

// Singles and 32-bit integers fit a double exactly.
double inputValue(const LoopParameters& parameters, const Input& input) {
  return std::visit([&](auto member) { return static_cast<double>(parameters.*member); },
                    input.variable);
}

// Formats in the variable's own type: a single 0.1 widened first would read 0.10000000149011612.
std::string inputText(const LoopParameters& parameters, const Input& input) {
  return std::visit([&](auto member) { return shortestText(parameters.*member); }, input.variable);
}

std::string inputAssignment(const LoopParameters& parameters, const Input& input) {
  // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict) about a
  // literal put in front of a temporary string.
  std::string text(input.name);
  text += " = ";
  text += inputText(parameters, input);
  if (!input.unit.empty()) {
    text += ' ';
    text += input.unit;
  }
  return text;
}

}  // namespace norvek
