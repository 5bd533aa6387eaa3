/*
 * Turns the display options into one DisplayOptions in two stages. While the command line is
 * parsed, readers registered by addTo check each text by itself, and the values land in the
 * parser's members. Afterwards options() gathers them and applies the rule between options, that a
 * headless option needs or selects the headless display. The value table, the Value enum and
 * givenValues share one order, because the loops pair them by index.
 */
#include "app/cli/display_options.h"

#include <array>
#include <utility>
#include <vector>

#include "app/options/file_extension.h"
#include "app/options/option_readers.h"

namespace norvek {
namespace {

struct DisplayName {
  std::string_view name;
  DisplayKind kind;
};

// Also the source of the choices handed to the option set. The message in readDisplay spells the
// names out by itself, so a new row needs a change there too.
constexpr std::array kDisplayNames = {
    DisplayName{"window", DisplayKind::Window},
    DisplayName{"terminal", DisplayKind::Terminal},
    DisplayName{"sixel", DisplayKind::Sixel},
    DisplayName{"headless", DisplayKind::Headless},
};

DisplayKind readDisplay(std::string_view, const std::string& name) {
  for (const DisplayName& d : kDisplayNames) {
    if (d.name == name) return d.kind;
  }
  throw UsageError("unknown display " + quoted(name) +
                   "; choose window, terminal, sixel or headless");
}

KeyScript readKeys(std::string_view option, const std::string& text) {
  try {
    return parseKeyScript(text);
  } catch (const KeyScriptError& e) {
    // Rethrown as a UsageError so that a bad script is reported as other bad options are, with the
    // option's name in front of the script parser's own message.
    throw UsageError(std::string(option) + ": " + std::string(e.what()));
  }
}

std::string readScreenshot(std::string_view option, const std::string& path) {
  if (path == kStandardOutput)
    throw UsageError(std::string(option) + " cannot write to standard output");
  // Called for its checks alone. It also serves the two dumps that may go to standard output, so
  // that case is refused above.
  readFileName(option, path);
  // Only PNG is written: any other name would hold a PNG under a false name.
  if (!hasExtension(path, ".png"))
    throw UsageError(std::string(option) + " " + path + ": the file name must end in .png");
  return path;
}

struct ValueOption {
  std::string_view name;
  std::string_view typeName;
  std::string_view description;
  bool headless;  // needs the headless display, and chooses it
};

// In the order of the parser's values.
enum Value : std::uint8_t { kDisplay, kKeys, kScreenshot, kText, kCells };
// Indexed by Value: a row moved without its enumerator would give an option the help of another.
constexpr std::array<ValueOption, 5> kValueOptions{{
    {"--display", "NAME", "window, terminal, sixel or headless", false},
    {"--keys", "SCRIPT", "headless: the keys to type, e.g. '5 2{Enter} '", true},
    {"--screenshot", "FILE.png", "headless: a PNG of the screen (also at {Snap})", true},
    {"--dump-text", "FILE|-", "headless: the screen as text; - for stdout", true},
    {"--dump-cells", "FILE|-", "headless: each cell's colour; - for stdout", true},
}};
constexpr std::string_view kDemo = "--demo";

}  // namespace

void DisplayOptionParser::addTo(OptionSet& set) {
  const auto help = [](Value value) {
    const ValueOption& o = kValueOptions[value];
    return OptionHelp{o.name, o.typeName, o.description};
  };
  std::vector<std::string> displays;
  for (const DisplayName& d : kDisplayNames) displays.emplace_back(d.name);
  addValue(set, help(kDisplay), display_, readDisplay, std::move(displays));
  addValue(set, help(kKeys), keys_, readKeys);
  addValue(set, help(kScreenshot), screenshot_, readScreenshot);
  addValue(set, help(kText), text_, readFileName);
  addValue(set, help(kCells), cells_, readFileName);
  // The action captures `this`, so the parser must stay where it is until the command line has
  // been parsed.
  set.options.push_back({std::string(kDemo), "", "a demonstration page instead of the calculator",
                         OptionForm::FlagOnce, [this](const std::string&) { demo_ = true; }});
}

std::array<bool, 5> DisplayOptionParser::givenValues() const {
  // Entry i belongs to row i of kValueOptions. With --keys alone the result is {false, true,
  // false, false, false}.
  return {display_.given(), keys_.given(), screenshot_.given(), text_.given(), cells_.given()};
}

std::optional<std::string> DisplayOptionParser::firstGiven() const {
  const std::array<bool, 5> given = givenValues();
  // Goes by table order, not by the order typed: for "--keys x --display sixel" the answer is
  // --display. The demo flag has no row and comes last.
  for (std::size_t i = 0; i < kValueOptions.size(); ++i) {
    if (given[i]) return std::string(kValueOptions[i].name);
  }
  if (demo_) return std::string(kDemo);
  return std::nullopt;
}

DisplayOptions DisplayOptionParser::options() const {
  DisplayOptions options;
  options.display = display_.optional();
  if (keys_) options.keys = *keys_;
  if (screenshot_) options.dumps.screenshot = *screenshot_;
  if (text_) options.dumps.text = *text_;
  if (cells_) options.dumps.cells = *cells_;
  options.demo = demo_;

  const std::array<bool, 5> given = givenValues();
  for (std::size_t i = 0; i < kValueOptions.size(); ++i) {
    if (!kValueOptions[i].headless || !given[i]) continue;
    // With --display=sixel and --keys this throws, naming --keys. With no display named, the first
    // headless option sets Headless below, and the later ones then pass this test.
    if (options.display && *options.display != DisplayKind::Headless)
      throw UsageError(std::string(kValueOptions[i].name) + " needs --display=headless");
    options.display = DisplayKind::Headless;
  }
  return options;
}

}  // namespace norvek
