/*
 * Builds a help page as one string from an option set and, when the page has them, the rows of the
 * command table. Options and commands both go through addLine, which keeps their texts in one
 * column; printing is left to the caller.
 */
#include "app/cli/help_text.h"

#include "app/cli/command_line.h"
#include "app/cli/commands.h"

namespace norvek {
namespace {

// Where the help's lines start: a longer name and type puts its line on
// the next one.
constexpr std::size_t kColumn = 30;

void addLine(std::string& help, std::string left, std::string_view text) {
  left = "  " + left;
  // Measured with the indent and before the padding. A name and type of 27 characters makes 29 and
  // leaves one space before the text; 28 makes 30, would touch it, and so gets its own line.
  const bool own = left.size() >= kColumn;
  left.resize(std::max(left.size(), kColumn), ' ');
  help += left;
  if (own) help += "\n" + std::string(kColumn, ' ');
  for (const char c : text) {
    help += c;
    // Text is not wrapped here: a description breaks only where it has a line break, and goes on
    // at the column.
    if (c == '\n') help += std::string(kColumn, ' ');
  }
  help += '\n';
}

// "--fv T", "--network NAME ..." (a list takes several), "-h,--help".
std::string nameAndType(const OptionSpec& option) {
  // The help flag is known by its address, so a page must point to kHelpFlag itself; a copy would
  // lose the short name.
  std::string left = (&option == &kHelpFlag ? std::string(kHelpShortName) + "," : "") + option.name;
  if (!option.typeName.empty()) left += " " + option.typeName;
  if (option.form == OptionForm::List) left += " ...";
  return left;
}

}  // namespace

std::string helpText(const HelpPage& page) {
  std::string help = std::string(page.description) + "\n";
  help += "Usage: " + std::string(page.usage) + " [OPTIONS]";
  if (!page.commands.empty()) help += " [SUBCOMMAND]";
  help += "\n\nOptions:\n";
  for (const OptionSpec* flag : page.ownFlags) addLine(help, nameAndType(*flag), flag->description);
  for (const OptionSpec& option : page.options->options)
    addLine(help, nameAndType(option), option.description);
  if (!page.commands.empty()) {
    help += "\nSubcommands:\n";
    for (const BatchCommand& command : page.commands)
      addLine(help, std::string(command.name), command.summary);
  }
  help += "\n";
  if (!page.options->footer.empty()) help += page.options->footer + "\n";
  return help;
}

}  // namespace norvek
