// The command-line options that choose the display and, for the headless
// display, the keys it types and the files it writes:
//
//   --display=window|terminal|sixel|headless
//   --keys SCRIPT        the keys to type (notation in platform/key_script.h)
//   --screenshot FILE    PNG of the final page (and of each {Snap})
//   --dump-text FILE     the text grid read back, UTF-8; "-" for stdout
//   --dump-cells FILE    the colour of each cell; "-" for stdout
//   --demo               a demonstration page instead of the calculator
//
// A value follows its option as the next argument or after "=". --keys and
// the three dumps need the headless display and choose it when no display
// is named.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>

#include "console/key_script.h"
#include "platform/snapshot_files.h"

namespace norvek {

enum class DisplayKind : std::uint8_t { Window, Terminal, Sixel, Headless };

struct DisplayOptions {
  std::optional<DisplayKind> display;  // none named: the caller picks one
  KeyScript keys;
  DumpTargets dumps;
  bool demo = false;
};

// A command line that cannot be used; the caller prints the message and
// kDisplayUsage and exits with status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kDisplayUsage =
    "usage: norvek [--display=window|terminal|sixel|headless] [--demo]\n"
    "              [--keys SCRIPT] [--screenshot FILE.png] [--dump-text FILE|-]\n"
    "              [--dump-cells FILE|-]\n";

// The options in `args` (the arguments after the program name). Throws
// UsageError for an unknown or repeated option, a missing or bad value, a
// key script that cannot be read, and headless options with another display.
DisplayOptions parseDisplayOptions(std::span<const std::string_view> args);

}  // namespace norvek
