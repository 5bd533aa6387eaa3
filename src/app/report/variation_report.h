// The variations of an analyze run: each network at the corners of its
// loop, and a Monte Carlo run over the parts of one network. What the
// table, the JSON and the histogram are made from.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analysis/variation/corners.h"
#include "analysis/variation/tolerance.h"
#include "app/options/variation_options.h"
#include "app/report/network_report.h"
#include "base/loop_parameters.h"

namespace norvek {

// One network of the report in every corner's loop.
struct CornerNetwork {
  std::size_t network = 0;                       // index into LoopReport::networks
  std::vector<analysis::LoopAnalysis> analyses;  // one per corner, in their order
  // When the noise was asked for: its analysis at each corner, in their
  // order; empty otherwise.
  std::vector<analysis::NoiseAnalysis> noise;
  std::array<analysis::CornerExtreme, analysis::kWorstCaseRows.size()> worst;
};

struct CornerReport {
  std::vector<analysis::Corner> corners;  // nominal first
  // The calculator's Ts for each corner's inputs, as a run with them typed
  // in has it; none past the damping guard or where the synthesis fails.
  std::vector<std::optional<double>> settlingEstimates;
  std::vector<CornerNetwork> networks;  // the networks that have parts
};

struct ToleranceReport {
  std::size_t network = 0;  // index into LoopReport::networks
  ToleranceRequest request;
  analysis::SampleTable samples;  // in sample order, for the histogram
  analysis::ToleranceSummary summary;
};

struct VariationReport {
  std::optional<CornerReport> corners;
  // With --tolerance and a network that has parts and an analysis.
  std::optional<ToleranceReport> tolerance;
};

// The network a Monte Carlo run draws from: the first rounded one that was
// analysed where the run rounds, else the first network analysed; nothing
// when there is none.
std::optional<std::size_t> toleranceNetwork(const LoopReport& report, std::size_t unrounded);

// The variations asked for in `request`; `unrounded` is the number of
// networks before the rounded ones (the sources asked for).
VariationReport reportVariation(const VariationRequest& request, const LoopReport& report,
                                std::size_t unrounded, const LoopParameters& nominal);

}  // namespace norvek
