/*
 * Ties each batch command's name to the code that declares its options, tells whether JSON was
 * asked for and runs it. The lambdas hold no state: each picks its command's own record out of the
 * CommandOptions passed in, so what parsing stored there is what the run later reads. Parsing
 * therefore has to come before `json` and `run`.
 */
#include "app/cli/commands.h"

#include <array>

#include "app/commands/analyze_command.h"
#include "app/commands/calc_command.h"
#include "app/commands/optimize_command.h"
#include "app/commands/sweep_command.h"

namespace norvek {
namespace {

// Row order shows: the help lists the commands in it, and so does the message for an unknown
// command.
constexpr std::array kBatchCommands = {
    BatchCommand{
        "calc",
        "the calculation without a screen",
        [](CommandOptions& o) { return calcOptionSet(o.calc); },
        [](const CommandOptions& o) { return o.calc.json; },
        [](const CommandOptions& o, const CommandContext& c) { return runCalcCommand(o.calc, c); },
    },
    BatchCommand{
        "analyze",
        "what the designed network really does in its loop",
        [](CommandOptions& o) { return analyzeOptionSet(o.analyze); },
        [](const CommandOptions& o) { return o.analyze.json; },
        [](const CommandOptions& o, const CommandContext& c) {
          return runAnalyzeCommand(o.analyze, c);
        },
    },
    BatchCommand{
        "sweep",
        "calc and analyze over a grid of inputs, a CSV row per point, on every core",
        [](CommandOptions& o) { return sweepOptionSet(o.sweep); },
        [](const CommandOptions& o) { return o.sweep.analyze.json; },
        [](const CommandOptions& o, const CommandContext& c) {
          return runSweepCommand(o.sweep, c);
        },
    },
    BatchCommand{
        "optimize",
        "the inputs that give the best figure under constraints",
        [](CommandOptions& o) { return optimizeOptionSet(o.optimize); },
        [](const CommandOptions& o) { return o.optimize.analyze.json; },
        [](const CommandOptions& o, const CommandContext& c) {
          return runOptimizeCommand(o.optimize, c);
        },
    },
};

}  // namespace

std::span<const BatchCommand> batchCommands() {
  // The array has static storage, so the span and pointers to its rows stay valid for the whole
  // run.
  return kBatchCommands;
}

}  // namespace norvek
