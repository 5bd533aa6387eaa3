// The only part of the program that sees CLI11: the option sets of the
// program and of each batch command are registered on its parser here.
#include "app/cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <deque>
#include <vector>

#include "app/cli/commands.h"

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
    "move the phase margin; F1 help; F2 the loop analysis; F7 saves and leaves.";

// An option as registered, and how often it was given.
struct Bound {
  const OptionSpec* entry = nullptr;
  CLI::Option* option = nullptr;
  int given = 0;
  bool noItems = false;    // a list given as commas alone
  bool flagValue = false;  // a flag given a value
};

// The program itself (no row) or a batch command, with its options. Kept
// in a deque: the parser's callbacks point at the elements.
struct Scope {
  CLI::App* app = nullptr;
  const BatchCommand* row = nullptr;
  OptionSet set;
  std::deque<Bound> options;
};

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

bool isFlag(OptionForm form) {
  return form == OptionForm::Flag || form == OptionForm::FlagOnce;
}

bool givenOnce(OptionForm form) {
  return form == OptionForm::Value || form == OptionForm::FlagOnce;
}

// Every value goes to the set as soon as it is read, so that the value
// options keep their order; no option is refused by CLI11 for being given
// again (that is checked here, in the user's words).
void bind(Scope& scope) {
  for (const OptionSpec& entry : scope.set.options) {
    Bound* bound = &scope.options.emplace_back();
    bound->entry = &entry;
    const std::string& name = entry.name;
    const std::string& description = entry.description;
    if (isFlag(entry.form)) {
      bound->option = scope.app->add_flag(name, description);
    } else if (entry.form == OptionForm::List) {
      bound->option = scope.app->add_option_function<std::vector<std::string>>(
          name,
          [bound](const std::vector<std::string>& values) {
            ++bound->given;
            for (const std::string& value : values) {
              const std::vector<std::string> items = listItems(value);
              bound->noItems = bound->noItems || items.empty();
              for (const std::string& item : items) bound->entry->take(item);
            }
          },
          description);
    } else {
      bound->option = scope.app
                          ->add_option_function<std::string>(
                              name,
                              [bound](const std::string& value) {
                                ++bound->given;
                                bound->entry->take(value);
                              },
                              description)
                          ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
    if (!isFlag(entry.form)) bound->option->type_name(entry.typeName)->trigger_on_parse();
  }
  if (!scope.set.footer.empty()) scope.app->footer(scope.set.footer);
}

// Flags are counted once the parse is over. A flag given a value that the
// shaping did not see ("--keys --save=yes" in calc) is refused here:
// CLI11 keeps "true" for a flag given as it is.
void takeFlags(Scope& scope) {
  for (Bound& bound : scope.options) {
    if (!isFlag(bound.entry->form)) continue;
    bound.given = static_cast<int>(bound.option->count());
    bound.flagValue = std::ranges::any_of(bound.option->results(),
                                          [](const std::string& r) { return r != "true"; });
    if (bound.given > 0) bound.entry->take({});
  }
}

// The option of that name in any command: a name has the same form in
// every command that has it, so its form is known before CLI11 has routed
// the argument to one.
const Bound* findOption(const std::deque<Scope>& scopes, std::string_view name) {
  for (const Scope& scope : scopes) {
    for (const Bound& bound : scope.options) {
      if (bound.entry->name == name) return &bound;
    }
  }
  return nullptr;
}

// A flag of CLI11's own; it would read a value given to one
// ("--version=x") as a truth value, in its own words.
bool isParserFlag(std::string_view name) {
  return name == kHelpFlag.name || name == kVersionFlag.name;
}

struct Fault {
  CommandLineFault fault;
  std::string subject;
};

// The arguments as CLI11 is to read them, and the first fault of their
// shape, which CLI11 would word in its own terms: a flag given a value
// ("--save=yes") and an option last on the line without its value, both
// left out so that CLI11 reads all the rest, and "--", which would start
// arguments no command takes: the line ends there.
//
// CLI11 reads "--name=" as the option without its value and then takes
// the next argument as the value. For the entry an empty text is a value
// (it reads as 0) and for --keys an empty script: such an argument is
// handed over as "--name" and "". The argument after an option that takes
// a value is that value, whatever it looks like.
struct Shaped {
  std::vector<std::string> args;
  std::optional<Fault> fault;
};

Shaped shape(std::span<const std::string_view> args, const std::deque<Scope>& scopes) {
  Shaped shaped;
  const auto fault = [&](CommandLineFault kind, std::string_view subject) {
    if (!shaped.fault) shaped.fault = Fault{kind, std::string(subject)};
  };
  bool valueNext = false;
  for (const std::string_view given : args) {
    // CLI11 reads "-hX..." as -h and then "-X...", so "-h-n" holds --n.
    std::string unpacked;
    std::string_view arg = given;
    while (!valueNext && arg.size() > 2 && arg.starts_with("-h")) {
      shaped.args.emplace_back("-h");
      unpacked = "-" + std::string(arg.substr(2));
      arg = unpacked;
    }
    if (valueNext) {
      valueNext = false;
    } else if (arg == "--") {
      // No command takes arguments, which is all that "--" would start.
      fault(CommandLineFault::StrayArgument, arg);
      return shaped;
    } else if (arg.starts_with("--")) {
      const std::size_t equals = arg.find('=');
      const std::string_view name = arg.substr(0, equals);
      const bool hasText = equals != std::string_view::npos && equals + 1 < arg.size();
      if (isParserFlag(name) && hasText) {
        fault(CommandLineFault::ValueForFlag, name);
        continue;
      }
      if (const Bound* bound = findOption(scopes, name)) {
        const bool hasValue = equals != std::string_view::npos;
        if (isFlag(bound->entry->form)) {
          if (hasText) {
            fault(CommandLineFault::ValueForFlag, name);
            continue;
          }
        } else if (!hasValue) {
          valueNext = true;
        } else if (equals + 1 == arg.size()) {
          shaped.args.emplace_back(name);
          shaped.args.emplace_back();
          continue;
        }
      }
    }
    shaped.args.emplace_back(arg);
  }
  if (valueNext) {
    fault(CommandLineFault::MissingValue, shaped.args.back());
    shaped.args.pop_back();
  }
  return shaped;
}

// What is left over after a parse: an unknown option or a stray argument,
// which for the program itself stands where a command is due.
std::optional<Fault> extraIn(const Scope& scope) {
  const std::vector<std::string> extras = scope.app->remaining();
  if (extras.empty()) return std::nullopt;
  const std::string& first = extras.front();
  if (first.starts_with("-")) return Fault{CommandLineFault::UnknownOption, first};
  if (scope.row == nullptr) return Fault{CommandLineFault::UnknownCommand, first};
  return Fault{CommandLineFault::StrayArgument, first};
}

// An option given more often than once, or a list with nothing in it.
std::optional<Fault> countFault(const Scope& scope) {
  for (const Bound& bound : scope.options) {
    if (givenOnce(bound.entry->form) && bound.given > 1)
      return Fault{CommandLineFault::GivenTwice, bound.entry->name};
    if (bound.noItems) return Fault{CommandLineFault::MissingValue, bound.entry->name};
    if (bound.flagValue) return Fault{CommandLineFault::ValueForFlag, bound.entry->name};
  }
  return std::nullopt;
}

}  // namespace

