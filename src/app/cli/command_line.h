// The program's whole command line, parsed in one place:
//
//   norvek [display options]          the calculator on a display
//   norvek calc [calc options]        the calculation without a screen
//   norvek analyze [analyze options]  what the designed network really does
//   norvek --help | -h | --version    (-h and --help also after a command)
//
// The batch commands are the rows of one table (app/cli/commands.h). A
// usage error is one line on standard error naming what is wrong and where
// the help is, and exit status 2; when the command that was read has its
// --json, it is also a JSON object with `error` on standard output.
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
#include "app/options/sweep_options.h"
#include "app/options/usage_error.h"
#include "app/output/svg_to_png.h"
#include "params/file_system.h"

namespace norvek {

struct BatchCommand;

enum class CommandKind : std::uint8_t { Display, Batch, Help, Version };

// The option records of every batch command; the command's row says which
// one it reads.
struct CommandOptions {
  CalcOptions calc;
  AnalyzeOptions analyze;
  SweepOptions sweep;
  OptimizeOptions optimize;
};

// The flags the parser adds by itself: the help (also -h) in the program
// and every command, the version in the program alone.
extern const OptionSpec kHelpFlag;
extern const OptionSpec kVersionFlag;
inline constexpr std::string_view kHelpShortName = "-h";

struct CommandLine {
  CommandKind kind = CommandKind::Display;
  DisplayOptions display;                 // Display
  const BatchCommand* command = nullptr;  // Batch: its row
  CommandOptions options;                 // Batch: filled in for `command`
  std::string text;                       // Help and Version: what to print
};

// What is wrong with a command line as a parser reads it, beyond what the
// options' own texts say.
enum class CommandLineFault : std::uint8_t {
  MissingValue,    // "--fv" last, with no value after it
  ValueForFlag,    // "--save=yes"
  GivenTwice,      // an option that may be given once, given again
  UnknownOption,   // "--colour"
  StrayArgument,   // a word a command takes no place for
  UnknownCommand,  // a word where a command is due
  ScreenOption,    // an option of the screen with a batch command
  OptionText,      // a text its option cannot use (in the option's own words)
};

// The message of `fault` about `subject` (an option's name or an argument).
std::string commandLineMessage(CommandLineFault fault, std::string_view subject,
                               std::string_view command = {});

// A usage error found while the command line was read, with the batch
// command it was read for (none: the program's own options) and whether
// that command was given its --json.
class CommandLineError : public UsageError {
 public:
  CommandLineError(CommandLineFault fault, const std::string& message, const BatchCommand* command,
                   bool json)
      : UsageError(message), fault_(fault), command_(command), json_(json) {}
  CommandLineFault fault() const { return fault_; }
  const BatchCommand* command() const { return command_; }
  bool json() const { return json_; }

 private:
  CommandLineFault fault_;
  const BatchCommand* command_;
  bool json_;
};

// The command line in `args` (the arguments after the program name).
// Throws CommandLineError when it cannot be used.
CommandLine parseCommandLine(std::span<const std::string_view> args);

// Runs what needs no display: prints the help or the version, reports a
// usage error, or runs a batch command with `fileSystem` (and `svgToPng` for
// PNG plots, none where the build has no renderer), and returns the exit
// status. For a display command line it returns nothing and sets `display`.
// `errIsTerminal` says whether `err` is a terminal (for a progress bar).
std::optional<int> runWithoutDisplay(std::span<const std::string_view> args, FileSystem& fileSystem,
                                     std::ostream& out, std::ostream& err, DisplayOptions& display,
                                     SvgToPng svgToPng, bool errIsTerminal = false);

}  // namespace norvek
