// One calculation as the batch commands run it: load the inputs, apply the
// typed values through the entry rules and the fv/fr/N coupling, synthesize
// once and write the results as the screen shows them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/loop_parameters.h"
#include "base/runtime_error.h"
#include "calc/filter_design.h"
#include "calculation/inputs.h"
#include "params/file_system.h"
#include "text/entry_parser.h"

namespace norvek {

// A text to be read at an input's entry, as the user typed it.
struct InputText {
  InputId input;
  std::string text;
};

// The value a text gives by the entry's rules, or why the entry refuses it.
EntryResult readInputText(const InputText& text);

// A value the entry has accepted, to be stored into its input.
struct InputValue {
  InputId input;
  EntryValue value;
  // The number as typed, where the entry rounded it to a whole number.
  std::optional<double> unrounded = std::nullopt;
};

// The value of a text the entry accepted as `value`, with the number as
// typed when the input takes whole numbers and the text held another.
InputValue typedValue(const InputText& text, const EntryValue& value);

// What was running when a run-time error ended the calculation.
enum class Operation : std::uint8_t {
  RatioFromFrequencies,  // the coupling after a new fv or fr
  FrequencyFromRatio,    // the coupling after a new N
  Synthesis,
  Scaling,  // the nine results in display units
  Save,
};

// The operation's name in the JSON output (the function that runs it).
std::string_view operationName(Operation operation);

struct CalculationFailure {
  RuntimeError error;
  Operation operation;
};

struct Calculation {
  // The inputs as the file gave them; nothing when the defaults were taken.
  std::optional<LoopParameters> loaded;
  // Why the file gave the defaults.
  std::optional<RuntimeError> loadError;
  // The inputs the synthesis ran on (as far as the values were stored).
  LoopParameters parameters;
  // The values stored, in order; the one whose coupling failed is the last.
  std::vector<InputValue> stored;
  // Where a save kept the file that could not be loaded.
  std::optional<std::string> keptAside;
  FilterDesign design;
  bool guardPassed = false;
  // The nine texts of kResultTexts; empty unless the guard passed and every
  // value could be scaled.
  std::vector<std::string> results;
  std::optional<CalculationFailure> failure;
};

// Loads the inputs from `path` in `fileSystem` (the defaults when that
// fails), stores the values in order, each followed by its coupling, and
// synthesizes. A failing coupling stops the calculation there, with the
// value stored, as an entry on the screen does.
Calculation calculate(FileSystem& fileSystem, const std::string& path,
                      std::span<const InputValue> values);

// Whether a value's coupling (N from fv and fr, or fv from N) failed, so
// that the calculation stopped before every value was stored.
bool stoppedAtCoupling(const Calculation& calculation);

// Saves the inputs to `path`; a failure is recorded unless an earlier one is.
// A file that could not be loaded is kept aside first, and where is recorded.
void saveInputs(Calculation& calculation, FileSystem& fileSystem, const std::string& path);

}  // namespace norvek
