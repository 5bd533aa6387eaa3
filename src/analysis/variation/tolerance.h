// Part tolerances: a Monte Carlo run over the five parts of a network.
//
// Each sample is a pure function of its index, so the samples may be made
// in any order and on any number of threads (the caller runs them):
//
//   MonteCarlo run{network, partTolerances(entries), Distribution::Uniform,
//                  seed, conditions, targets, Ts};
//   run.figures = monteCarloFigures(noise, constraints);
//   SampleTable table(run.figures, samples);
//   for (i in any order, on any thread)
//     std::ranges::copy(sampleFigures(run, i), table.row(i).begin());
//   ToleranceSummary s = summarizeSamples(table, constraints);
//
// The summary sorts and counts, so it does not depend on the order of the
// samples either.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "analysis/explore/requirement.h"
#include "analysis/figures/figure_table.h"
#include "analysis/loop/loop_analysis.h"
#include "analysis/loop/network.h"
#include "analysis/noise/noise_analysis.h"
#include "analysis/variation/statistics.h"

namespace norvek::analysis {

// The parts in the order of their random streams: the stream of a part is
// keyed by this index, so the order is fixed for good.
enum class Part : std::uint8_t { C1, C2, R2, C3, R3 };
inline constexpr std::array kParts{Part::C1, Part::C2, Part::R2, Part::C3, Part::R3};

std::string_view partName(Part p);  // "C1"
double& partValue(Network& n, Part p);
bool isCapacitor(Part p);

// What a tolerance is given for: every capacitor, every resistor, or one
// part.
enum class ToleranceTarget : std::uint8_t { Capacitors, Resistors, C1, C2, R2, C3, R3 };

struct ToleranceEntry {
  ToleranceTarget target = ToleranceTarget::Capacitors;
  double relative = 0;  // 0.05 for ±5 %; 0 ≤ relative < 1

  friend bool operator==(const ToleranceEntry&, const ToleranceEntry&) = default;
};

// Each part's relative tolerance, by Part; 0 for an exact part.
using PartTolerances = std::array<double, kParts.size()>;

// A part's own entry wins over its class's, whatever their order; a part
// without either is exact. Later entries for the same target win.
PartTolerances partTolerances(std::span<const ToleranceEntry> entries);

// Uniform: every value within ±tol equally likely. Normal: tol is 3σ, and
// draws beyond ±tol are drawn again.
enum class Distribution : std::uint8_t { Uniform, Normal };

std::string_view distributionName(Distribution d);  // "uniform", "normal"
std::optional<Distribution> parseDistribution(std::string_view name);

// The deviation of part `p` in sample `i`, in units of its tolerance: in
// (−1, 1) for the uniform, in [−1, 1] for the normal (σ = 1/3).
//
// The stream: Philox4x64-10 with key (seed, part index) and counter
// (i, round, 0, 0); each call gives four 64-bit words w. A word becomes the
// uniform u = (⌊w / 2^11⌋ + 1/2)·2^−53, the midpoint of one of 2^53 equal
// cells of (0, 1), so u is never 0 or 1 and 2u − 1 is symmetric about 0.
// Uniform: 2u − 1 of the first word of round 0. Normal: Box–Muller on the
// word pairs (1st, 2nd) and (3rd, 4th), √(−2 ln u₁)·cos 2πu₂ then
// √(−2 ln u₁)·sin 2πu₂ of each; the first of these four within ±3 is taken,
// or else round 1, 2, … is tried the same way. The result depends only on
// (seed, part, i), and on the C library's log, cos and sin for the normal.
double partDeviation(Distribution d, std::uint64_t seed, Part p, std::uint64_t i);

// Sample `i` of the network: each part times 1 + tol·deviation.
Network sampleNetwork(const Network& nominal, const PartTolerances& tolerances, Distribution d,
                      std::uint64_t seed, std::uint64_t i);

// What a run is made of.
struct MonteCarlo {
  Network nominal;  // the rounded network where the run rounds, else the network
  PartTolerances tolerances{};
  Distribution distribution = Distribution::Uniform;
  std::uint64_t seed = 1;
  LoopConditions conditions;
  LoopTargets targets;                     // for the differences fc − B, PM − ph
  std::optional<double> settlingEstimate;  // the calculator's Ts, s
  // With the noise inputs, each sample's noise is analysed too, for the
  // noise figures (jitter, spur, ...); without them those are NaN. The
  // noise loop's conditions are `conditions`.
  NoiseLoop noiseLoop;
  std::optional<NoiseInputs> noise;
  // What each sample holds, in this order.
  std::vector<const Figure*> figures;
};

// The figures a run is asked for: every quantity of the table, in its
// order, the noise's only `withNoise`, and each required figure besides.
std::vector<const Figure*> monteCarloFigures(bool withNoise,
                                             std::span<const Requirement> requirements);

// The samples of a run: a row per sample of its value of each figure, in
// the order of `figures`; NaN where the sample lacks the figure.
class SampleTable {
 public:
  SampleTable(std::vector<const Figure*> figures, std::size_t samples);

  const std::vector<const Figure*>& figures() const { return figures_; }
  std::size_t size() const { return figures_.empty() ? 0 : values_.size() / figures_.size(); }
  // The column of a figure; nothing when the run was not asked for it.
  std::optional<std::size_t> column(const Figure& figure) const;

  std::span<double> row(std::size_t sample);
  std::span<const double> row(std::size_t sample) const;
  double at(std::size_t sample, std::size_t column) const;

 private:
  std::vector<const Figure*> figures_;
  std::vector<double> values_;
};

// Sample i analysed in full, lock time included, and its noise where the
// run has the noise inputs: its value of each of the run's figures, in
// their order.
std::vector<double> sampleFigures(const MonteCarlo& run, std::uint64_t i);

struct FigureSpread {
  const Figure* figure = nullptr;
  std::optional<Spread> spread;  // over the samples that have the figure
  std::size_t missing = 0;       // samples without it
};

struct ToleranceSummary {
  std::size_t samples = 0;
  // The quantities among the samples' figures, in their order: a flag's
  // or a category's quantiles say nothing.
  std::vector<FigureSpread> figures;
  // With constraints: the share of samples that meet all of them, and the
  // share that fails each, in the constraints' order.
  std::optional<Proportion> yield;
  std::vector<Proportion> failing;
};

// Needs at least one sample. The figures' spreads are made on `threads`
// threads (0: every core), each figure's column on its own; the result is
// the same for any number.
// Each constraint's figure must be among the samples'.
ToleranceSummary summarizeSamples(const SampleTable& samples,
                                  std::span<const Requirement> constraints, unsigned threads = 1);

}  // namespace norvek::analysis
