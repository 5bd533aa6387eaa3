// The batch commands, one row each: adding a command is adding a row (and
// its option record to CommandOptions).
#pragma once

#include <span>
#include <string_view>

#include "app/cli/command_line.h"
#include "app/commands/command_context.h"
#include "app/options/option_set.h"

namespace norvek {

struct BatchCommand {
  std::string_view name;     // "calc"
  std::string_view summary;  // its line in the program's help
  // Its options, their values going into its record in `options`.
  OptionSet (*options)(CommandOptions& options);
  // Whether its --json was given: a usage error is then also JSON.
  bool (*json)(const CommandOptions& options);
  // Runs it and returns its exit status (base/exit_status.h); may throw
  // UsageError before anything is loaded or written, and OutputStreamError
  // once standard output takes no more.
  int (*run)(const CommandOptions& options, const CommandContext& context);
};

std::span<const BatchCommand> batchCommands();

}  // namespace norvek
