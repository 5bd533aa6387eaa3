/*
 * Registers the command-line options that set the calculation's inputs, and hands on the values
 * read from them. One table drives the registration, the help lines and the name lookups, so names
 * and order agree among them. addValueOptions has to run before the command line is parsed and
 * readValueOptions after it, on the same ValueOptions. In between, the readers made by entryReader
 * turn each text into an input value or a usage error.
 */
#include "app/options/value_options.h"

#include <array>

#include "app/options/option_readers.h"
#include "app/options/unit_hint.h"
#include "app/options/usage_error.h"

namespace norvek {
namespace {

// The name includes its two dashes, which the lookups cut off with substr(2), so every row has to
// start with them.
struct ValueOption {
  std::string_view name;
  InputId input;
  std::string_view what;
  std::string_view note;  // after the unit
};

// In the order of the screen's input list.
constexpr std::array<ValueOption, 10> kValueOptions{{
    {"--fv", InputId::fv, "fv, VCO frequency", " (N follows)"},
    {"--fr", InputId::fr, "fr, reference frequency", " (N follows)"},
    {"--kv", InputId::Kv, "Kv, VCO gain", ""},
    {"--ip", InputId::Ip, "Ip, charge-pump current", ""},
    {"--bw", InputId::B, "B, loop bandwidth", ""},
    {"--ph", InputId::ph, "ph, phase margin", ""},
    {"--att", InputId::Att, "Att, R3C3 attenuation at fr", ""},
    {"--fh", InputId::fh, "fh, frequency hop", ""},
    {"--fe", InputId::fe, "fe, allowed error after the hop", ""},
    {"--n", InputId::N, "N, division ratio", " (fv follows)"},
}};

// Broken by hand: the help prints a footer as it is.
constexpr std::string_view kOrderNote =
    "The value options apply in the order given, each text as if it were typed\n"
    "at that value's entry on the screen: -5, 1E3, \"1 500\", &H10 and the type\n"
    "marks % & ! # read as there. A new fv or fr sets N = fv/fr and moves fv onto\n"
    "the grid; a new N sets fv = N*fr. So the order matters: --n 1000 --fr 100\n"
    "is not --fr 100 --n 1000. Each is in its screen unit alone (--bw 50 is\n"
    "50 kHz): a prefix or a unit is answered with the number to type.";

// The unit is taken from the input itself, so the help shows the one the hints name: "B, loop
// bandwidth in kHz". With an empty unit the note follows the description directly.
std::string description(const ValueOption& option) {
  const Input& in = input(option.input);
  std::string text(option.what);
  if (!in.unit.empty()) text += " in " + std::string(in.unit);
  return text + std::string(option.note);
}

// Accepted has no words and gives an empty string; entryReader asks only after a refusal.
std::string refusal(EntryOutcome outcome) {
  switch (outcome) {
    case EntryOutcome::Accepted:
      break;
    case EntryOutcome::RedoFromStart:
      return "Redo from start (not one number)";
    case EntryOutcome::Overflow:
      return "Overflow";
    case EntryOutcome::TypeMismatch:
      return "Type mismatch";
  }
  return {};
}

// The reader of the value option of `input`: its text as typed at that
// entry.
auto entryReader(InputId input) {
  // Captures the input by value, because the reader is used after entryReader has returned.
  return [input](std::string_view option, const std::string& text) {
    const InputText typed{input, text};
    const EntryResult result = readInputText(typed);
    if (result.outcome != EntryOutcome::Accepted) {
      // A hint takes the place of the outcome's words: --bw 50k is answered with the number to
      // type, while a text without prefix or unit gets "Redo from start" or its like.
      const std::optional<std::string> hint = unitHint(option, input, text);
      throw UsageError(refusalOf(option, text) + (hint ? *hint : refusal(result.outcome)));
    }
    return typedValue(typed, result.value);
  };
}

}  // namespace

void addValueOptions(OptionSet& set, ValueOptions& options, std::string_view fileDescription) {
  // The setter keeps a reference to options, which must stay alive and in place until parsing is
  // done.
  set.options.push_back({"--file", "PATH", std::string(fileDescription), OptionForm::LastValue,
                         [&options](const std::string& path) { options.file = path; }});
  // One list for all ten, so the values keep the command line's order
  // across options.
  for (const ValueOption& option : kValueOptions)
    addEach(set, {option.name, "T", description(option)}, options.values,
            entryReader(option.input));
  // A footer set before this call stays on top, parted from the note by a blank line.
  set.footer =
      set.footer.empty() ? std::string(kOrderNote) : set.footer + "\n\n" + std::string(kOrderNote);
}

std::optional<InputId> valueOptionInput(std::string_view name) {
  // An exact match, case included: "fv" is found, "FV" and "--fv" are not.
  for (const ValueOption& option : kValueOptions)
    if (option.name.substr(2) == name) return option.input;
  return std::nullopt;
}

std::vector<std::string> valueOptionNames() {
  std::vector<std::string> names;
  for (const ValueOption& option : kValueOptions) names.emplace_back(option.name.substr(2));
  return names;
}

std::vector<InputValue> readValueOptions(const ValueOptions& options) {
  // The setter of --file stores whatever path it gets, so an empty one is caught here.
  if (options.file.empty()) throw UsageError("--file needs a file name");
  return options.values.values();
}

}  // namespace norvek
