// `norvek optimize`: the inputs in the --vary ranges that give the best
// figure of one network under the --require constraints.
//
// Prints the optimum's inputs, then its analysis exactly as analyze prints
// it for those inputs (the table, or the JSON object inside optimize's
// own), the number of points evaluated and the constraints active there;
// with --pareto the trade-off front as CSV, and plotted with --plot.
// Exit status: 0 with an optimum; 3 when no point meets every constraint
// (each one not met is named with the best value any point reached); 1 on
// a run-time error of the value options or an output that cannot be
// written; 2 on a usage error, with nothing written.
#pragma once

#include "app/commands/command_context.h"
#include "app/options/sweep_options.h"

namespace norvek {

int runOptimizeCommand(const OptimizeOptions& options, const CommandContext& context);

}  // namespace norvek