const OptionSpec kHelpFlag{"--help", "", "print the help and exit", OptionForm::FlagOnce, {}};
const OptionSpec kVersionFlag{
    "--version", "", "print the version and exit", OptionForm::FlagOnce, {}};

CommandLine parseCommandLine(std::span<const std::string_view> args) {
  CommandLine line;
  CLI::App program(std::string(kProgramHelp), "norvek");
  program.set_help_flag("-h," + kHelpFlag.name, kHelpFlag.description);
  program.set_version_flag(kVersionFlag.name, "norvek " NORVEK_VERSION, kVersionFlag.description);
  program.allow_extras();
  program.require_subcommand(0, 1);  // a second command's name is a stray argument

  DisplayOptionParser display;
  std::deque<Scope> scopes;
  Scope& top = scopes.emplace_back();
  top.app = &program;
  display.addTo(top.set);
  top.set.footer = std::string(kDisplayNotes);
  bind(top);
  for (const BatchCommand& row : batchCommands()) {
    CLI::App* command = program.add_subcommand(std::string(row.name), std::string(row.summary));
    command->allow_extras();
    Scope& scope = scopes.emplace_back();
    scope.app = command;
    scope.row = &row;
    scope.set = row.options(line.options);
    bind(scope);
  }

  const Shaped shaped = shape(args, scopes);
  std::optional<Fault> shapeFault = shaped.fault;
  std::vector<std::string> reversed(shaped.args.rbegin(), shaped.args.rend());
  std::optional<CommandKind> asked;  // the help or the version
  std::optional<std::string> refusal;
  try {
    program.parse(reversed);  // CLI11 takes the arguments from the back
  } catch (const CLI::CallForHelp&) {
    asked = CommandKind::Help;
  } catch (const CLI::CallForVersion&) {
    asked = CommandKind::Version;
  } catch (const CLI::ArgumentMismatch&) {
    // With flags' values and repeats checked here, CLI11's only mismatch
    // left is an option last on the line without its value, one that the
    // shaping took for a value of the option before it.
    const std::string& last = shaped.args.back();
    shapeFault = Fault{CommandLineFault::MissingValue, last.substr(0, last.find('='))};
  } catch (const CLI::ParseError& error) {
    refusal = error.what();
  }
  for (Scope& scope : scopes) takeFlags(scope);

  // Errors are routed by the command CLI11 read the arguments for.
  const auto parsed = std::ranges::find_if(
      scopes, [](const Scope& s) { return s.row != nullptr && s.app->parsed(); });
  const BatchCommand* command = parsed == scopes.end() ? nullptr : parsed->row;
  const auto failure = [&](const Fault& fault) {
    return CommandLineError(
        fault.fault, commandLineMessage(fault.fault, fault.subject, command ? command->name : ""),
        command, command != nullptr && command->json(line.options));
  };
  if (shapeFault) throw failure(*shapeFault);
  if (refusal) {
    // The shaping takes the argument after an option that takes a value
    // for its value, as its command would; CLI11, reading it where that
    // option is unknown, may refuse it ("analyze" misspelt, then
    // "--c1 --version=x"). The unknown option before it is the fault.
    for (const Scope* scope : {&top, parsed == scopes.end() ? nullptr : &*parsed}) {
      if (scope == nullptr) continue;
      if (const std::optional<Fault> fault = extraIn(*scope)) throw failure(*fault);
    }
    throw failure({CommandLineFault::ParserRefusal, *refusal});
  }
  for (const Scope& scope : scopes) {
    if (const std::optional<Fault> fault = countFault(scope)) throw failure(*fault);
  }
  if (asked == CommandKind::Help) return {CommandKind::Help, {}, nullptr, {}, program.help()};
  if (asked == CommandKind::Version)
    return {CommandKind::Version, {}, nullptr, {}, "norvek " NORVEK_VERSION "\n"};
  if (const std::optional<Fault> fault = extraIn(top)) throw failure(*fault);
  if (command != nullptr) {
    if (const std::optional<Fault> fault = extraIn(*parsed)) throw failure(*fault);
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
