// Reads arbitrary bytes as a command line, one argument a line, through the
// program's parser and the commands' option readers (nothing is loaded or
// calculated), and checks what must hold whatever the arguments:
//   - a line that cannot be used is a CommandLineError, on one line; it is
//     JSON only for a command given its --json;
//   - each value handed to an option is an argument, the text after its
//     "=", or empty, and list values hold no comma;
//   - the option readers refuse only with UsageError.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/command_line.h"
#include "app/cli/commands.h"

namespace {

using norvek::CommandLine;
using norvek::CommandLineError;

void check(bool condition) {
  if (!condition) std::abort();
}

std::vector<std::string_view> split(std::string_view text) {
  std::vector<std::string_view> args;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    args.push_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return args;
}

// Whether `value` can have come from the arguments as they stand: the
// whole of one, what follows its "=", an item of its list, or empty.
bool fromArguments(std::string_view value, std::span<const std::string_view> args) {
  return std::ranges::any_of(
      args, [&](std::string_view arg) { return arg.find(value) != std::string_view::npos; });
}

// Whether `arg` gives --json: as it is, or at the end of a cluster of -h
// flags, which the parser reads "-h-json" as -h and then --json.
bool givesJson(std::string_view arg) {
  if (!arg.starts_with('-')) return false;
  arg.remove_prefix(1);
  while (arg.starts_with('h')) arg.remove_prefix(1);
  return arg.starts_with("-json");
}

void checkBatch(const CommandLine& line, std::span<const std::string_view> args) {
  const auto checkValues = [&](const norvek::ValueOptions& values) {
    check(fromArguments(values.file, args) || values.file == norvek::kParameterFileName);
    try {
      norvek::readValueOptions(values);
    } catch (const norvek::UsageError&) {
    }
  };
  const norvek::CommandOptions& options = line.options;
  if (line.command->name == "calc") {
    checkValues(options.calc.values);
  } else if (line.command->name == "analyze") {
    checkValues(options.analyze.values);
    for (const auto& requirement : options.analyze.variation.requirements.items()) {
      try {
        check(requirement->text.find(',') == std::string::npos);
        check(fromArguments(requirement->text, args));
      } catch (const norvek::UsageError&) {
      }
    }
    try {
      norvek::readAnalyzeRequest(options.analyze);
    } catch (const norvek::UsageError&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const std::vector<std::string_view> args =
      split(std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    const CommandLine line = norvek::parseCommandLine(args);
    switch (line.kind) {
      case norvek::CommandKind::Help:
      case norvek::CommandKind::Version:
        check(!line.text.empty());
        break;
      case norvek::CommandKind::Batch:
        checkBatch(line, args);
        break;
      case norvek::CommandKind::Display:
        break;
    }
  } catch (const CommandLineError& error) {
    const std::string_view message = error.what();
    check(!message.empty() && message.find('\n') == std::string_view::npos);
    if (error.json()) {
      check(error.command() != nullptr);
      check(std::ranges::any_of(args, givesJson));
    }
  }
  return 0;
}
