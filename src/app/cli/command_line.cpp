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
  const OptionSpec* spec = nullptr;
  CLI::Option* option = nullptr;
  int given = 0;
};

// The program itself (no row) or a batch command, with its options. Kept
// in a deque: the parser's callbacks point at the elements.
struct Scope {
  CLI::App* app = nullptr;
  const BatchCommand* row = nullptr;
  OptionSet set;
  std::deque<Bound> options;
};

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
  for (const OptionSpec& spec : scope.set.options) {
    Bound* bound = &scope.options.emplace_back();
    bound->spec = &spec;
    const std::string& name = spec.name;
    const std::string& description = spec.description;
    if (isFlag(spec.form)) {
      bound->option = scope.app->add_flag(name, description)->disable_flag_override();
    } else if (spec.form == OptionForm::List) {
      bound->option = scope.app
                          ->add_option_function<std::vector<std::string>>(
                              name,
                              [bound](const std::vector<std::string>& values) {
                                ++bound->given;
                                for (const std::string& value : values) bound->spec->take(value);
                              },
                              description)
                          ->delimiter(',');
    } else {
      bound->option = scope.app
                          ->add_option_function<std::string>(
                              name,
                              [bound](const std::string& value) {
                                ++bound->given;
                                bound->spec->take(value);
                              },
                              description)
                          ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
    if (!isFlag(spec.form)) bound->option->type_name(spec.typeName)->trigger_on_parse();
  }
  if (!scope.set.footer.empty()) scope.app->footer(scope.set.footer);
}

// Flags are counted once the parse is over.
void takeFlags(Scope& scope) {
  for (Bound& bound : scope.options) {
    if (!isFlag(bound.spec->form)) continue;
    bound.given = static_cast<int>(bound.option->count());
    if (bound.given > 0) bound.spec->take({});
  }
}

const Bound* findOption(const Scope& scope, std::string_view name) {
  const auto found = std::ranges::find_if(
      scope.options, [&](const Bound& bound) { return bound.spec->name == name; });
  return found == scope.options.end() ? nullptr : &*found;
}

struct Fault {
  CommandLineFault fault;
  std::string subject;
};

// The arguments as CLI11 is to read them, and the first fault of their
// shape, which CLI11 would word in its own terms: a flag given a value
// ("--save=yes") and an option last on the line without its value. Both
// are left out of the arguments, so that CLI11 reads all the rest.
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
  const Scope* scope = &scopes.front();
  bool valueNext = false;
  bool positionalOnly = false;  // after "--"
  for (const std::string_view arg : args) {
    if (valueNext || positionalOnly) {
      valueNext = false;
      shaped.args.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      positionalOnly = true;
    } else if (arg.starts_with("--")) {
      const std::size_t equals = arg.find('=');
      const std::string_view name = arg.substr(0, equals);
      if (const Bound* bound = findOption(*scope, name)) {
        const bool hasValue = equals != std::string_view::npos;
        if (isFlag(bound->spec->form)) {
          if (hasValue && equals + 1 < arg.size()) {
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
    } else if (scope == &scopes.front()) {
      for (const Scope& command : scopes) {
        if (command.row != nullptr && command.row->name == arg) scope = &command;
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

std::optional<Fault> givenTwice(const Scope& scope) {
  for (const Bound& bound : scope.options) {
    if (givenOnce(bound.spec->form) && bound.given > 1)
      return Fault{CommandLineFault::GivenTwice, bound.spec->name};
  }
  return std::nullopt;
}

}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> args) {
  CommandLine line;
  CLI::App program(std::string(kProgramHelp), "norvek");
  program.set_version_flag("--version", "norvek " NORVEK_VERSION, "print the version and exit");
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
  std::vector<std::string> reversed(shaped.args.rbegin(), shaped.args.rend());
  std::optional<CommandKind> asked;  // the help or the version
  std::optional<std::string> refusal;
  try {
    program.parse(reversed);  // CLI11 takes the arguments from the back
  } catch (const CLI::CallForHelp&) {
    asked = CommandKind::Help;
  } catch (const CLI::CallForVersion&) {
    asked = CommandKind::Version;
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
  if (shaped.fault) throw failure(*shaped.fault);
  if (refusal) throw failure({CommandLineFault::ParserRefusal, *refusal});
  for (const Scope& scope : scopes) {
    if (const std::optional<Fault> fault = givenTwice(scope)) throw failure(*fault);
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
