// `norvek analyze`: what the designed network really does in its loop.
//
// Loads the parameter file and applies the value options as calc does,
// synthesizes once, then analyses each network asked for (and each of them
// rounded to standard values, when asked), prints one table or one JSON
// object and writes the plots of the first network that can be analysed.
// Exit status as calc's: 0 when the analysis ran, 1 on a run-time error, 2
// on a usage error, with nothing written.
#pragma once

#include "app/commands/command_context.h"
#include "app/options/analyze_options.h"

namespace norvek {

// Runs the analysis with the parameter file and the plots in the context's
// file system: the table or JSON on `out`, warnings and errors on `err`.
// Throws UsageError before anything is loaded or written for options that
// cannot be used, a plot path included, and a .png plot without `svgToPng`.
int runAnalyzeCommand(const AnalyzeOptions& options, const CommandContext& context);

}  // namespace norvek
