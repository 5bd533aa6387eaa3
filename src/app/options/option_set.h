// A command's options as data: their names, help lines and forms, and what
// each value is handed to. The command line's parser (app/cli) reads the
// line over them; the commands themselves never see the parser.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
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
};

// Whether the option's value is a file name, by its type name ("FILE",
// "FILE.png", "PATH"): the shell completion offers files for it.
inline bool takesFileName(const OptionSpec& option) {
  return option.typeName.starts_with("FILE") || option.typeName.starts_with("PATH");
}

struct OptionSet {
  std::vector<OptionSpec> options;  // in the help's order
  std::string footer;               // after the options in the help, broken by hand
};

}  // namespace norvek
