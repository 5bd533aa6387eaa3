// What the manual page and the shell completion are made from: the program
// itself and each batch command, with the same option sets the command
// line's parser registers, so that neither can drift from the parser.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/options/option_set.h"

namespace norvek {

struct DocumentedOption {
  std::vector<std::string> names;  // "-h", "--help"; the entry's name for the others
  const OptionSpec* entry;
};

struct DocumentedCommand {
  std::string_view name;                  // empty for the program itself (the calculator)
  std::string_view summary;               // empty for the program itself
  std::vector<DocumentedOption> options;  // in the help's order
  std::string_view footer;                // the help's notes, broken by hand
};

// The program first, then the batch commands in the table's order. The
// parser's own --help (and the program's --version) come first in each,
// as the help lists them.
const std::vector<DocumentedCommand>& documentedCommands();

}  // namespace norvek
