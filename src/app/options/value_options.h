// The options that set the inputs, for every batch command that calculates:
//
//   --file PATH   the parameter file (norvek1.dat in the working directory)
//   --fv T  --fr T  --kv T  --ip T  --bw T  --ph T  --att T  --fh T
//   --fe T  --n T
//
// Each value option may be given any number of times; they apply in the
// order given, each text as if it were typed at that input's entry on the
// screen (so "-5", "1 500", "&H10" and type marks are read as there).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/options/option_set.h"
#include "app/options/option_value.h"
#include "calculation/calculation.h"
#include "params/parameter_file.h"

namespace norvek {

struct ValueOptions {
  std::string file{kParameterFileName};
  // Each value option's text read by the entry's rules, in the order given
  // across the options.
  OptionValues<InputValue> values;
};

// Adds --file (with the help line `fileDescription`) and the ten value
// options to `set`; the values go into `options` as they are parsed. A note
// that the options apply in order goes at the end of the set's footer.
void addValueOptions(OptionSet& set, ValueOptions& options, std::string_view fileDescription);

// The input of the value option named `name` without its dashes ("fv",
// "att", "n"), or nothing for another name.
std::optional<InputId> valueOptionInput(std::string_view name);

// Those names, in the screen's order.
std::vector<std::string> valueOptionNames();

// The values in the order given. A text the entry refused throws
// UsageError naming the option ("--fv 1,5: Redo from start (not one
// number)"), and so does an empty file name.
std::vector<InputValue> readValueOptions(const ValueOptions& options);

}  // namespace norvek
