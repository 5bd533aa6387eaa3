// The command-line options that choose the display and, for the headless
// display, the keys it types and the files it writes:
//
//   --display=window|terminal|sixel|headless
//   --keys SCRIPT        the keys to type (notation in console/key_script.h)
//   --screenshot FILE    PNG of the final page (and of each {Snap})
//   --dump-text FILE     the text grid read back, UTF-8; "-" for stdout
//   --dump-cells FILE    the colour of each cell; "-" for stdout
//   --demo               a demonstration page instead of the calculator
//
// Each may be given once. --keys and the three dumps need the headless
// display and choose it when no display is named.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/options/option_set.h"
#include "app/options/option_value.h"
#include "app/options/usage_error.h"
#include "platform/snapshot_files.h"
#include "text/key_script.h"

namespace norvek {

enum class DisplayKind : std::uint8_t { Window, Terminal, Sixel, Headless };

struct DisplayOptions {
  std::optional<DisplayKind> display;  // none named: the caller picks one
  KeyScript keys;
  DumpTargets dumps;
  bool demo = false;
};

// The display options on a command line: added to the program's option
// set, read once it has been parsed.
class DisplayOptionParser {
 public:
  void addTo(OptionSet& set);

  // The first display option given, or nothing.
  std::optional<std::string> firstGiven() const;

  // The options given. Throws UsageError for an unknown display, an empty
  // file name, standard output for the screenshot, a key script that
  // cannot be read, and headless options with another display.
  DisplayOptions options() const;

 private:
  // Whether each value option was given, in the order of the help.
  std::array<bool, 5> givenValues() const;

  OptionValue<DisplayKind> display_;
  OptionValue<KeyScript> keys_;
  OptionValue<std::string> screenshot_;
  OptionValue<std::string> text_;
  OptionValue<std::string> cells_;
  bool demo_ = false;
};

}  // namespace norvek
