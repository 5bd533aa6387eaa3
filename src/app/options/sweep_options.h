// The options of `norvek sweep` and `norvek optimize`, as typed and as
// checked. Both take analyze's options (the file and the value options,
// --network, --round and --fit, the network's own options), without its
// plots, and add the grid:
//
//   sweep:    --vary NAME=FROM:TO[:COUNT][:log] (one to three, the first
//             outermost)  --figures LIST  --csv FILE  --json  --threads N
//             --plot FILE  --plot-figure NAME
//   optimize: --vary NAME=FROM:TO (one to three)  --minimize FIGURE |
//             --maximize FIGURE  --require 'FIGURE<=VALUE' ...
//             --pareto FIGURE2  --csv FILE  --plot FILE  --json  --threads N
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/explore/optimizer.h"
#include "analysis/explore/requirement.h"
#include "analysis/figures/figure_table.h"
#include "app/options/analyze_options.h"
#include "app/options/option_set.h"
#include "app/options/option_value.h"
#include "app/options/vary_option.h"

namespace norvek {

// A --vary as given, for messages, and as read.
struct GivenAxis {
  std::string text;  // "bw=1:10:5"
  VaryOption vary;
};

// A figure named in an option, with the name as given (a short name or a
// JSON key).
struct NamedFigure {
  std::string name;
  const analysis::Figure* figure = nullptr;
};

struct SweepOptions {
  AnalyzeOptions analyze;  // its --json is the sweep's
  OptionValues<GivenAxis> vary;
  OptionValues<NamedFigure> figures;  // "none": no figure
  OptionValue<std::string> csv;
  OptionValue<PlotTarget> plot;
  OptionValue<NamedFigure> plotFigure;
  OptionValue<unsigned> threads;
};

struct SweepRequest {
  AnalyzeRequest analyze;  // the networks and their rounding; no plots
  std::vector<VaryOption> axes;
  // The figures of each network, in the order given; none: the classic
  // results alone.
  std::vector<const analysis::Figure*> figures;
  std::optional<std::string> csv;
  bool json = false;
  unsigned threads = 0;  // --threads, else every processor this process may use
  std::optional<PlotTarget> plot;
  const analysis::Figure* plotFigure = nullptr;  // with two axes
};

OptionSet sweepOptionSet(SweepOptions& options);

// Throws UsageError for a grid that cannot be used (see vary_option.h; also
// more than three axes, one input on two axes, none at all, an end value
// the entry refuses), an unknown figure, --plot with three axes, a plot
// figure that is not among the figures, an output onto the parameter file,
// and whatever readAnalyzeRequest refuses.
SweepRequest readSweepRequest(const SweepOptions& options, FileSystem* files = nullptr);

struct OptimizeOptions {
  AnalyzeOptions analyze;
  OptionValues<GivenAxis> vary;
  OptionValue<NamedFigure> minimize;
  OptionValue<NamedFigure> maximize;
  OptionValues<analysis::Requirement> requirements;
  OptionValue<NamedFigure> pareto;
  OptionValue<std::string> csv;
  OptionValue<PlotTarget> plot;
  OptionValue<unsigned> threads;
};

struct OptimizeRequest {
  AnalyzeRequest analyze;  // one network, rounded with one fit at most
  std::vector<VaryOption> ranges;
  const analysis::Figure* objective = nullptr;
  analysis::Goal goal = analysis::Goal::Minimize;
  std::vector<analysis::Requirement> constraints;
  const analysis::Figure* pareto = nullptr;
  std::optional<std::string> csv;
  std::optional<PlotTarget> plot;
  bool json = false;
  unsigned threads = 0;
};

OptionSet optimizeOptionSet(OptimizeOptions& options);

// Throws UsageError for ranges that cannot be used, none or both of
// --minimize and --maximize, an unknown figure or operator, an objective or
// a --pareto figure that is not a quantity, a constraint that
// readRequirement refuses, a network other
// than one of classic, exact and gamma, more than one fit, --csv or --plot
// without --pareto, and whatever readAnalyzeRequest refuses.
OptimizeRequest readOptimizeRequest(const OptimizeOptions& options, FileSystem* files = nullptr);

// The figure of a name or JSON key, or a usage error naming the option.
const analysis::Figure& readFigure(std::string_view option, std::string_view name);

// The same of a figure that is a quantity: one to make least, to map or to
// trade off, not a flag or a category.
const analysis::Figure& readQuantity(std::string_view option, std::string_view name);

}  // namespace norvek
