// What the loop-analysis page shows for the inputs as they stand: the
// calculator's own network (its synthesis run on a copy of the record), the
// full analysis of that network, the same five parts rounded to E12/E24 by
// best fit, and the two plots. No console: the page draws this.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "analysis/figures/analysis.h"
#include "base/loop_parameters.h"
#include "calc/result_scaling.h"
#include "plot/plot_model.h"

namespace norvek {

struct AnalysisReport {
  // Why no loop can be analysed (UTF-8): an input error of the synthesis,
  // an overdamped loop, a network or loop without a crossover. When set,
  // nothing below it is filled in.
  std::optional<std::string> failure;

  LoopParameters parameters;
  analysis::LoopConditions conditions;  // the inputs in SI units
  // The nine results as the main screen shows them (nF, kΩ, Hz, ms).
  std::array<float, kResultCount> classic{};
  double settlingTime = 0;  // the calculator's Ts, s

  analysis::Network network;
  analysis::LoopAnalysis analysis;
  analysis::Network rounded;  // E12 capacitors, E24 resistors, best fit
  analysis::LoopAnalysis roundedAnalysis;

  // Over kPagePlotRange: the Bode plot from fc/100 to 10·fr, the step plot
  // from the hop to a whole tick past the later of the lock time and Ts;
  // their y axes fitted to the page's text rows (screen/page_axes.h).
  Plot bode;                 // |G| over the phase of G
  std::optional<Plot> step;  // |frequency error|; nothing without a lock time
  std::string stepProblem;   // why there is no step plot (UTF-8)
};

// The series and the fit the page rounds to.
inline constexpr analysis::ESeries kRoundedCapacitors = analysis::ESeries::E12;
inline constexpr analysis::ESeries kRoundedResistors = analysis::ESeries::E24;
inline constexpr analysis::Fit kRoundedFit = analysis::Fit::Best;

// Nothing here throws for any inputs: every failure becomes `failure`.
AnalysisReport analyseInputs(const LoopParameters& parameters);

}  // namespace norvek
