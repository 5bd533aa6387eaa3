/*
 * Runs one calculation from command-line text to printed results. The arguments are first turned
 * into assignments and all their texts parsed, so a usage error ends the run before the parameter
 * file is touched. Then the file is loaded, the assignments are stored in order with their
 * follow-up couplings, and the filter is synthesized, scaled and formatted. A CalcOutcome collects
 * what each stage produced and the first failure, and is written as plain text or JSON once an
 * optional save is done. Run-time errors are recorded in it instead of ending the command, so that
 * the output can still report them.
 */
#include "app/calc_command.h"

#include <array>
#include <charconv>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "app/json_writer.h"
#include "base/runtime_error.h"
#include "calc/division_ratio.h"
#include "calc/filter_design.h"
#include "calc/filter_synthesis.h"
#include "calc/result_scaling.h"
#include "console/entry_parser.h"
#include "console/numeric_template.h"
#include "params/parameter_file.h"
#include "platform/real_file_system.h"
#include "screen/result_fields.h"
#include "screen/value_entry.h"

namespace norvek {
namespace {

// The ten parameters by name, in the order of the parameter file.
struct ParameterName {
  std::string_view name;
  // A variant of member pointers, since the parameters differ in type; parameterText() visits it
  // to read the right one.
  ParameterField field;
};
constexpr std::array<ParameterName, 10> kParameterNames{{
    {"fv", &LoopParameters::fv},
    {"fr", &LoopParameters::fr},
    {"Att", &LoopParameters::Att},
    {"Ip", &LoopParameters::Ip},
    {"B", &LoopParameters::B},
    {"N", &LoopParameters::N},
    {"Kv", &LoopParameters::Kv},
    {"ph", &LoopParameters::ph},
    {"fe", &LoopParameters::fe},
    {"fh", &LoopParameters::fh},
}};

// Each value option types its text at the screen's entry opened by `key`.
struct ValueOption {
  std::string_view option;
  char key;
};
constexpr std::array<ValueOption, 10> kValueOptions{{
    {"--fv", '1'},
    {"--fr", '2'},
    {"--kv", '3'},
    {"--ip", '4'},
    {"--bw", '5'},
    {"--ph", '6'},
    {"--att", '7'},
    {"--fh", '8'},
    {"--fe", '9'},
    {"--n", 'n'},
}};

// Callers keep the address of the returned entry, so it must refer to the table itself and not to
// a copy.
const ValueEntry& entryOpenedBy(char key) {
  for (const ValueEntry& entry : kValueEntries)
    if (entry.keys.find(key) != std::string_view::npos) return entry;
  // Reached only when kValueOptions holds a key that no entry lists, a mismatch of the two tables
  // and not a user's mistake; runCalcCommand() does not catch it.
  throw std::logic_error("no value entry for an option's key");
}

struct UsageError {
  std::string message;
};

// Thrown to leave the parsing at once; runCalcCommand() catches it, prints the usage to standard
// output and returns 0.
struct HelpRequested {};

// One value option as given. The text stays unparsed until all arguments are read, so "--fv abc
// --help" prints the help and not an error about abc.
struct Assignment {
  std::string_view option;
  const ValueEntry* entry;
  std::string text;
};

struct CalcOptions {
  std::string file{kParameterFileName};
  std::vector<Assignment> assignments;
  bool save = false;
  bool json = false;
};

constexpr std::string_view kUsage =
    "usage: norvek calc [--file PATH] [--fv T] [--fr T] [--kv T] [--ip T] [--bw T] [--ph T]\n"
    "                   [--att T] [--fh T] [--fe T] [--n T] [--save] [--json]\n";

const ValueOption* findValueOption(std::string_view name) {
  for (const ValueOption& option : kValueOptions)
    if (option.option == name) return &option;
  return nullptr;
}

CalcOptions parseCalcOptions(std::span<const std::string_view> args) {
  CalcOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::optional<std::string_view> inlineValue;
    // Only the first '=' splits, so "--file=a=b" names the file "a=b".
    if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    // Yields the text after '=' or else consumes the next argument by advancing the loop's index.
    // It must therefore be called at most once per option. The next argument is taken whatever it
    // looks like, which lets "--ph -5" pass a negative number.
    auto value = [&]() -> std::string {
      if (inlineValue) return std::string(*inlineValue);
      if (i + 1 >= args.size()) throw UsageError{std::string(arg) + " needs a value"};
      return std::string(args[++i]);
    };
    // The flags match only without an inline value; "--save=yes" falls through to the unknown
    // option error.
    if (arg == "--help" && !inlineValue) {
      throw HelpRequested{};
    } else if (arg == "--save" && !inlineValue) {
      options.save = true;
    } else if (arg == "--json" && !inlineValue) {
      options.json = true;
    } else if (arg == "--file") {
      options.file = value();
    } else if (const ValueOption* option = findValueOption(arg)) {
      options.assignments.push_back({option->option, &entryOpenedBy(option->key), value()});
    } else {
      throw UsageError{"unknown option " + std::string(args[i])};
    }
  }
  return options;
}

// Parses the text by the line entry's rules; a text the entry would refuse
// is a usage error naming the option.
EntryResult parseOptionValue(const Assignment& assignment) {
  EntryResult result = parseEntry(assignment.text, entryType(*assignment.entry));
  switch (result.outcome) {
    case EntryOutcome::Accepted:
      return result;
    case EntryOutcome::RedoFromStart:
      throw UsageError{std::string(assignment.option) + " " + assignment.text +
                       ": Redo from start (not one number)"};
    case EntryOutcome::Overflow:
      throw UsageError{std::string(assignment.option) + " " + assignment.text + ": Overflow"};
    case EntryOutcome::TypeMismatch:
      throw UsageError{std::string(assignment.option) + " " + assignment.text + ": Type mismatch"};
  }
  throw UsageError{"unreachable"};
}

// Without a precision, to_chars writes the fewest digits that read back to the same value of type
// T, so a float 0.1 prints as 0.1 and not with the digits of its double conversion.
template <typename T>
std::string shortestText(T value) {
  std::array<char, 64> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), end);
}

