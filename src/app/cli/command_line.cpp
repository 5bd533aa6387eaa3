// The command line is read here, over the option tables, by a parser of
// the program's own. CLI11 read it before, but its rules were not the
// program's: it took an option's value for an option when it started with
// a dash, read a flag's value as a truth, passed "--" on and worded its
// errors in its own terms, so the arguments were re-read and its errors
// re-classified around it. The tables already give every option's name and
// form, which is all a parse needs: one loop reads the arguments, and the
// faults are ranked and worded in one place.
#include "app/cli/command_line.h"

#include <algorithm>
#include <vector>

#include "app/cli/commands.h"
#include "app/cli/help_text.h"

namespace norvek {
namespace {

constexpr std::string_view kProgramHelp =
    "Norvek calculates the passive third-order loop filter of a charge-pump PLL.";

// Broken by hand: the help prints a footer as it is.
constexpr std::string_view kDisplayNotes =
    "Displays: window (a desktop window), terminal (this terminal, at least 80x30),\n"
    "sixel (this terminal, the page as a sixel image), headless (no display: types\n"
    "the --keys script and writes the dumps).\n"
    "Without --display: the window when a graphical desktop is there, else the\n"
    "terminal. The inputs are kept in norvek1.dat in the working directory.\n"
    "Keys: 1-9, v r n k i b p a h e enter values; space computes; cursor left/right\n"
    "move the phase margin; F1 help; F2 the loop analysis; F7 saves and leaves.";

bool isFlag(OptionForm form) {
  return form == OptionForm::Flag || form == OptionForm::FlagOnce;
}

bool givenOnce(OptionForm form) {
  return form == OptionForm::Value || form == OptionForm::FlagOnce;
}

// The items of a list's text, split at its commas: empty items are left
// out, as in "classic,,gamma"; a text without a comma is one item, which
// its option may refuse, even when empty.
std::vector<std::string> listItems(std::string_view text) {
  if (text.find(',') == std::string_view::npos) return {std::string(text)};
  std::vector<std::string> items;
  while (!text.empty()) {
    const std::size_t comma = std::min(text.find(','), text.size());
    if (comma > 0) items.emplace_back(text.substr(0, comma));
    text.remove_prefix(std::min(comma + 1, text.size()));
  }
  return items;
}

// Whether a list's values stop at `arg`: "--", or a dash and a name ("-x",
// "--x"). A negative number, a lone "-" and "---x" are values.
bool endsList(std::string_view arg) {
  if (arg == "--") return true;
  if (arg.size() < 2 || arg[0] != '-') return false;
  if (arg[1] == '-') return arg.size() > 2 && arg[2] != '-';
  return arg[1] < '0' || arg[1] > '9';
}

struct Fault {
  CommandLineFault fault;
  std::string subject;
};

// An option of a scope, and how it was given.
struct Given {
  const OptionSpec* option = nullptr;
  int count = 0;
  bool noItems = false;  // a list given as commas alone
};

// The program itself (no command) or a batch command, with its options.
// A command's set is made only when the line needs it (its name is read,
// or an option is looked for everywhere): making every set is most of a
// short run's start.
struct Scope {
  const BatchCommand* command = nullptr;
  OptionSet set;
  std::vector<Given> given;
  std::optional<Fault> extra;  // the first argument it has no place for
  bool made = false;

  Given* find(std::string_view name) {
    const auto found =
        std::ranges::find(given, name, [](const Given& g) { return g.option->name; });
    return found == given.end() ? nullptr : &*found;
  }

  void bind() {
    for (const OptionSpec& option : set.options) given.push_back({&option});
  }

  // An option that may be given once given again, or a list with nothing
  // in it, in the order of the set.
  std::optional<Fault> countFault() const {
    for (const Given& g : given) {
      if (givenOnce(g.option->form) && g.count > 1)
        return Fault{CommandLineFault::GivenTwice, g.option->name};
      if (g.noItems) return Fault{CommandLineFault::MissingValue, g.option->name};
    }
    return std::nullopt;
  }

