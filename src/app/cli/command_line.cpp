#include "app/cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <ostream>
#include <vector>

#include "app/commands/analyze_command.h"
#include "app/output/json_writer.h"

namespace norvek {
namespace {

constexpr std::string_view kProgramHelp =
    "Norvek calculates the passive third-order loop filter of a charge-pump PLL.";

// Broken by hand: CLI11 prints a footer as it is.
constexpr std::string_view kDisplayNotes =
    "Displays: window (a desktop window), terminal (this terminal, at least 80x30),\n"
    "sixel (this terminal, the page as a sixel image), headless (no display: types\n"
    "the --keys script and writes the dumps).\n"
    "Without --display: the window when a graphical desktop is there, else the\n"
    "terminal. The inputs are kept in norvek1.dat in the working directory.\n"
    "Keys: 1-9, v r n k i b p a h e enter values; space computes; cursor left/right\n"
    "move the phase margin; F1 help; F7 saves and leaves.";

// The batch commands, whose usage errors name their own help.
constexpr std::array<std::string_view, 2> kBatchCommands = {"calc", "analyze"};

// CLI11 reads "--name=" as the option without its value and then takes the
// next argument as the value. For the entry an empty text is a value (it
// reads as 0) and for --keys an empty script, as before CLI11 parsed the
// line: such an argument is handed over as "--name" and "". An argument
// that is the value of the option before it is left as it is.
std::vector<std::string> withEmptyValuesSplit(std::span<const std::string_view> args,
                                              const CLI::App& program) {
  const auto takesValue = [&](std::string_view option) {
    const auto matches = [&](const CLI::Option* o) {
      return o->check_lname(std::string(option.substr(2))) && o->get_items_expected_max() > 0;
    };
    if (std::ranges::any_of(program.get_options(), matches)) return true;
    for (const CLI::App* command : program.get_subcommands({}))
      if (std::ranges::any_of(command->get_options(), matches)) return true;
    return false;
  };
  std::vector<std::string> split;
  bool valueNext = false;
  for (const std::string_view arg : args) {
    const bool isOption = !valueNext && arg.starts_with("--");
    valueNext = false;
    if (isOption && arg.ends_with('=') && takesValue(arg.substr(0, arg.size() - 1))) {
      split.emplace_back(arg.substr(0, arg.size() - 1));
      split.emplace_back();
      continue;
    }
    split.emplace_back(arg);
    valueNext = isOption && arg.find('=') == std::string_view::npos && takesValue(arg);
  }
  return split;
}

// What is left over after a parse: an unknown option or a stray argument.
void refuseExtras(const CLI::App& command) {
  const std::vector<std::string> extras = command.remaining();
  if (extras.empty()) return;
  const std::string& first = extras.front();
  if (first.starts_with("-")) throw UsageError("unknown option " + first);
  throw UsageError("unexpected argument \"" + first + "\"");
}

// The help named is that of the batch command asked for; with its --json
// the error is also a JSON object on standard output.
int reportUsageError(const UsageError& error, std::span<const std::string_view> args,
                     std::ostream& out, std::ostream& err) {
  const auto command = std::ranges::find_first_of(args, kBatchCommands);
  const bool inCommand = command != args.end();
  err << "norvek: " << error.what() << '\n'
      << "Run \"norvek " << (inCommand ? std::string(*command) + " " : "")
      << "--help\" for the usage.\n";
  if (inCommand && std::ranges::find(command + 1, args.end(), "--json") != args.end()) {
    JsonWriter json;
    json.beginObject()
        .key("error")
        .beginObject()
        .key("message")
        .string(error.what())
        .key("usage")
        .boolean(true)
        .endObject()
        .endObject();
    out << json.text() << '\n';
  }
  return kExitUsage;
}

}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> args) {
  CommandLine line;
  CLI::App program(std::string(kProgramHelp), "norvek");
  program.set_version_flag("--version", "norvek " NORVEK_VERSION, "print the version and exit");
  program.footer(std::string(kDisplayNotes));
  program.allow_extras();
  DisplayOptionParser display;
  display.addTo(program);
  CLI::App& calc = addCalcCommand(program, line.calc);
  calc.allow_extras();
  CLI::App& analyze = addAnalyzeCommand(program, line.analyze);
  analyze.allow_extras();

  std::vector<std::string> reversed = withEmptyValuesSplit(args, program);
  std::ranges::reverse(reversed);  // CLI11 takes the arguments from the back
  try {
    program.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    return {CommandKind::Help, {}, {}, {}, program.help()};
  } catch (const CLI::CallForVersion&) {
    return {CommandKind::Version, {}, {}, {}, "norvek " NORVEK_VERSION "\n"};
  } catch (const CLI::ParseError& error) {
    throw UsageError(error.what());
  }
  refuseExtras(program);
  for (const auto& [command, kind] :
       {std::pair{&calc, CommandKind::Calc}, std::pair{&analyze, CommandKind::Analyze}}) {
    if (!command->parsed()) continue;
    refuseExtras(*command);
    if (const std::optional<std::string> option = display.firstGiven())
      throw UsageError(*option + " is an option of the screen, not of " + command->get_name());
    line.kind = kind;
    return line;
  }
  line.display = display.options();
  return line;
}

std::optional<int> runWithoutDisplay(std::span<const std::string_view> args, FileSystem& fileSystem,
                                     std::ostream& out, std::ostream& err, DisplayOptions& display,
                                     SvgToPng svgToPng) {
  try {
    CommandLine line = parseCommandLine(args);
    switch (line.kind) {
      case CommandKind::Help:
      case CommandKind::Version:
        out << line.text;
        return 0;
      case CommandKind::Calc:
        return runCalcCommand(line.calc, fileSystem, out, err);
      case CommandKind::Analyze:
        return runAnalyzeCommand(line.analyze, fileSystem, out, err, svgToPng);
      case CommandKind::Display:
        display = std::move(line.display);
        return std::nullopt;
    }
  } catch (const UsageError& error) {
    return reportUsageError(error, args, out, err);
  }
  return std::nullopt;
}

}  // namespace norvek
