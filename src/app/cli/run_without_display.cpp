/*
 * Carries a command line as far as it goes without a screen. It is parsed first; help, version and
 * batch commands then end in an exit status, while a display run returns nothing and hands its
 * options to the caller. Usage errors and the failures runBatch catches become a message and a
 * status instead of leaving as exceptions. Each path that yields a status passes through
 * checkedOutput last, so output that could not be written turns even a success into a failure.
 */
#include <new>
#include <ostream>
#include <system_error>

#include "app/cli/command_line.h"
#include "app/cli/commands.h"
#include "app/options/option_readers.h"
#include "app/output/json_writer.h"
#include "params/output_stream.h"
#include "params/system_error_text.h"

namespace norvek {
namespace {

// "calc and analyze"
std::string commandNames() {
  const std::span<const BatchCommand> commands = batchCommands();
  std::string names;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    // The last name gets " and ", the ones between a comma: four commands read "calc, analyze,
    // sweep and optimize".
    if (i > 0) names += i + 1 == commands.size() ? " and " : ", ";
    names += commands[i].name;
  }
  return names;
}

// The help named is that of the command the error was read for; with its
// --json the error is also a JSON object on standard output.
int reportUsageError(const UsageError& error, const BatchCommand* command, bool json,
                     std::ostream& out, std::ostream& err) {
  // Without a command the hint is "norvek --help"; for calc it is "norvek calc --help".
  err << "norvek: " << error.what() << '\n'
      << "Run \"norvek " << (command ? std::string(command->name) + " " : "")
      << "--help\" for the usage.\n";
  if (command && json) {
    JsonWriter writer;
    writer.beginObject()
        .key("error")
        .beginObject()
        .key("message")
        .string(error.what())
        .key("usage")
        .boolean(true)
        .endObject()
        .endObject();
    out << writer.text() << '\n';
  }
  return kExitUsage;
}

// Every byte a command printed went out, or the run fails, however it
// ended: a script must not take a cut output for a whole one.
int checkedOutput(int status, std::ostream& out, std::ostream& err) {
  // Zero means everything went out; otherwise this is a system error number. A failed flush
  // replaces the status whatever it was, a usage error's included.
  const int error = flushOutput(out);
  if (error == 0) return status;
  err << "norvek: cannot write the output: " << systemErrorText(error) << '\n';
  return kExitRunTimeError;
}

// Relies on line.command being set, and so is called for the Batch kind alone. Exceptions other
// than those caught here pass on to the caller.
int runBatch(const CommandLine& line, const CommandContext& context) {
  try {
    return line.command->run(line.options, context);
  } catch (const UsageError& error) {
    // The options are already parsed here, so the command can be asked for its JSON flag. An error
    // during parsing has no finished record to ask, and carries the command and the flag itself.
    return reportUsageError(error, line.command, line.command->json(line.options), context.out,
                            context.err);
  } catch (const OutputStreamError&) {
    return kExitRunTimeError;  // worded by checkedOutput
  } catch (const std::bad_alloc&) {
    // The command's files are removed by now, unwound on the way here.
    context.err << "norvek: out of memory\n";
    return kExitRunTimeError;
  } catch (const std::system_error& error) {  // from std::thread: the worker threads
    context.err << "norvek: a thread could not be started: "
                << systemErrorText(error.code().value()) << '\n';
    return kExitRunTimeError;
  }
}

}  // namespace

std::string commandLineMessage(CommandLineFault fault, std::string_view subject,
                               std::string_view command) {
  switch (fault) {
    case CommandLineFault::MissingValue:
      return std::string(subject) + " needs a value";
    case CommandLineFault::ValueForFlag:
      return std::string(subject) + " takes no value";
    case CommandLineFault::GivenTwice:
      return std::string(subject) + " may be given only once";
    case CommandLineFault::UnknownOption:
      return "unknown option " + std::string(subject);
    case CommandLineFault::StrayArgument:
      return "unexpected argument " + quoted(subject);
    case CommandLineFault::UnknownCommand:
      return "unknown command " + quoted(subject) + "; the commands are " + commandNames();
    case CommandLineFault::ScreenOption:
      // The only message that uses `command`; for the other faults it has no effect.
      return std::string(subject) + " is an option of the screen, not of " + std::string(command);
    case CommandLineFault::OptionText:
      // The subject is already the whole message here and is returned unchanged below.
      break;
  }
  return std::string(subject);
}

// `display` is written only when nothing is returned; with a status it keeps what the caller put
// there.
std::optional<int> runWithoutDisplay(std::span<const std::string_view> args, FileSystem& fileSystem,
                                     std::ostream& out, std::ostream& err, DisplayOptions& display,
                                     SvgToPng svgToPng, bool errIsTerminal) {
  CommandLine line;
  try {
    line = parseCommandLine(args);
  } catch (const CommandLineError& error) {
    return checkedOutput(reportUsageError(error, error.command(), error.json(), out, err), out,
                         err);
  }
  switch (line.kind) {
    case CommandKind::Help:
    case CommandKind::Version:
      out << line.text;
      return checkedOutput(kExitNormal, out, err);
    case CommandKind::Batch:
      // runBatch has returned before checkedOutput starts, so the flush also covers what was
      // printed before an exception and the JSON of a usage error.
      return checkedOutput(runBatch(line, {fileSystem, out, err, svgToPng, errIsTerminal}), out,
                           err);
    case CommandKind::Display:
      display = std::move(line.display);
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace norvek
