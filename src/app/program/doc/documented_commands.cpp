/*
 * Gathers the options of the program and of each batch command into one list, built on first use
 * and kept for the rest of the run. Option entries are not copied: each documented option points
 * into a set held in a static deque, so a set has to be filled before documented() walks it.
 */
#include "app/program/doc/documented_commands.h"

#include <deque>

#include "app/cli/command_line.h"
#include "app/cli/commands.h"
#include "app/cli/display_options.h"

namespace norvek {
namespace {

DocumentedCommand documented(std::string_view name, std::string_view summary, const OptionSet& set,
                             bool withVersion) {
  DocumentedCommand command{name, summary, {{{"-h", "--help"}, &kHelpFlag}}, set.footer};
  if (withVersion) command.options.push_back({{kVersionFlag.name}, &kVersionFlag});
  for (const OptionSpec& entry : set.options) command.options.push_back({{entry.name}, &entry});
  return command;
}

std::vector<DocumentedCommand> collect() {
  // The sets' parsers write into these; nothing is parsed here, but the
  // sets must outlive the documentation that points into them.
  static CommandOptions records;
  static DisplayOptionParser display;
  // A deque, because emplace_back leaves references to its earlier elements valid; a vector may
  // move them as it grows.
  static std::deque<OptionSet> sets;

  std::vector<DocumentedCommand> commands;
  OptionSet& program = sets.emplace_back();
  display.addTo(program);
  // Has to stay first: callers fetch the program's entry with front().
  commands.push_back(documented({}, {}, program, true));
  for (const BatchCommand& row : batchCommands()) {
    const OptionSet& set = sets.emplace_back(row.options(records));
    commands.push_back(documented(row.name, row.summary, set, false));
  }
  return commands;
}

}  // namespace

const std::vector<DocumentedCommand>& documentedCommands() {
  static const std::vector<DocumentedCommand> commands = collect();
  return commands;
}

}  // namespace norvek
