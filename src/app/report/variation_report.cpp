/*
 * Runs the two variations of a finished LoopReport: each network with components at each corner,
 * and a Monte Carlo run over one network. Both hand their independent calculations to orderedMap,
 * whose first function computes a result by index and whose second stores it. Worst cases and
 * summaries are formed only after those calls, once the results are complete. Networks are
 * referred to by their index in the report, so the result is meaningful only beside that same
 * report.
 */
#include "app/report/variation_report.h"

#include "analysis/explore/ordered_map.h"
#include "base/runtime_error.h"
#include "calc/filter_synthesis.h"

namespace norvek {
namespace {

// A corner has no estimate in three cases: it carries a problem, the synthesis returns false, or
// the synthesis throws. None of them stops the other corners.
std::optional<double> settlingEstimate(const analysis::Corner& corner) {
  if (corner.problem) return std::nullopt;
  try {
    FilterDesign design;
    if (synthesizeFilter(corner.parameters, design)) return design.Ts;
  } catch (const RuntimeError&) {
    // The corner's inputs break the calculator's own synthesis: no Ts.
  }
  return std::nullopt;
}

bool analysed(const NetworkReport& n) {
  return n.components && n.analysis;
}

// A network at one corner: its loop, and its noise when that was asked for.
struct CornerAnalysis {
  analysis::LoopAnalysis loop;
  std::optional<analysis::NoiseAnalysis> noise;
};

// The corners are few but each is a full analysis, lock time and noise
// included; they run on the same threads as the samples.
CornerReport cornerReport(const VariationRequest& request, const LoopReport& report,
                          const LoopParameters& nominal) {
  CornerReport r;
  r.corners = analysis::cornerLoops(nominal, request.corners);
  for (const analysis::Corner& c : r.corners) r.settlingEstimates.push_back(settlingEstimate(c));
  // Indices of the networks that have components; the work below counts positions in this list,
  // not in the report.
  std::vector<std::size_t> networks;
  for (std::size_t i = 0; i < report.networks.size(); ++i)
    if (report.networks[i].components) networks.push_back(i);
  const std::size_t perNetwork = r.corners.size();
  // The entries are made in advance, in the order of `networks`, so the storing function can reach
  // them by position.
  for (const std::size_t n : networks) r.networks.emplace_back().network = n;
  analysis::orderedMap(
      networks.size() * perNetwork, {request.threads, 1, 0},
      [&](std::size_t k) {
        // One index covers network and corner: with 5 corners, k = 7 is the second listed network
        // (7 / 5 = 1) at corner 2 (7 % 5), counted from 0.
        const analysis::Network& n = *report.networks[networks[k / perNetwork]].components;
        const analysis::Corner& corner = r.corners[k % perNetwork];
        CornerAnalysis a{analysis::analyzeCorner(n, corner), std::nullopt};
        // The noise analysis reads the loop analysis just made, so it has to follow it.
        if (report.noise) a.noise = analysis::analyzeCornerNoise(n, corner, a.loop, *report.noise);
        return a;
      },
      [&](std::size_t k, CornerAnalysis a) {
        // In index order: each network's corners arrive one after another.
        CornerNetwork& c = r.networks[k / perNetwork];
        c.analyses.push_back(std::move(a.loop));
        if (a.noise) c.noise.push_back(std::move(*a.noise));
      });
  // Needs the full set of corners, hence a pass of its own after the map.
  for (CornerNetwork& c : r.networks)
    c.worst = analysis::worstCase(*report.networks[c.network].components, c.analyses, c.noise);
  return r;
}

ToleranceReport toleranceReport(const VariationRequest& request, const LoopReport& report,
                                std::size_t network) {
  // The caller must have checked that a tolerance run was requested and that this network has
  // components; both are dereferenced unchecked.
  const ToleranceRequest& t = *request.tolerance;
  const analysis::MonteCarlo run{
      *report.networks[network].components,
      t.tolerances,
      t.distribution,
      t.seed,
      report.conditions,
      report.targets,
      report.settlingEstimate,
      report.noiseLoop,
      report.noise,
      analysis::monteCarloFigures(report.noise.has_value(), t.requirements)};
  ToleranceReport r{network, t, analysis::SampleTable(run.figures, t.samples), {}};
  analysis::orderedMap(
      t.samples, {request.threads, 64, 0},
      [&run](std::size_t i) { return analysis::sampleFigures(run, i); },
      [&r](std::size_t i, const std::vector<double>& v) {
        // Each sample goes to the row of its own index, so row i holds sample i.
        std::ranges::copy(v, r.samples.row(i).begin());
      });
  r.summary = analysis::summarizeSamples(r.samples, t.requirements, request.threads);
  return r;
}

}  // namespace

std::optional<std::size_t> toleranceNetwork(const LoopReport& report, std::size_t unrounded) {
  // With 2 unrounded networks in a report of 6, the search starts at index 2. If none of the
  // rounded ones was analysed the result is nothing; it does not fall back to an unrounded
  // network.
  const bool rounds = report.networks.size() > unrounded;
  for (std::size_t i = rounds ? unrounded : 0; i < report.networks.size(); ++i)
    if (analysed(report.networks[i])) return i;
  return std::nullopt;
}

VariationReport reportVariation(const VariationRequest& request, const LoopReport& report,
                                std::size_t unrounded, const LoopParameters& nominal) {
  VariationReport r;
  if (!request.corners.empty()) r.corners = cornerReport(request, report, nominal);
  if (request.tolerance) {
    if (const std::optional<std::size_t> n = toleranceNetwork(report, unrounded))
      r.tolerance = toleranceReport(request, report, *n);
  }
  return r;
}

}  // namespace norvek
