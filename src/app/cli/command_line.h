// The program's whole command line, parsed in one place:
//
//   norvek [display options]          the calculator on a display
//   norvek calc [calc options]        the calculation without a screen
//   norvek analyze [analyze options]  what the designed network really does
//   norvek --help | -h | --version    (-h and --help also after calc and analyze)
//
// A usage error is one line on standard error naming what is wrong and
// where the help is, and exit status 2; with calc --json or analyze --json
// it is also a JSON object with `error` on standard output.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/cli/display_options.h"
#include "app/commands/calc_command.h"
#include "app/options/analyze_options.h"
#include "app/output/svg_to_png.h"
#include "params/file_system.h"

namespace norvek {

enum class CommandKind : std::uint8_t { Display, Calc, Analyze, Help, Version };

struct CommandLine {
  CommandKind kind = CommandKind::Display;
  DisplayOptions display;  // Display
  CalcOptions calc;        // Calc
  AnalyzeOptions analyze;  // Analyze
  std::string text;        // Help and Version: what to print
};

// The command line in `args` (the arguments after the program name). Throws
// UsageError when it cannot be used.
CommandLine parseCommandLine(std::span<const std::string_view> args);

// Runs what needs no display: prints the help or the version, reports a
// usage error, or runs calc or analyze with `fileSystem` (and `svgToPng` for
// PNG plots, none where the build has no renderer), and returns the exit
// status. For a display command line it returns nothing and sets `display`.
std::optional<int> runWithoutDisplay(std::span<const std::string_view> args, FileSystem& fileSystem,
                                     std::ostream& out, std::ostream& err, DisplayOptions& display,
                                     SvgToPng svgToPng);

}  // namespace norvek