  // A flag's value is taken once, however often it was given.
  void takeFlags() const {
    for (const Given& g : given)
      if (isFlag(g.option->form) && g.count > 0) g.option->take({});
  }
};

void take(Given& given, const std::string& value) {
  ++given.count;
  if (given.option->form != OptionForm::List) {
    given.option->take(value);
    return;
  }
  const std::vector<std::string> items = listItems(value);
  given.noItems = given.noItems || items.empty();
  for (const std::string& item : items) given.option->take(item);
}

// The whole line read, before any fault is judged.
struct Reading {
  explicit Reading(CommandOptions& records) : options(records) {}

  CommandOptions& options;          // what the commands' sets read into
  std::vector<Scope> scopes;        // the program's first, then the commands'
  Scope* command = nullptr;         // the one named on the line
  std::optional<Fault> shapeFault;  // the first of the line's own shape
  bool help = false;
  bool version = false;

  Scope& top() { return scopes.front(); }
  Scope& current() { return command != nullptr ? *command : top(); }

  void fault(CommandLineFault kind, std::string_view subject) {
    if (!shapeFault) shapeFault = Fault{kind, std::string(subject)};
  }

  void make(Scope& scope) {
    if (scope.made) return;
    scope.set = scope.command->options(options);
    scope.bind();
    scope.made = true;
  }

  // An option's form, from any scope that has it: a name has one form
  // wherever it is, so an option given where it is unknown still takes
  // its value with it. The sets made so far are looked in first.
  const OptionSpec* anywhere(std::string_view name) {
    for (Scope& scope : scopes)
      if (const Given* g = scope.find(name)) return g->option;
    for (Scope& scope : scopes) {
      if (scope.made) continue;
      make(scope);
      if (const Given* g = scope.find(name)) return g->option;
    }
    return nullptr;
  }

  void stray(std::string_view arg) {
    Scope& scope = current();
    if (scope.extra) return;
    CommandLineFault kind = CommandLineFault::StrayArgument;
    if (arg.starts_with('-'))
      kind = CommandLineFault::UnknownOption;
    else if (command == nullptr)
      kind = CommandLineFault::UnknownCommand;
    scope.extra = Fault{kind, std::string(arg)};
  }

  void read(std::span<const std::string_view> args);
  // Reads the option in `args[i]`, and its value after it; returns the
  // index of the last argument it used.
  std::size_t readOption(std::span<const std::string_view> args, std::size_t i,
                         std::string_view arg);
};

std::size_t Reading::readOption(std::span<const std::string_view> args, std::size_t i,
                                std::string_view arg) {
  const std::size_t equals = arg.find('=');
  const std::string_view name = arg.substr(0, equals);
  const bool hasValue = equals != std::string_view::npos;
  const std::string_view text = hasValue ? arg.substr(equals + 1) : std::string_view{};
  // The parser's own flags are flags wherever they stand; --version is
  // known only before a command.
  const bool parserFlag = name == kHelpFlag.name || name == kVersionFlag.name;
  const OptionSpec* form = parserFlag ? &kHelpFlag : anywhere(name);
  if (form != nullptr && isFlag(form->form) && !text.empty()) {
    fault(CommandLineFault::ValueForFlag, name);
    return i;
  }
  std::optional<std::string> value;
  if (form != nullptr && !isFlag(form->form)) {
    if (hasValue) {
      value = std::string(text);
    } else if (i + 1 < args.size()) {
      value = std::string(args[++i]);
    } else {
      fault(CommandLineFault::MissingValue, name);
      return i;
    }
  }
  if (name == kHelpFlag.name) {
    help = true;
  } else if (name == kVersionFlag.name && command == nullptr) {
    version = true;
  } else if (Given* given = current().find(name)) {
    if (!value) {
      ++given->count;
      return i;
    }
    take(*given, *value);
    // A list takes the arguments after its value too, as in
    // "--require PM>=40 lock<=650u".
    while (given->option->form == OptionForm::List && i + 1 < args.size() && !endsList(args[i + 1]))
      take(*given, std::string(args[++i]));
  } else {
    stray(arg);
  }
  return i;
}

void Reading::read(std::span<const std::string_view> args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // "-hX..." is -h and then "-X...", so "-h-n" holds --n.
    std::string unpacked;
    while (arg.starts_with(kHelpShortName)) {
      help = true;
      if (arg.size() == kHelpShortName.size()) break;
      unpacked = "-" + std::string(arg.substr(kHelpShortName.size()));
      arg = unpacked;
    }
    if (arg == kHelpShortName) continue;
    if (arg == "--") {
      // No command takes arguments, which is all that "--" would start.
      fault(CommandLineFault::StrayArgument, arg);
      return;
    }
    if (arg.starts_with("--")) {
      i = readOption(args, i, arg);
      continue;
    }
    const auto named = std::ranges::find_if(
        scopes, [&](const Scope& s) { return s.command != nullptr && s.command->name == arg; });
    if (command == nullptr && named != scopes.end() && !arg.starts_with('-')) {
      command = &*named;
      make(*command);
    } else {
      stray(arg);
    }
  }
}

}  // namespace

