/*
 * Runs one calculation from the parameter file and the value options and prints it as aligned
 * lines or as one JSON object. The actions registered by calcOptionSet fill the caller's
 * CalcOptions during parsing, and runCalcCommand reads that record afterwards. A failed
 * calculation is not thrown but kept in Calculation::failure, so saving, warnings and JSON still
 * take place before the error status is returned.
 */
#include "app/commands/calc_command.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "analysis/noise/input_checks.h"
#include "app/output/calculation_json.h"
#include "app/output/json_writer.h"
#include "calculation/calculation.h"
#include "calculation/failure_description.h"
#include "calculation/result_texts.h"
#include "calculation/warnings.h"

namespace norvek {
namespace {

// Broken by hand: the help prints a description as it is.
constexpr std::string_view kCalcNotes =
    "Loads the parameter file (the defaults, with a warning, when it is missing\n"
    "or unreadable), applies the value options, synthesizes once and prints the\n"
    "nine results, one a line: symbol, value as the screen shows it, unit.\n"
    "Exit status: 0 when the calculation ran (also when the loop is overdamped),\n"
    "1 on a run-time error, 2 on a usage error.";

// The helpers add their members to the object opened here, so their calls must stay between
// beginObject and endObject. Unlike writePlain, this also prints for a failed calculation.
void writeJson(std::ostream& out, const Calculation& calculation,
               const std::vector<std::string>& warnings) {
  JsonWriter json;
  json.beginObject();
  writeParameters(json, calculation);
  writeLoaded(json, calculation);
  writeDesign(json, calculation);
  json.key("guardPassed").boolean(calculation.guardPassed).key("results").beginArray();
  for (const std::string& text : calculation.results) json.string(text);
  json.endArray();
  writeError(json, calculation);
  writeDocumentWarnings(json, warnings);
  json.endObject();
  out << json.text() << '\n';
}

// One line per result: the symbol, the value as the screen shows it and
// the unit, the values aligned at their right end.
void writePlain(std::ostream& out, const Calculation& calculation) {
  if (calculation.failure) return;
  // An overdamped loop is no failure: the message stands in for the results and the exit status
  // stays 0.
  if (!calculation.guardPassed) {
    out << kOverdampedMessage << '\n';
    return;
  }
  std::vector<std::string_view> values;
  std::size_t symbolWidth = 0;
  std::size_t valueWidth = 0;
  // A first pass finds the widest symbol and value, since the padding of even the first line
  // depends on them. Results and kResultTexts are paired by index and must keep the same order.
  for (std::size_t i = 0; i < calculation.results.size(); ++i) {
    values.push_back(resultValue(i, calculation.results[i]));
    symbolWidth = std::max(symbolWidth, kResultTexts[i].symbol.size());
    valueWidth = std::max(valueWidth, values.back().size());
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::string line(kResultTexts[i].symbol);
    // Pads so that each value ends at the same column. With a symbol width of 3 and a value width
    // of 6, the value "12.5" starts after 3 + 2 + 6 - 4 = 7 characters and ends at 11. At least
    // two spaces remain after the widest symbol, so the resize never cuts one.
    line.resize(symbolWidth + 2 + valueWidth - values[i].size(), ' ');
    line += values[i];
    if (!kResultTexts[i].unit.empty()) line += " " + std::string(kResultTexts[i].unit);
    out << line << '\n';
  }
}

}  // namespace

// The actions in the returned set hold a reference to `options`, so that record must outlive the
// parsing.
OptionSet calcOptionSet(CalcOptions& options) {
  OptionSet set;
  set.footer = std::string(kCalcNotes);
  addValueOptions(set, options.values, "the parameter file to load (and to --save)");
  set.options.push_back({"--save", "", "write the parameter file afterwards, whatever happened",
                         OptionForm::Flag,
                         [&options](const std::string&) { options.save = true; }});
  set.options.push_back({"--json", "", "print one JSON object instead of the lines",
                         OptionForm::Flag,
                         [&options](const std::string&) { options.json = true; }});
  return set;
}

int runCalcCommand(const CalcOptions& options, const CommandContext& context) {
  FileSystem& fileSystem = context.fileSystem;
  std::ostream& out = context.out;
  std::ostream& err = context.err;
  // Comes before calculate so that a refused text throws while no file has been loaded or saved.
  const std::vector<InputValue> values = readValueOptions(options.values);
  const std::string& path = options.values.file;
  Calculation calculation = calculate(fileSystem, path, values);
  // Not guarded by a test for failure, so the inputs are saved after a failed calculation too. The
  // warnings are gathered later and describe the calculation as the save leaves it.
  if (options.save) saveInputs(calculation, fileSystem, path);

  std::vector<std::string> warnings = calculationWarnings(calculation, path);
  // Doubts about the pump current join the same list, and so reach both `err` and the JSON.
  for (std::string& doubt : analysis::describeDoubts({.pumpCurrent = calculation.parameters.Ip}))
    warnings.push_back(std::move(doubt));
  for (const std::string& warning : warnings) err << "norvek: " << warning << '\n';
  if (options.json) {
    writeJson(out, calculation, warnings);
  } else {
    writePlain(out, calculation);
  }
  // The output is already written at this point; a failure only adds its message and the status.
  if (!calculation.failure) return 0;
  err << "norvek: " << describeFailure(*calculation.failure, calculation.parameters, path) << '\n';
  return kExitRunTimeError;
}

}  // namespace norvek
