// The batch commands, one row each: adding a command is adding a row (and
// its option record to CommandOptions).
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

#include "app/cli/command_line.h"
#include "app/options/option_set.h"
#include "app/output/svg_to_png.h"
#include "params/file_system.h"

namespace norvek {

struct CommandContext {
  FileSystem& fileSystem;
  std::ostream& out;
  std::ostream& err;
  SvgToPng svgToPng;
  // Whether `err` is a terminal, where a long run may show its progress.
  bool errIsTerminal = false;
};

struct BatchCommand {
  std::string_view name;     // "calc"
  std::string_view summary;  // its line in the program's help
  // Its options, their values going into its record in `options`.
  OptionSet (*options)(CommandOptions& options);
  // Whether its --json was given: a usage error is then also JSON.
  bool (*json)(const CommandOptions& options);
  // Runs it; may throw UsageError before anything is loaded or written.
  int (*run)(const CommandOptions& options, const CommandContext& context);
};

std::span<const BatchCommand> batchCommands();

}  // namespace norvek
