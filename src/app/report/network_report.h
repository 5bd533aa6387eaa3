// The networks of one analyze run, each with its full analysis: what the
// table, the JSON and the plots are made from.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/figures/figure_table.h"
#include "analysis/loop/loop_analysis.h"
#include "analysis/noise/noise_analysis.h"
#include "app/options/analyze_options.h"
#include "calculation/calculation.h"

namespace norvek {

// What the calculator's rules can reach when they cannot meet B and ph.
struct ExactLimits {
  std::optional<double> phaseMarginAtB;  // degrees
  std::optional<double> fcAtPh;          // Hz
};

struct NetworkReport {
  std::string name;    // "classic", "classic E12/E24 best"
  std::string source;  // "classic"
  // Nothing when the synthesis found no network; then no analysis either.
  std::optional<analysis::Network> components;
  std::optional<analysis::LoopAnalysis> analysis;
  std::optional<ExactLimits> limits;  // an exact network without solution
  // Why a network or a figure is missing, and what is odd about it; the
  // analysis's own warnings included.
  std::vector<std::string> warnings;
  // When the noise was asked for and there is a network.
  std::optional<analysis::NoiseAnalysis> noise;
};

struct LoopReport {
  analysis::LoopTargets targets;
  analysis::LoopConditions conditions;
  // The calculator's second-order estimate Ts, s; none past the damping
  // guard.
  std::optional<double> settlingEstimate;
  // The loop as the noise sees it, and what is known of the noise when it
  // was asked for.
  analysis::NoiseLoop noiseLoop;
  std::optional<analysis::NoiseInputs> noise;
  // The networks asked for, in order, then each of them rounded.
  std::vector<NetworkReport> networks;
};

// The names of the networks a report of `request` may hold, in its order;
// a network that does not exist or has no crossover is not rounded.
std::vector<std::string> networkNames(const AnalyzeRequest& request);

// What the figures of network `n` of `report` are read from.
analysis::FigureSource figureSource(const NetworkReport& n, const LoopReport& report);

// The networks of `request` for a calculation that ran without failure.
// With `steps`, each network's analysis does those steps alone.
LoopReport reportNetworks(const AnalyzeRequest& request, const Calculation& calculation,
                          analysis::AnalysisSteps steps = analysis::AnalysisSteps::all());

}  // namespace norvek
