// One point of a sweep or of the optimizer's search: the inputs of the
// calculation with the point's values typed at their entries, the classic
// calculation, and each network analysed as analyze analyses it.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "analysis/figures/figure_table.h"
#include "app/options/analyze_options.h"
#include "app/report/network_report.h"
#include "calculation/calculation.h"
#include "calculation/classic_point.h"

namespace norvek {

struct PointSetup {
  LoopParameters base;                       // after the file and the value options
  std::vector<InputId> inputs;               // the varied ones, in the order of the values
  const AnalyzeRequest* networks = nullptr;  // none: the classic results alone
  // What each network's analysis does: enough for the figures wanted.
  analysis::AnalysisSteps steps = analysis::AnalysisSteps::all();
};

struct SweepPoint {
  // The inputs the point ran on, the design and the failure, as a
  // calculation of `calc` with these values typed last (no result texts).
  Calculation calculation;
  ClassicPoint classic;
  // Nothing when no networks were asked for or the calculation failed.
  std::optional<LoopReport> report;
};

// Each value typed, in order, as its shortest decimal text at its input's
// entry, followed by its coupling. A coupling that fails ends the point
// with that failure, as it ends a calculation. The entry must accept every
// text (the option checks the ends of each axis).
SweepPoint evaluatePoint(const PointSetup& setup, std::span<const double> values);

// The steps of the analysis that give `figures` (the crossover, the margin
// and the figures at fr always come).
analysis::AnalysisSteps stepsFor(std::span<const analysis::Figure* const> figures);

// The network of that name in the report, if the point has it.
const NetworkReport* findNetwork(const LoopReport& report, std::string_view name);

}  // namespace norvek
