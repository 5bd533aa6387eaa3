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

constexpr std::array kDisplayNames = {
    DisplayName{"window", DisplayKind::Window},
    DisplayName{"terminal", DisplayKind::Terminal},
    DisplayName{"sixel", DisplayKind::Sixel},
    DisplayName{"headless", DisplayKind::Headless},
};

DisplayKind displayNamed(std::string_view name) {
  for (const DisplayName& d : kDisplayNames) {
    if (d.name == name) return d.kind;
  }
  throw UsageError("unknown display " + quoted(name) +
                   "; choose window, terminal, sixel or headless");
}

std::string fileValue(std::string_view option, const std::string& value) {
  if (value.empty()) throw UsageError(std::string(option) + " needs a file name");
  return value;
}

struct ValueOption {
  std::string_view name;
  std::string_view typeName;
  std::string_view description;
  bool headless;  // needs the headless display, and chooses it
};

// In the order of the parser's values.
enum Value : std::uint8_t { kDisplay, kKeys, kScreenshot, kText, kCells };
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
  for (std::size_t i = 0; i < kValueOptions.size(); ++i) {
    const ValueOption& option = kValueOptions[i];
    std::vector<std::string> choices;
    if (i == kDisplay) {
      for (const DisplayName& d : kDisplayNames) choices.emplace_back(d.name);
    }
    set.options.push_back({std::string(option.name), std::string(option.typeName),
                           std::string(option.description), OptionForm::Value,
                           [this, i](const std::string& text) { values_[i] = text; },
                           std::move(choices)});
  }
  set.options.push_back({std::string(kDemo), "", "a demonstration page instead of the calculator",
                         OptionForm::FlagOnce, [this](const std::string&) { demo_ = true; }});
}

std::optional<std::string> DisplayOptionParser::firstGiven() const {
  for (std::size_t i = 0; i < kValueOptions.size(); ++i) {
    if (values_[i]) return std::string(kValueOptions[i].name);
  }
  if (demo_) return std::string(kDemo);
  return std::nullopt;
}

DisplayOptions DisplayOptionParser::options() const {
  DisplayOptions options;
  if (values_[kDisplay]) options.display = displayNamed(*values_[kDisplay]);
  if (const std::optional<std::string>& keys = values_[kKeys]) {
    try {
      options.keys = parseKeyScript(*keys);
    } catch (const KeyScriptError& e) {
      throw UsageError("--keys: " + std::string(e.what()));
    }
  }
  if (const std::optional<std::string>& screenshot = values_[kScreenshot]) {
    if (*screenshot == kStandardOutput)
      throw UsageError("--screenshot cannot write to standard output");
    options.dumps.screenshot = fileValue("--screenshot", *screenshot);
    // Only PNG is written: any other name would hold a PNG under a false name.
    if (!hasExtension(*screenshot, ".png"))
      throw UsageError("--screenshot " + *screenshot + ": the file name must end in .png");
  }
  if (values_[kText]) options.dumps.text = fileValue("--dump-text", *values_[kText]);
  if (values_[kCells]) options.dumps.cells = fileValue("--dump-cells", *values_[kCells]);
  options.demo = demo_;

  for (std::size_t i = 0; i < kValueOptions.size(); ++i) {
    if (!kValueOptions[i].headless || !values_[i]) continue;
    if (options.display && *options.display != DisplayKind::Headless)
      throw UsageError(std::string(kValueOptions[i].name) + " needs --display=headless");
    options.display = DisplayKind::Headless;
  }
  return options;
}

}  // namespace norvek