std::string parameterText(const LoopParameters& p, const ParameterField& field) {
  return std::visit([&](auto member) { return shortestText(p.*member); }, field);
}

// Which operation of the batch run raised a run-time error.
struct Failure {
  RuntimeError error;
  // A view, not a copy: it must point to text that outlives the outcome, as the string literals
  // used here do.
  std::string_view operation;
};

struct CalcOutcome {
  LoopParameters parameters;
  // Does not count as a failure: the run goes on with defaults, and only the JSON output mentions
  // it.
  std::optional<RuntimeError> loadError;
  FilterDesign design;
  // False both when the loop is overdamped and when the run failed before or during the synthesis,
  // so check failure first.
  bool guardPassed = false;
  std::vector<std::string> results;
  std::optional<Failure> failure;
};

// The division-ratio coupling after an entry of fv, fr or N.
void couple(LoopParameters& p, FollowUp followUp) {
  if (followUp == FollowUp::RatioFromFrequencies) ratioFromFrequencies(p);
  if (followUp == FollowUp::FrequencyFromRatio) frequencyFromRatio(p);
}

// Meant for a coupling that has just thrown. Any other follow-up would also be named
// frequencyFromRatio.
std::string_view couplingName(FollowUp followUp) {
  return followUp == FollowUp::RatioFromFrequencies ? "ratioFromFrequencies" : "frequencyFromRatio";
}

// The two vectors run in parallel: values[i] is the parsed text of assignments[i]. Each stage
// returns on its first error, leaving what was stored before it in the outcome.
void calculate(CalcOutcome& outcome, const std::vector<Assignment>& assignments,
               const std::vector<EntryResult>& values) {
  // Coupling runs after each store, so it sees only the values given so far, and the order of
  // options can matter. When an option is repeated, its later value overwrites the earlier one.
  for (std::size_t i = 0; i < assignments.size(); ++i) {
    const ValueEntry& entry = *assignments[i].entry;
    storeValue(outcome.parameters, entry.variable, values[i].value);
    try {
      couple(outcome.parameters, entry.followUp);
    } catch (const RuntimeError& error) {
      // The value stays stored; the run stops here, as an entry would.
      outcome.failure = Failure{error, couplingName(entry.followUp)};
      return;
    }
  }
  try {
    outcome.guardPassed = synthesizeFilter(outcome.parameters, outcome.design);
  } catch (const RuntimeError& error) {
    outcome.failure = Failure{error, "synthesizeFilter"};
    return;
  }
  // An overdamped loop is an outcome, not an error: results stay empty, failure stays unset and
  // the exit status is 0.
  if (!outcome.guardPassed) return;
  try {
    const std::array<float, 9> values9 = scaleResults(outcome.design);
    // Results are paired with kResultFields by index, both here and in writePlain(). If formatting
    // throws partway, the texts already added remain.
    for (std::size_t i = 0; i < kResultFields.size(); ++i)
      outcome.results.push_back(formatTemplate(kResultFields[i].templateText, values9[i]));
  } catch (const RuntimeError& error) {
    outcome.failure = Failure{error, "scaleResults"};
  }
}

