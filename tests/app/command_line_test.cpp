#include "app/cli/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/cli/commands.h"
#include "memory_file_system.h"

namespace norvek {
namespace {

using ::testing::HasSubstr;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// The message as a JSON string's contents: only its quotes are escaped.
std::string inJson(std::string_view message) {
  std::string text;
  for (const char c : message) text += c == '"' ? std::string("\\\"") : std::string(1, c);
  return text;
}

Outcome run(const std::vector<std::string_view>& args) {
  MemoryFileSystem fs;
  std::ostringstream out;
  std::ostringstream err;
  DisplayOptions display;
  const std::optional<int> status = runWithoutDisplay(args, fs, out, err, display, nullptr);
  EXPECT_TRUE(fs.paths().empty()) << "a usage error writes nothing";
  return {status.value_or(-1), out.str(), err.str()};
}

// The parser's structural refusals in the user's words, and the help each
// names: that of the command named on the line, whatever words stand
// elsewhere on it. With that command's --json the error is
// also JSON.
TEST(CommandLine, StructuralErrorsAreWordedForTheUserAndRoutedToTheirCommand) {
  struct Case {
    std::vector<std::string_view> args;
    std::string_view message;
    std::string_view command;  // whose help is named; empty: the program's
    bool json;
  };
  const Case cases[] = {
      // "calc" is the value of --keys: the error is the program's.
      {{"--display=headless", "--keys", "calc", "--frobnicate", "--json"},
       "unknown option --frobnicate",
       "",
       false},
      {{"calc", "--json", "--fv"}, "--fv needs a value", "calc", true},
      {{"analyze", "--network"}, "--network needs a value", "analyze", false},
      {{"analyze", "--fit", ",", "--json"}, "--fit needs a value", "analyze", true},
      // No command takes the arguments "--" would start.
      {{"calc", "--json", "--", "--fv", "1"}, "unexpected argument \"--\"", "calc", true},
      {{"--dump-text"}, "--dump-text needs a value", "", false},
      {{"calc", "--json", "--save=no"}, "--save takes no value", "calc", true},
      {{"analyze", "--json=1"}, "--json takes no value", "analyze", false},
      // The parser's own flags too.
      {{"--version=headless"}, "--version takes no value", "", false},
      {{"sweep", "--json", "--help=yes"}, "--help takes no value", "sweep", true},
      // An option unknown here takes its value with it, as where it is
      // known: "--c1" takes "--version=x", "--keys" takes "--save=yes".
      {{"analyse", "--c1", "--version=x"},
       "unknown command \"analyse\"; the commands are calc, analyze, sweep and optimize",
       "",
       false},
      {{"--c1", "--version=x"}, "unknown option --c1", "", false},
      {{"calc", "--keys", "--save=yes"}, "unknown option --keys", "calc", false},
      {{"analyze", "--bode", "a.svg", "--bode=b.svg", "--json"},
       "--bode may be given only once",
       "analyze",
       true},
      {{"--display", "window", "--display=terminal"},
       "--display may be given only once",
       "",
       false},
      {{"frob"},
       "unknown command \"frob\"; the commands are calc, analyze, sweep and optimize",
       "",
       false},
      {{"calc", "analyze", "--json"}, "unexpected argument \"analyze\"", "calc", true},
      {{"analyze", "calc"}, "unexpected argument \"calc\"", "analyze", false},
      {{"--keys=1", "calc", "--json"},
       "--keys is an option of the screen, not of calc",
       "calc",
       true},
      // Options of one command are not another's, nor the program's.
      {{"--fv", "1"}, "unknown option --fv", "", false},
      {{"calc", "--network", "gamma"}, "unknown option --network", "calc", false},
  };
  for (const Case& c : cases) {
    const Outcome r = run(c.args);
    const std::string help = c.command.empty() ? "norvek" : "norvek " + std::string(c.command);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_EQ(r.err, "norvek: " + std::string(c.message) + "\nRun \"" + help +
                         " --help\" for the usage.\n");
    EXPECT_EQ(r.out, c.json ? "{\n  \"error\": {\n    \"message\": \"" + inJson(c.message) +
                                  "\",\n    \"usage\": true\n  }\n}\n"
                            : "")
        << c.message;
  }
}

TEST(CommandLine, TheProgramsHelpListsEveryCommandAndTheKeys) {
  for (std::string_view flag : {"-h", "--help"}) {
    const Outcome r = run({flag});
    EXPECT_EQ(r.status, 0);
    for (const BatchCommand& command : batchCommands()) {
      EXPECT_THAT(r.out, HasSubstr("  " + std::string(command.name) + "  ")) << command.name;
      EXPECT_THAT(r.out, HasSubstr(std::string(command.summary)));
    }
    EXPECT_THAT(r.out, HasSubstr("F1 help; F2 the loop analysis; F7 saves and leaves."));
  }
}

// A help line's brackets hold a default the command applies; an example is
// written "e.g.", so that nobody takes --fom's -225 for what is used.
TEST(CommandLine, TheHelpWritesDefaultsAndExamplesApart) {
  const auto optionLine = [](const std::string& help, std::string_view option) {
    const std::size_t at = help.find("\n  " + std::string(option) + " ");
    return at == std::string::npos ? std::string()
                                   : help.substr(at + 1, help.find('\n', at + 1) - at - 1);
  };
  for (std::string_view command : {"calc", "analyze", "sweep", "optimize"}) {
    const std::string help = run({command, "--help"}).out;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
      if (!line.starts_with("  -")) continue;
      for (std::size_t open = line.find('('); open != std::string::npos;
           open = line.find('(', open + 1)) {
        const std::string inside = line.substr(open + 1, line.find(')', open) - open - 1);
        EXPECT_TRUE(inside.starts_with("default ") || inside.find(' ') != std::string::npos)
            << command << ": a bare value in brackets: " << line;
      }
    }
  }
  const struct {
    std::string_view command, option, says;
  } cases[] = {
      {"analyze", "--fom", "dBc/Hz, e.g. -225"},
      {"analyze", "--leakage", "A, e.g. 1n"},
      {"analyze", "--c1", "F, e.g. 4.7n"},
      {"analyze", "--temperature", "K (default 300)"},
      {"analyze", "--band", "(default 100:fr/2)"},
      {"analyze", "--t31", "(default 0.6)"},
      {"analyze", "--samples", "(default 10000)"},
      {"sweep", "--threads", "(default every core)"},
      {"optimize", "--network", "(default classic)"},
  };
  for (const auto& c : cases)
    EXPECT_THAT(optionLine(run({c.command, "--help"}).out, c.option), HasSubstr(c.says))
        << c.command << " " << c.option;
}

}  // namespace
}  // namespace norvek
