// The ten value entries of the main screen: the keys that open each, its
// prompt, the input it sets (calculation/inputs.h) and what follows the
// store: the division-ratio coupling for fv, fr and N, a repaint of the
// input line for the others.
#pragma once

#include <array>
#include <string_view>

#include "base/loop_parameters.h"
#include "calculation/inputs.h"
#include "screen/console_io.h"
#include "screen/error_trap.h"
#include "screen/prompt_row.h"
#include "screen/read_number.h"

namespace norvek {

struct LineRepaint {
  int row = 0;
  int column = 0;
  std::string_view templateText;
};

struct ValueEntry {
  std::string_view keys;    // each byte is one key that opens the entry
  std::string_view prompt;  // ends in a blank; readNumber adds "? "
  const Input* input;
  // For an input without coupling: the start of the input-list line,
  // printed with the new value at its cell. The rest of the line stays from
  // the screen build.
  LineRepaint repaint;
};

// The ph line up to its value; the phase-margin keys repaint it too.
inline constexpr std::string_view kPhaseMarginTemplate = "6. ph =      ###.# ";

// In the order of the key dispatch.
inline constexpr std::array<ValueEntry, 10> kValueEntries{{
    {"1v", "fv / MHz : ", &input(InputId::fv), {}},
    {"2r", "fr / kHz : ", &input(InputId::fr), {}},
    {"n", "N : ", &input(InputId::N), {}},
    {"3k", "Kv / MHz/V : ", &input(InputId::Kv), {9, 8, "3. Kv =   ######.# MHz/V"}},
    {"4i", "Ip / mA : ", &input(InputId::Ip), {10, 8, "4. Ip =   ######.# mA "}},
    {"5b", "B  / kHz: ", &input(InputId::B), {11, 8, "5. B  =   ######.# kHz"}},
    {"6p", "ph : ", &input(InputId::ph), {12, 8, kPhaseMarginTemplate}},
    {"7a", "Att/ dB: ", &input(InputId::Att), {13, 8, "7. Att =      #### dB"}},
    {"8h", "fh / kHz: ", &input(InputId::fh), {22, 55, "8. fh = ####### kHz   "}},
    {"9e", "fe / kHz: ", &input(InputId::fe), {23, 55, "9. fe = ####### kHz   "}},
}};

// The type the entry's line is read as.
constexpr EntryType entryType(const ValueEntry& entry) {
  return entryType(*entry.input);
}

// Asks for the value on the prompt row in colour 14, stores it and shows it
// in colour 7 (the coupled lines for fv, fr and N). A failure of the
// division ratio is thrown as CalculationError after the value is stored;
// the other inputs are then as before. `trap` follows the sections.
void enterValue(ConsoleIo& io, LoopParameters& parameters, const ValueEntry& entry,
                ErrorTrap& trap);

}  // namespace norvek