void writeError(JsonWriter& json, const Failure& failure) {
  json.beginObject()
      .key("number")
      .number(failure.error.number())
      .key("message")
      .string(failure.error.message())
      .key("operation")
      .string(failure.operation)
      .key("step")
      .number(failure.error.location().point)
      .endObject();
}

// The top-level keys do not depend on the outcome. "loaded" is true or an error object, "error" is
// null or an object, and "results" may be an empty array.
void writeJson(std::ostream& out, const CalcOutcome& outcome) {
  JsonWriter json;
  json.beginObject().key("parameters").beginObject();
  for (const ParameterName& name : kParameterNames)
    json.key(name.name).number(parameterText(outcome.parameters, name.field));
  json.endObject().key("loaded");
  if (outcome.loadError) {
    json.beginObject()
        .key("number")
        .number(outcome.loadError->number())
        .key("message")
        .string(outcome.loadError->message())
        .endObject();
  } else {
    json.boolean(true);
  }
  json.key("design").beginObject();
  for (const auto& field : kFilterDesignFields)
    json.key(field.name).number(shortestText(outcome.design.*field.member));
  json.endObject().key("guardPassed").boolean(outcome.guardPassed).key("results").beginArray();
  for (const std::string& text : outcome.results) json.string(text);
  json.endArray().key("error");
  if (outcome.failure) {
    writeError(json, *outcome.failure);
  } else {
    json.null();
  }
  json.endObject();
  out << json.text() << '\n';
}

void writePlain(std::ostream& out, const CalcOutcome& outcome) {
  // Standard output stays empty on any failure, including a failed save after a good calculation;
  // reportFailure() then writes the error stream.
  if (outcome.failure) return;
  if (!outcome.guardPassed) {
    out << kOverdampedMessage << '\n';
    return;
  }
  for (std::size_t i = 0; i < outcome.results.size(); ++i) {
    std::string label(kResultFields[i].label);
    // Makes the label exactly four characters wide, padding a shorter one and cutting a longer
    // one.
    label.resize(4, ' ');
    out << label << outcome.results[i] << '\n';
  }
}

void reportFailure(std::ostream& err, const Failure& failure) {
  err << "norvek: " << failure.error.message() << " (error " << failure.error.number() << ") in "
      << failure.operation;
  // Compares with the literal stored in calculate(); the two spellings must stay the same for the
  // step to be printed.
  if (failure.operation == "synthesizeFilter") err << " step " << failure.error.location().point;
  err << '\n';
}

}  // namespace

int runCalcCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  CalcOptions options;
  std::vector<EntryResult> values;
  try {
    options = parseCalcOptions(args);
    for (const Assignment& assignment : options.assignments)
      values.push_back(parseOptionValue(assignment));
  } catch (const UsageError& usage) {
    err << "norvek calc: " << usage.message << '\n' << kUsage;
    return kExitUsage;
  } catch (const HelpRequested&) {
    out << kUsage;
    return 0;
  }

  RealFileSystem fileSystem;
  ParameterFile file(fileSystem, options.file);
  CalcOutcome outcome;
  try {
    file.load(outcome.parameters);
  } catch (const RuntimeError& error) {
    outcome.loadError = error;
    // Comes before calculate(), so the given options still override the defaults.
    applyDefaults(outcome.parameters);
  }

  calculate(outcome, options.assignments, values);

  // Also runs after a failed calculation, and then writes the parameters as they stood when it
  // stopped.
  if (options.save) {
    try {
      file.save(outcome.parameters);
    } catch (const RuntimeError& error) {
      // An earlier failure is kept, since only one can be reported and the calculation's came
      // first.
      if (!outcome.failure) outcome.failure = Failure{error, "saveParameters"};
    }
  }

  if (options.json) {
    writeJson(out, outcome);
  } else {
    writePlain(out, outcome);
  }
  if (outcome.failure) {
    reportFailure(err, *outcome.failure);
    return 1;
  }
  return 0;
}

}  // namespace norvek
