// `norvek sweep`: calc and analyze over a grid of inputs, a row per point.
//
// Loads the parameter file and applies the value options as calc does,
// then evaluates every point of the grid on every core (or --threads), each
// grid value typed at its entry, and streams the rows in grid order: the
// same bytes for any number of threads, memory bounded whatever the grid.
// Exit status: 0 when the sweep ran (failing points are rows with their
// error), 1 on a run-time error of the value options' coupling or an output
// that cannot be written, 2 on a usage error, with nothing written.
#pragma once

#include "app/commands/command_context.h"
#include "app/options/sweep_options.h"

namespace norvek {

int runSweepCommand(const SweepOptions& options, const CommandContext& context);

}  // namespace norvek
