#include "app/cli/display_options.h"

#include <CLI/CLI.hpp>
#include <array>

#include "app/options/file_extension.h"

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

std::string fileValue(std::string_view option, const std::string& value) {
  if (value.empty()) throw UsageError(std::string(option) + " needs a file name");
  return value;
}

CLI::Option* addOnce(CLI::App& command, const std::string& name, std::string& value,
                     const std::string& typeName, const std::string& description) {
  return command.add_option(name, value, description)
      ->type_name(typeName)
      ->multi_option_policy(CLI::MultiOptionPolicy::Throw);
}

}  // namespace

void DisplayOptionParser::addTo(CLI::App& command) {
  displayOption_ =
      addOnce(command, "--display", display_, "NAME", "window, terminal, sixel or headless");
  keysOption_ =
      addOnce(command, "--keys", keys_, "SCRIPT", "headless: the keys to type, e.g. '5 2{Enter} '");
  screenshotOption_ = addOnce(command, "--screenshot", screenshot_, "FILE.png",
                              "headless: a PNG of the screen (also at {Snap})");
  textOption_ = addOnce(command, "--dump-text", text_, "FILE|-",
                        "headless: the screen as text; - for stdout");
  cellsOption_ = addOnce(command, "--dump-cells", cells_, "FILE|-",
                         "headless: each cell's colour; - for stdout");
  demoOption_ = command.add_flag("--demo", demo_, "a demonstration page instead of the calculator")
                    ->disable_flag_override()
                    ->multi_option_policy(CLI::MultiOptionPolicy::Throw);
}

bool DisplayOptionParser::given(const CLI::Option* option) const {
  return option != nullptr && option->count() > 0;
}

std::optional<std::string> DisplayOptionParser::firstGiven() const {
  for (const CLI::Option* option :
       {displayOption_, keysOption_, screenshotOption_, textOption_, cellsOption_, demoOption_}) {
    if (given(option)) return option->get_name();
  }
  return std::nullopt;
}

DisplayOptions DisplayOptionParser::options() const {
  DisplayOptions options;
  if (given(displayOption_)) options.display = displayNamed(display_);
  if (given(keysOption_)) {
    try {
      options.keys = parseKeyScript(keys_);
    } catch (const KeyScriptError& e) {
      throw UsageError("--keys: " + std::string(e.what()));
    }
  }
  if (given(screenshotOption_)) {
    if (screenshot_ == kStandardOutput)
      throw UsageError("--screenshot cannot write to standard output");
    options.dumps.screenshot = fileValue("--screenshot", screenshot_);
    // Only PNG is written: any other name would hold a PNG under a false name.
    if (!hasExtension(screenshot_, ".png"))
      throw UsageError("--screenshot " + screenshot_ + ": the file name must end in .png");
  }
  if (given(textOption_)) options.dumps.text = fileValue("--dump-text", text_);
  if (given(cellsOption_)) options.dumps.cells = fileValue("--dump-cells", cells_);
  options.demo = demo_;

  for (const CLI::Option* headless : {keysOption_, screenshotOption_, textOption_, cellsOption_}) {
    if (!given(headless)) continue;
    if (options.display && *options.display != DisplayKind::Headless)
      throw UsageError(headless->get_name() + " needs --display=headless");
    options.display = DisplayKind::Headless;
  }
  return options;
}

}  // namespace norvek
