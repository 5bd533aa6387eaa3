/*
 * Assembles the completion script as one string, with fixed pieces of shell text alternating with
 * lists and case branches generated from documentedCommands(). The pieces are cut in the middle of
 * shell statements, so they form a valid script only in the order bashCompletionScript appends
 * them. When it runs, the shell function works out the current and previous words, finds the
 * command, loads that command's word lists and then picks what to offer.
 */
#include "app/program/doc/bash_completion.h"

#include "app/program/doc/documented_commands.h"

namespace norvek {
namespace {

// Words joined by blanks, the whole in single quotes: none of the names
// holds a quote, and the quotes keep the shell's hands off "|" and "*".
std::string words(const std::vector<std::string>& list) {
  std::string out;
  for (const std::string& word : list) out += (out.empty() ? "" : " ") + word;
  return "'" + out + "'";
}

// The case label of a command: empty for the program itself.
std::string label(const DocumentedCommand& command) {
  return command.name.empty() ? "''" : std::string(command.name);
}

// One branch of the case on $command. An option without a type name takes no value and goes into
// options alone; one that takes a file name is in both valued and files, so the script has to test
// files before valued.
std::string optionWords(const DocumentedCommand& command) {
  std::vector<std::string> all, values, files;
  for (const DocumentedOption& option : command.options) {
    all.insert(all.end(), option.names.begin(), option.names.end());
    if (option.entry->typeName.empty()) continue;
    values.push_back(option.entry->name);
    if (takesFileName(*option.entry)) files.push_back(option.entry->name);
  }
  return "\t" + label(command) + ")\n\t\toptions=" + words(all) + "\n\t\tvalued=" + words(values) +
         "\n\t\tfiles=" + words(files) + "\n\t\t;;\n";
}

// The label joins command and option, so two commands can give the same option different choices:
// --x of calc becomes calc,--x. For the program itself the label starts with the comma, which
// matches an empty $command.
std::string choiceCases(const DocumentedCommand& command) {
  std::string out;
  for (const DocumentedOption& option : command.options) {
    const OptionSpec& entry = *option.entry;
    if (entry.choices.empty()) continue;
    out += "\t" + std::string(command.name) + "," + entry.name +
           ")\n\t\tchoices=" + words(entry.choices) +
           (entry.form == OptionForm::List ? "\n\t\tlist=1" : "") +
           (entry.choicesBeginTheValue ? "\n\t\tpart=1" : "") + "\n\t\t;;\n";
  }
  return out;
}

constexpr std::string_view kHead =
    R"(# bash completion for norvek; made from the program's option tables.

_norvek() {
	local cur=${COMP_WORDS[COMP_CWORD]} prev=
	((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
	# bash splits "--file=x" at the "=" (COMP_WORDBREAKS), and so a value's
	# own "=" (bw=5:15): after that one there is nothing to offer.
	if [[ $cur == = ]]; then
		cur=
		[[ $prev == -* ]] || return 0
	elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
		prev=${COMP_WORDS[COMP_CWORD - 2]}
		[[ $prev == -* ]] || return 0
	fi

	local commands=)";

// The blanks around both list and word make the match whole-word. The loop stops before the word
// at the cursor, so a command still being typed leaves $command empty and the command names are
// offered.
constexpr std::string_view kFindCommand = R"(
	# The command: the first word that names one and is no option's value.
	local command= i
	for ((i = 1; i < COMP_CWORD; i++)); do
		if [[ " $commands " == *" ${COMP_WORDS[i]} "* ]] &&
			[[ " $top_valued " != *" ${COMP_WORDS[i - 1]} "* ]]; then
			command=${COMP_WORDS[i]}
			break
		fi
	done

	local options valued files
	case $command in
)";

constexpr std::string_view kChoices = R"(	esac

	local choices= list= part=
	case $command,$prev in
)";

// For a list option with a,b,c typed, head becomes "a,b," and cur becomes "c"; -P puts the head
// back on each match, because the completion replaces the whole word.
constexpr std::string_view kTail = R"(	esac

	if [[ -n $choices ]]; then
		# In a comma-separated list, the item after the last comma.
		local head=
		if [[ -n $list && $cur == *,* ]]; then
			head=${cur%,*},
			cur=${cur##*,}
		fi
		mapfile -t COMPREPLY < <(compgen -P "$head" -W "$choices" -- "$cur")
		# A word that only begins the value ("bw=", "lock") takes no blank.
		if [[ -n $part ]]; then compopt -o nospace 2>/dev/null || true; fi
	elif [[ " $files " == *" $prev "* ]]; then
		compopt -o filenames 2>/dev/null
		mapfile -t COMPREPLY < <(compgen -f -- "$cur")
	elif [[ " $valued " == *" $prev "* ]]; then
		COMPREPLY=() # a value of its own: nothing to offer
	elif [[ $cur == -* || -n $command ]]; then
		mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
	else
		mapfile -t COMPREPLY < <(compgen -W "$commands" -- "$cur")
	fi
}

complete -F _norvek norvek
)";

}  // namespace

std::string bashCompletionScript() {
  const std::vector<DocumentedCommand>& commands = documentedCommands();
  std::vector<std::string> names, topValued;
  for (const DocumentedCommand& command : commands) {
    if (!command.name.empty()) names.emplace_back(command.name);
  }
  // front() is the program itself; its value-taking options are the ones whose value must not be
  // mistaken for a command.
  for (const DocumentedOption& option : commands.front().options) {
    if (!option.entry->typeName.empty()) topValued.push_back(option.entry->name);
  }
  std::string out(kHead);
  out += words(names) + "\n\tlocal top_valued=" + words(topValued) + "\n";
  out += kFindCommand;
  for (const DocumentedCommand& command : commands) out += optionWords(command);
  out += kChoices;
  for (const DocumentedCommand& command : commands) out += choiceCases(command);
  return out + std::string(kTail);
}

}  // namespace norvek