const OptionSpec kHelpFlag{"--help", "", "print the help and exit", OptionForm::FlagOnce, {}};
const OptionSpec kVersionFlag{
    "--version", "", "print the version and exit", OptionForm::FlagOnce, {}};

CommandLine parseCommandLine(std::span<const std::string_view> args) {
  CommandLine line;
  DisplayOptionParser display;
  Reading reading(line.options);
  reading.scopes.reserve(1 + batchCommands().size());  // the command points into it
  Scope& program = reading.scopes.emplace_back();
  display.addTo(program.set);
  program.set.footer = std::string(kDisplayNotes);
  program.bind();
  program.made = true;
  for (const BatchCommand& row : batchCommands()) reading.scopes.emplace_back().command = &row;

  reading.read(args);
  for (const Scope& scope : reading.scopes) scope.takeFlags();

  // Every fault names the help of the command the line was read for.
  const BatchCommand* command = reading.command ? reading.command->command : nullptr;
  const auto failure = [&](const Fault& fault) {
    return CommandLineError(
        fault.fault, commandLineMessage(fault.fault, fault.subject, command ? command->name : ""),
        command, command != nullptr && command->json(line.options));
  };
  if (reading.shapeFault) throw failure(*reading.shapeFault);
  for (const Scope* scope : {&reading.top(), reading.command}) {
    if (scope == nullptr) continue;
    if (const std::optional<Fault> fault = scope->countFault()) throw failure(*fault);
  }
  if (reading.version)
    return {CommandKind::Version, {}, nullptr, {}, "norvek " NORVEK_VERSION "\n"};
  if (reading.help) {
    static constexpr std::array<const OptionSpec*, 2> kProgramFlags = {&kHelpFlag, &kVersionFlag};
    static constexpr std::array<const OptionSpec*, 1> kCommandFlags = {&kHelpFlag};
    const std::string usage = command ? "norvek " + std::string(command->name) : "norvek";
    HelpPage page{command ? command->summary : kProgramHelp, usage, &reading.current().set,
                  kProgramFlags, batchCommands()};
    if (command != nullptr) {
      page.ownFlags = kCommandFlags;
      page.commands = {};
    }
    return {CommandKind::Help, {}, nullptr, {}, helpText(page)};
  }
  for (const Scope* scope : {&reading.top(), reading.command}) {
    if (scope != nullptr && scope->extra) throw failure(*scope->extra);
  }
  if (command != nullptr) {
    if (const std::optional<std::string> option = display.firstGiven())
      throw failure({CommandLineFault::ScreenOption, *option});
    line.kind = CommandKind::Batch;
    line.command = command;
    return line;
  }
  try {
    line.display = display.options();
  } catch (const UsageError& error) {
    throw CommandLineError(CommandLineFault::OptionText, error.what(), nullptr, false);
  }
  return line;
}

}  // namespace norvek
