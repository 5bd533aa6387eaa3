/*
 * Runs one calculation as a chain of stages that share a Calculation record: the inputs are
 * loaded, the typed values stored and coupled, the filter synthesized and its results formatted.
 * Each stage catches its own RuntimeError and notes it in the record, so a caller learns of these
 * failures from the fields. Saving is a separate step on the same record after calculate, since it
 * depends on whether the load failed.
 */
#include "calculation/calculation.h"

#include <array>
#include <cstdint>
#include <variant>

#include "calc/filter_synthesis.h"
#include "calculation/result_texts.h"
#include "params/parameter_file.h"

namespace norvek {
namespace {

// Indexed by the numeric value of Operation, so the order must follow the enumerators and a new
// one needs its name at the same position.
constexpr std::array<std::string_view, 5> kOperationNames = {
    "ratioFromFrequencies", "frequencyFromRatio", "synthesizeFilter", "scaleResults",
    "saveParameters"};

Operation couplingOperation(Coupling coupling) {
  return coupling == Coupling::FrequencyFromRatio ? Operation::FrequencyFromRatio
                                                  : Operation::RatioFromFrequencies;
}

void load(Calculation& calculation, FileSystem& fileSystem, const std::string& path) {
  try {
    loadParameters(calculation.parameters, fileSystem, path);
    // Copied only once the load has succeeded and before any typed value is stored, so it keeps
    // the file's own values.
    calculation.loaded = calculation.parameters;
  } catch (const RuntimeError& error) {
    calculation.loadError = error;
    applyDefaults(calculation.parameters);
  }
}

// Returns false when a coupling failed.
bool store(Calculation& calculation, std::span<const InputValue> values) {
  for (const InputValue& value : values) {
    const Input& in = input(value.input);
    storeValue(calculation.parameters, in.variable, value.value);
    // Recorded before the coupling runs, so a value whose coupling throws is still the last one in
    // the list.
    calculation.stored.push_back(value);
    try {
      couple(calculation.parameters, in.coupling);
    } catch (const RuntimeError& error) {
      calculation.failure = CalculationFailure{error, couplingOperation(in.coupling)};
      return false;
    }
  }
  return true;
}

void synthesize(Calculation& calculation) {
  try {
    calculation.guardPassed = synthesizeFilter(calculation.parameters, calculation.design);
  } catch (const RuntimeError& error) {
    calculation.failure = CalculationFailure{error, Operation::Synthesis};
    return;
  }
  // A guard that does not pass is no error: failure stays empty, and only guardPassed tells why
  // there are no results.
  if (!calculation.guardPassed) return;
  try {
    calculation.results = formatResults(calculation.design);
  } catch (const RuntimeError& error) {
    calculation.failure = CalculationFailure{error, Operation::Scaling};
  }
}

}  // namespace

EntryResult readInputText(const InputText& text) {
  return parseEntry(text.text, entryType(input(text.input)));
}

InputValue typedValue(const InputText& text, const EntryValue& value) {
  InputValue result{text.input, value};
  if (const auto* whole = std::get_if<std::int32_t>(&value)) {
    // The same text read as a real: the integer entry rounds it.
    const EntryResult real = parseEntry(text.text, EntryType::Double);
    if (real.outcome == EntryOutcome::Accepted) {
      const double typed = std::get<double>(real.value);
      // If 2.6 was accepted as 3, unrounded becomes 2.6; a typed 3 compares equal and leaves it
      // empty.
      if (typed != static_cast<double>(*whole)) result.unrounded = typed;
    }
  }
  return result;
}

std::string_view operationName(Operation operation) {
  return kOperationNames[static_cast<std::size_t>(operation)];
}

Calculation calculate(FileSystem& fileSystem, const std::string& path,
                      std::span<const InputValue> values) {
  Calculation calculation;
  load(calculation, fileSystem, path);
  // After a failed coupling the parameters may not agree with each other, so the synthesis is
  // skipped.
  if (store(calculation, values)) synthesize(calculation);
  return calculation;
}

void saveInputs(Calculation& calculation, FileSystem& fileSystem, const std::string& path) {
  try {
    // A file that could not be loaded holds values nobody has seen: it is
    // kept as <path>.bad before the new one replaces it.
    calculation.keptAside =
        saveParameters(calculation.parameters, fileSystem, path,
                       calculation.loadError ? ExistingFile::KeepAside : ExistingFile::Replace);
  } catch (const RuntimeError& error) {
    if (!calculation.failure) calculation.failure = CalculationFailure{error, Operation::Save};
  }
}

bool stoppedAtCoupling(const Calculation& calculation) {
  const std::optional<CalculationFailure>& failure = calculation.failure;
  // A failed load does not count here, as it is held in loadError and the calculation goes on with
  // the defaults.
  return failure && (failure->operation == Operation::RatioFromFrequencies ||
                     failure->operation == Operation::FrequencyFromRatio);
}

}  // namespace norvek
