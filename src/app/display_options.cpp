/*
 * Turns the arguments into a DisplayOptions in one pass from left to right, then settles which
 * display applies. An argument is split at "=", looked up in the option tables, checked for
 * repetition and given its value before the chain of comparisons stores it. The headless rule
 * waits until the loop has ended, because --display may come after the options that depend on it.
 * A failed check throws UsageError, so no half-filled result is returned.
 */
#include "app/display_options.h"

#include <array>
#include <set>
#include <string>

namespace norvek {
namespace {

struct DisplayName {
  std::string_view name;
  DisplayKind kind;
};

constexpr std::array kDisplayNames = {
    DisplayName{"window", DisplayKind::Window},
    DisplayName{"terminal", DisplayKind::Terminal},
    DisplayName{"sixel", DisplayKind::Sixel},
    DisplayName{"headless", DisplayKind::Headless},
};

// The options that take a value, and those that only the headless display has.
constexpr std::array<std::string_view, 5> kValueOptions = {"--display", "--keys", "--screenshot",
                                                           "--dump-text", "--dump-cells"};
// A new headless option belongs in both tables and needs its own branch in the parser; without the
// branch it would fall through and set `demo`.
constexpr std::array<std::string_view, 4> kHeadlessOptions = {"--keys", "--screenshot",
                                                              "--dump-text", "--dump-cells"};

template <std::size_t n>
bool isOneOf(std::string_view option, const std::array<std::string_view, n>& options) {
  for (std::string_view o : options) {
    if (o == option) return true;
  }
  return false;
}

std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

DisplayKind displayNamed(std::string_view name) {
  for (const DisplayName& d : kDisplayNames) {
    if (d.name == name) return d.kind;
  }
  throw UsageError("unknown display " + quoted(name) +
                   "; choose window, terminal, sixel or headless");
}

// An inline value can be empty, as in --dump-text=, which passes the parser's test for a missing
// value and is caught here.
std::string fileValue(std::string_view option, std::string_view value) {
  if (value.empty()) throw UsageError(std::string(option) + " needs a file name");
  return std::string(value);
}

}  // namespace

DisplayOptions parseDisplayOptions(std::span<const std::string_view> args) {
  DisplayOptions options;
  std::set<std::string_view> seen;
  std::string_view firstHeadlessOption;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view option = args[i];
    std::string_view value;
    // The first "=" splits the argument, so --keys=a=b gives the option --keys and the value a=b.
    const std::size_t equals = option.find('=');
    const bool inlineValue = option.starts_with("--") && equals != std::string_view::npos;
    if (inlineValue) {
      value = option.substr(equals + 1);
      option = option.substr(0, equals);
    }
    const bool takesValue = isOneOf(option, kValueOptions);
    if (!takesValue && option != "--demo") throw UsageError("unknown argument " + quoted(args[i]));
    if (!takesValue && inlineValue) throw UsageError(std::string(option) + " takes no value");
    // The name is kept without its value, so "--keys=a --keys b" counts as a repetition.
    if (!seen.insert(option).second) throw UsageError(std::string(option) + " given twice");
    if (takesValue && !inlineValue) {
      if (i + 1 == args.size()) throw UsageError(std::string(option) + " needs a value");
      // The next argument is taken as it stands, even one that starts with "--", and the increment
      // keeps the loop from reading it again as an option.
      value = args[++i];
    }
    if (isOneOf(option, kHeadlessOptions) && firstHeadlessOption.empty()) {
      firstHeadlessOption = option;
    }

    if (option == "--display") {
      options.display = displayNamed(value);
    } else if (option == "--keys") {
      try {
        options.keys = parseKeyScript(value);
      } catch (const KeyScriptError& e) {
        throw UsageError("--keys: " + std::string(e.what()));
      }
    } else if (option == "--screenshot") {
      if (value == kStandardOutput)
        throw UsageError("--screenshot cannot write to standard output");
      options.dumps.screenshot = fileValue(option, value);
    } else if (option == "--dump-text") {
      options.dumps.text = fileValue(option, value);
    } else if (option == "--dump-cells") {
      options.dumps.cells = fileValue(option, value);
    } else {
      // Only --demo gets here: unknown names were refused above and the five value options have
      // their own branches.
      options.demo = true;
    }
  }

  // With --keys and no --display the headless display is chosen; with --display=sixel the same
  // option is refused.
  if (!firstHeadlessOption.empty()) {
    if (options.display && *options.display != DisplayKind::Headless) {
      throw UsageError(std::string(firstHeadlessOption) + " needs --display=headless");
    }
    options.display = DisplayKind::Headless;
  }
  return options;
}

}  // namespace norvek
