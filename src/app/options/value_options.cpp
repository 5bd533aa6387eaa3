#include "app/options/value_options.h"

#include <array>

#include "app/options/usage_error.h"

namespace norvek {
namespace {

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
    "is not --fr 100 --n 1000.";

std::string description(const ValueOption& option) {
  const Input& in = input(option.input);
  std::string text(option.what);
  if (!in.unit.empty()) text += " in " + std::string(in.unit);
  return text + std::string(option.note);
}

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

}  // namespace

void addValueOptions(OptionSet& set, ValueOptions& options, std::string_view fileDescription) {
  set.options.push_back({"--file", "PATH", std::string(fileDescription), OptionForm::LastValue,
                         [&options](const std::string& path) { options.file = path; }});
  for (const ValueOption& option : kValueOptions) {
    // Handed over as each one is read, so the texts keep the command line's
    // order across options.
    set.options.push_back({std::string(option.name), "T", description(option),
                           OptionForm::EachValue, [&options, option](const std::string& text) {
                             options.texts.push_back({option.name, {option.input, text}});
                           }});
  }
  set.footer =
      set.footer.empty() ? std::string(kOrderNote) : set.footer + "\n\n" + std::string(kOrderNote);
}

std::optional<InputId> valueOptionInput(std::string_view name) {
  for (const ValueOption& option : kValueOptions)
    if (option.name.substr(2) == name) return option.input;
  return std::nullopt;
}

std::vector<InputValue> readValueOptions(const ValueOptions& options) {
  if (options.file.empty()) throw UsageError("--file needs a file name");
  std::vector<InputValue> values;
  for (const ValueOptions::Text& given : options.texts) {
    const EntryResult result = readInputText(given.text);
    if (result.outcome != EntryOutcome::Accepted) {
      throw UsageError(std::string(given.option) + " " + given.text.text + ": " +
                       refusal(result.outcome));
    }
    values.push_back(typedValue(given.text, result.value));
  }
  return values;
}

}  // namespace norvek
