#include "app/program/doc/manual_page.h"

#include <set>
#include <stdexcept>
#include <vector>

#include "app/program/doc/documented_commands.h"
#include "screen/value_entry.h"

namespace norvek {
namespace {

// The text as scdoc shows it literally: its markup characters escaped, and
// a line that would start a list, a table or a heading kept as text.
std::string literal(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\' || c == '*' || c == '_' || c == '`') out += '\\';
    out += c;
  }
  if (!out.empty() && std::string_view("-.#|:;").find(out.front()) != std::string_view::npos)
    out.insert(0, "\\");
  return out;
}

std::string bold(std::string_view text) {
  return "*" + literal(text) + "*";
}

std::string underlined(std::string_view text) {
  return "_" + literal(text) + "_";
}

// The help's notes as paragraphs, each on one line: the help prints them
// as they are written, broken by hand for a terminal.
std::vector<std::string> paragraphs(std::string_view notes) {
  std::vector<std::string> out;
  std::string current;
  while (!notes.empty()) {
    const std::size_t end = std::min(notes.find('\n'), notes.size());
    const std::string_view line = notes.substr(0, end);
    notes.remove_prefix(std::min(end + 1, notes.size()));
    if (line.empty()) {
      if (!current.empty()) out.push_back(std::move(current));
      current.clear();
    } else {
      current += (current.empty() ? "" : " ") + std::string(line);
    }
  }
  if (!current.empty()) out.push_back(std::move(current));
  return out;
}

std::string formNote(OptionForm form) {
  switch (form) {
    case OptionForm::LastValue:
      return " Given more than once, the last one counts.";
    case OptionForm::List:
      return " A comma-separated list; may be given more than once.";
    case OptionForm::Value:
    case OptionForm::EachValue:  // the notes on the value options say how they apply
    case OptionForm::Flag:
    case OptionForm::FlagOnce:
      break;
  }
  return {};
}

std::string optionTerm(const DocumentedOption& option) {
  std::string term;
  for (const std::string& name : option.names) term += (term.empty() ? "" : ", ") + bold(name);
  const OptionSpec& entry = *option.entry;
  if (!entry.typeName.empty()) {
    term += " " + underlined(entry.typeName);
    if (entry.form == OptionForm::List) term += "[," + underlined(entry.typeName) + "...]";
  }
  return term;
}

std::string optionList(const DocumentedCommand& command) {
  std::string out;
  for (const DocumentedOption& option : command.options) {
    // As the help words it: the descriptions start with symbols (fv, B) that
    // keep their case.
    const std::string text = option.entry->description + "." + formNote(option.entry->form);
    out += optionTerm(option) + "\n\t" + literal(text) + "\n\n";
  }
  return out;
}

std::string synopsis() {
  std::string out = "*norvek* [_options_]\n\n";
  for (const DocumentedCommand& command : documentedCommands()) {
    if (!command.name.empty()) out += "*norvek* " + bold(command.name) + " [_options_]\n\n";
  }
  return out + "*norvek* *--help* | *-h* | *--version*\n";
}

std::string calculatorOptions() {
  return optionList(documentedCommands().front());
}

// A paragraph of notes that more than one command shares (how the value
// options apply) is given once, under the first.
std::string commandSections() {
  std::string out;
  std::set<std::string> given;
  for (const DocumentedCommand& command : documentedCommands()) {
    if (command.name.empty()) continue;
    std::string summary(command.summary);
    if (!summary.empty())
      summary[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(summary[0])));
    out += "## norvek " + literal(command.name) + "\n\n" + literal(summary) + ".\n\n";
    for (const std::string& paragraph : paragraphs(command.footer)) {
      if (given.insert(paragraph).second) out += literal(paragraph) + "\n\n";
    }
    out += "Options of *" + literal(command.name) + "*:\n\n" + optionList(command);
  }
  return out;
}

std::string valueKeys() {
  std::string out;
  for (const ValueEntry& entry : kValueEntries) {
    std::string keys;
    for (const char key : entry.keys)
      keys += (keys.empty() ? "" : ", ") + bold(std::string(1, key));
    const Input& input = *entry.input;
    std::string what = "Enter " + std::string(input.name);
    if (!input.unit.empty()) what += ", in " + std::string(input.unit);
    out += keys + "\n\t" + literal(what + ".") + "\n\n";
  }
  return out;
}

std::string part(std::string_view marker) {
  if (marker == "@SYNOPSIS@") return synopsis();
  if (marker == "@OPTIONS@") return calculatorOptions();
  if (marker == "@COMMANDS@") return commandSections();
  if (marker == "@VALUE_KEYS@") return valueKeys();
  throw std::invalid_argument("unknown marker " + std::string(marker));
}

}  // namespace

std::string manualPageSource(std::string_view pageTemplate) {
  std::string out;
  while (!pageTemplate.empty()) {
    const std::size_t end = std::min(pageTemplate.find('\n'), pageTemplate.size());
    const std::string_view line = pageTemplate.substr(0, end);
    pageTemplate.remove_prefix(std::min(end + 1, pageTemplate.size()));
    const bool marker = line.size() > 2 && line.front() == '@' && line.back() == '@';
    out += marker ? part(line) : std::string(line) + "\n";
  }
  return out;
}

}  // namespace norvek
