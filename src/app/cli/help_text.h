// The help of the program and of each batch command, laid out from their
// option sets: a description, the usage, the options (name and type at the
// left, the help's line from column 30), the commands, the footer.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/options/option_set.h"

namespace norvek {

struct BatchCommand;

struct HelpPage {
  std::string_view description;  // the first line
  std::string_view usage;        // "norvek calc"
  const OptionSet* options = nullptr;
  // The flags the parser reads by itself, listed first.
  std::span<const OptionSpec* const> ownFlags;
  std::span<const BatchCommand> commands;  // the program's page alone
};

std::string helpText(const HelpPage& page);

}  // namespace norvek
