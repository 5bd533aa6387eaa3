// The ten inputs of the calculation: their names, units and types, and what
// an entry of each sets off. The screen's value entries and the batch
// commands' value options both refer to this table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "base/loop_parameters.h"
#include "base/shortest_text.h"
#include "text/entry_parser.h"

namespace norvek {

// The input an entry sets; its alternative gives the type the text is read as.
using ParameterField =
    std::variant<double LoopParameters::*, float LoopParameters::*, std::int32_t LoopParameters::*>;

// What follows the store of a new value.
enum class Coupling : std::uint8_t {
  None,
  RatioFromFrequencies,  // a new fv or fr: N from them, fv onto the grid
  FrequencyFromRatio,    // a new N: fv from it
};

// In the order of the parameter file.
enum class InputId : std::uint8_t { fv, fr, Att, Ip, B, N, Kv, ph, fe, fh };

struct Input {
  InputId id;
  std::string_view name;
  std::string_view unit;  // empty for N
  ParameterField variable;
  Coupling coupling;
};

inline constexpr std::array<Input, 10> kInputs{{
    {InputId::fv, "fv", "MHz", &LoopParameters::fv, Coupling::RatioFromFrequencies},
    {InputId::fr, "fr", "kHz", &LoopParameters::fr, Coupling::RatioFromFrequencies},
    {InputId::Att, "Att", "dB", &LoopParameters::Att, Coupling::None},
    {InputId::Ip, "Ip", "mA", &LoopParameters::Ip, Coupling::None},
    {InputId::B, "B", "kHz", &LoopParameters::B, Coupling::None},
    {InputId::N, "N", "", &LoopParameters::N, Coupling::FrequencyFromRatio},
    {InputId::Kv, "Kv", "MHz/V", &LoopParameters::Kv, Coupling::None},
    {InputId::ph, "ph", "degrees", &LoopParameters::ph, Coupling::None},
    {InputId::fe, "fe", "kHz", &LoopParameters::fe, Coupling::None},
    {InputId::fh, "fh", "kHz", &LoopParameters::fh, Coupling::None},
}};

constexpr const Input& input(InputId id) {
  return kInputs[static_cast<std::size_t>(id)];
}

static_assert(
    [] {
      for (std::size_t i = 0; i < kInputs.size(); ++i)
        if (static_cast<std::size_t>(kInputs[i].id) != i) return false;
      return true;
    }(),
    "kInputs is indexed by InputId");

// The type an input's text is read as: the type of its variable.
constexpr EntryType entryType(const Input& input) {
  switch (input.variable.index()) {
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

// The division-ratio coupling after an entry; a failure throws RuntimeError
// (the value stays stored, the other inputs as they were).
void couple(LoopParameters& parameters, Coupling coupling);

// The input's value, widened to a double.
double inputValue(const LoopParameters& parameters, const Input& input);

// The input's value as shortestText.
std::string inputText(const LoopParameters& parameters, const Input& input);

// "N = 0", "B = 1 kHz": the input's name, value and unit.
std::string inputAssignment(const LoopParameters& parameters, const Input& input);

}  // namespace norvek
