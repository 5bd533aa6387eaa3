// A command's options as data: their names, help lines and forms, and what
// each value is handed to. The command line's parser (app/cli) reads the
// line over them; the commands themselves never see the parser.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace norvek {

enum class OptionForm : std::uint8_t {
  Value,      // one value, given at most once
  LastValue,  // one value; given again, the last one counts
  EachValue,  // one value each time it is given, handed over as it is read,
              // so that the texts of several such options keep their order
  List,       // values separated by commas, given any number of times
  Flag,       // no value, may be repeated
  FlagOnce,   // no value, given at most once
};

struct OptionSpec {
  std::string name;         // "--fv"
  std::string typeName;     // "T" in the help; empty for a flag; one that
                            // starts with FILE or PATH names a file
  std::string description;  // the help's line
  OptionForm form = OptionForm::Value;
  // Each value as it is read, one at a time (a list's one by one); a flag's
  // is empty.
  std::function<void(const std::string&)> take;
  // The whole set of texts the option takes, when there is one (the network
  // names); the shell completion offers them.
  std::vector<std::string> choices = {};
  // The choices only begin a value ("bw=" of bw=5:15, "lock" of
  // lock<=600u): the completion offers them without a blank after.
  bool choicesBeginTheValue = false;
};

// Whether the option's value is a file name, by its type name ("FILE",
// "FILE.png", "PATH", or one of its forms, "LIST|FILE"): the shell
// completion offers files for it.
inline bool takesFileName(const OptionSpec& option) {
  for (std::string_view rest = option.typeName; !rest.empty();) {
    const std::size_t bar = rest.find('|');
    const std::string_view form = rest.substr(0, bar);
    if (form.starts_with("FILE") || form.starts_with("PATH")) return true;
    rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
  }
  return false;
}

struct OptionSet {
  std::vector<OptionSpec> options;  // in the help's order
  std::string footer;               // after the options in the help, broken by hand
};

// Gives the option added last the words its values begin with.
inline void offerValueStarts(OptionSet& set, std::vector<std::string> starts) {
  set.options.back().choices = std::move(starts);
  set.options.back().choicesBeginTheValue = true;
}

}  // namespace norvek
