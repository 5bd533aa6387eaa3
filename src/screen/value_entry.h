// The ten value entries of the main screen: the keys that open each, its
// prompt, the input it sets and what follows the store — the division-ratio
// coupling for fv, fr and N, a repaint of the input line for the others.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <variant>

#include "base/loop_parameters.h"
#include "console/entry_parser.h"
#include "screen/console_io.h"
#include "screen/error_trap.h"
#include "screen/prompt_row.h"
#include "screen/read_number.h"

namespace norvek {

// The input an entry sets; its alternative gives the type the line is read as.
using ParameterField =
    std::variant<double LoopParameters::*, float LoopParameters::*, std::int32_t LoopParameters::*>;

enum class FollowUp : std::uint8_t {
  RatioFromFrequencies,  // a new fv or fr: N from them, fv onto the grid
  FrequencyFromRatio,    // a new N: fv from it
  Repaint,               // the entry's own line of the input list
};

struct LineRepaint {
  int row = 0;
  int column = 0;
  std::string_view templateText;
};

struct ValueEntry {
  std::string_view keys;    // each byte is one key that opens the entry
  std::string_view prompt;  // ends in a blank; readNumber adds "? "
  ParameterField variable;
  FollowUp followUp;
  // For FollowUp::Repaint: the start of the input-list line, printed with the
  // new value at its cell. The rest of the line stays from the screen build.
  LineRepaint repaint;
};

// The ph line up to its value; the phase-margin keys repaint it too.
inline constexpr std::string_view kPhaseMarginTemplate = "6. ph =      ###.# ";

// In the order of the key dispatch.
inline constexpr std::array<ValueEntry, 10> kValueEntries{{
    {"1v", "fv / MHz : ", &LoopParameters::fv, FollowUp::RatioFromFrequencies, {}},
    {"2r", "fr / kHz : ", &LoopParameters::fr, FollowUp::RatioFromFrequencies, {}},
    {"n", "N : ", &LoopParameters::N, FollowUp::FrequencyFromRatio, {}},
    {"3k",
     "Kv / MHz/V : ",
     &LoopParameters::Kv,
     FollowUp::Repaint,
     {9, 8, "3. Kv =   ######.# MHz/V"}},
    {"4i", "Ip / mA : ", &LoopParameters::Ip, FollowUp::Repaint, {10, 8, "4. Ip =   ######.# mA "}},
    {"5b", "B  / kHz: ", &LoopParameters::B, FollowUp::Repaint, {11, 8, "5. B  =   ######.# kHz"}},
    {"6p", "ph : ", &LoopParameters::ph, FollowUp::Repaint, {12, 8, kPhaseMarginTemplate}},
    {"7a", "Att/ dB: ", &LoopParameters::Att, FollowUp::Repaint, {13, 8, "7. Att =      #### dB"}},
    {"8h",
     "fh / kHz: ",
     &LoopParameters::fh,
     FollowUp::Repaint,
     {22, 55, "8. fh = ####### kHz   "}},
    {"9e",
     "fe / kHz: ",
     &LoopParameters::fe,
     FollowUp::Repaint,
     {23, 55, "9. fe = ####### kHz   "}},
}};

// The type the entry's line is read as: the type of its input.
constexpr EntryType entryType(const ValueEntry& entry) {
  switch (entry.variable.index()) {
    case 0:
      return EntryType::Double;
    case 1:
      return EntryType::Single;
    default:
      return EntryType::Integer;
  }
}

// Stores a value read for `field` into its input.
void storeValue(LoopParameters& parameters, const ParameterField& field, const EntryValue& value);

// Asks for the value on the prompt row in colour 14, stores it and shows it
// in colour 7 (the coupled lines for fv, fr and N). A failure of the
// division ratio is thrown as CalculationError after the value is stored;
// the other inputs are then as before. `trap` follows the sections.
void enterValue(ConsoleIo& io, LoopParameters& parameters, const ValueEntry& entry,
                ErrorTrap& trap);

}  // namespace norvek
