// `norvek calc`: the calculation without a screen, for scripts and checks.
//
//   norvek calc [--file PATH] [--fv T] [--fr T] [--kv T] [--ip T] [--bw T]
//               [--ph T] [--att T] [--fh T] [--fe T] [--n T] [--save] [--json]
//
// Loads the parameter file (defaults when it is missing or unreadable, with
// a warning), applies each value option in order as if the text had been
// typed at its entry, synthesizes once and prints the nine results.
// Exit status: 0 when the calculation ran, 1 on a run-time error, 2 on a
// usage error.
#pragma once

#include "app/commands/command_context.h"
#include "app/options/option_set.h"
#include "app/options/value_options.h"

namespace norvek {

struct CalcOptions {
  ValueOptions values;
  bool save = false;
  bool json = false;
};

// The options of `calc` and its help's notes; the values go into `options`
// as they are parsed.
OptionSet calcOptionSet(CalcOptions& options);

// Runs the calculation with the parameter file in the context's file
// system: the results on `out`, warnings and the error on `err`. Throws
// UsageError for a value text the entry would refuse, before anything is
// loaded.
int runCalcCommand(const CalcOptions& options, const CommandContext& context);

}  // namespace norvek
