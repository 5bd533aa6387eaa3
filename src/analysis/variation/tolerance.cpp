/*
 * Draws copies of a network with its parts varied within tolerance, evaluates figures for each
 * copy, and reduces the resulting table to spreads and pass rates. The random numbers come from a
 * counter-based generator addressed by seed, part and sample index, so no generator state is
 * carried between calls and one sample can be reproduced alone. sampleFigures turns an index into
 * a row of values in the order of the run's figures; summarizeSamples reads the table by column,
 * so the table must be built with that same list. NaN stands for a figure that a sample lacks.
 */
#include "analysis/variation/tolerance.h"

// Random123 stops on architectures it has not been tested on, WebAssembly
// among them. Philox4x64 needs nothing of the architecture but the 128-bit
// product of two 64-bit words, which clang gives there too; so the web
// build says so and names one of the tested architectures for this include
// only.
#if defined(__wasm__) && !defined(__riscv)
#define R123_USE_GNU_UINT128 1
#define __riscv 1
#include <Random123/philox.h>
#undef __riscv
#else
#include <Random123/philox.h>
#endif

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "analysis/explore/ordered_map.h"

namespace norvek::analysis {
namespace {

// Indexed by the value of Part, so the order must follow the enum's.
constexpr std::string_view kPartNames[] = {"C1", "C2", "R2", "C3", "R3"};
constexpr std::string_view kDistributionNames[] = {"uniform", "normal"};

// Normal draws beyond this many σ are drawn again: tol is 3σ.
constexpr double kTruncation = 3;

constexpr std::size_t indexOf(Part p) {
  return static_cast<std::size_t>(p);
}

using Philox = r123::Philox4x64;

Philox::ctr_type streamWords(std::uint64_t seed, Part p, std::uint64_t i, std::uint64_t round) {
  const Philox::key_type key = {{seed, static_cast<std::uint64_t>(indexOf(p))}};
  // The sample index and the round occupy separate counter words, so a redraw for one sample
  // cannot land on the draws of another.
  const Philox::ctr_type counter = {{i, round, 0, 0}};
  return Philox{}(counter, key);
}

// The midpoint of one of 2^53 equal cells of (0, 1): exact in a double.
double unitInterval(std::uint64_t word) {
  constexpr double kCell = 0x1p-53;
  return (static_cast<double>(word >> 11) + 0.5) * kCell;
}

double normalDeviation(std::uint64_t seed, Part p, std::uint64_t i) {
  // The loop has no fixed bound, but only about 0.27 % of normal draws lie beyond 3σ, and another
  // round is needed only when all four candidates do.
  for (std::uint64_t round = 0;; ++round) {
    const Philox::ctr_type w = streamWords(seed, p, i, round);
    for (std::size_t pair = 0; pair < 2; ++pair) {
      // A zero word still maps to 2^-54 rather than 0, which keeps the logarithm finite.
      const double radius = std::sqrt(-2 * std::log(unitInterval(w[2 * pair])));
      const double angle = 2 * std::numbers::pi * unitInterval(w[2 * pair + 1]);
      // Dividing by the truncation converts σ units to tolerance units: z = 1.5 returns 0.5, which
      // is +2.5 % on a ±5 % part. Candidates after the accepted one are dropped, since keeping
      // them for a later call would make samples depend on the order in which they are made.
      for (const double z : {radius * std::cos(angle), radius * std::sin(angle)})
        if (std::abs(z) <= kTruncation) return z / kTruncation;
    }
  }
}

}  // namespace

std::string_view partName(Part p) {
  return kPartNames[indexOf(p)];
}

// The reference points into the given network, so writing through it changes that network;
// sampleNetwork scales its copy this way.
double& partValue(Network& n, Part p) {
  switch (p) {
    case Part::C1:
      return n.C1;
    case Part::C2:
      return n.C2;
    case Part::R2:
      return n.R2;
    case Part::C3:
      return n.C3;
    case Part::R3:
      break;
  }
  return n.R3;
}

bool isCapacitor(Part p) {
  return p == Part::C1 || p == Part::C2 || p == Part::C3;
}

PartTolerances partTolerances(std::span<const ToleranceEntry> entries) {
  // In the order of Part, because indexOf picks the part's own target from it.
  constexpr ToleranceTarget kOwn[] = {ToleranceTarget::C1, ToleranceTarget::C2, ToleranceTarget::R2,
                                      ToleranceTarget::C3, ToleranceTarget::R3};
  const auto classOf = [](Part p) {
    return isCapacitor(p) ? ToleranceTarget::Capacitors : ToleranceTarget::Resistors;
  };
  // Starts at zero, so parts that no entry names stay exact. Capacitors at 0.1 with C2 at 0.02
  // gives 0.1 for C1 and C3, 0.02 for C2, and 0 for both resistors.
  PartTolerances tolerances{};
  for (const Part p : kParts) {
    // The class first, then the part's own entry over it.
    for (const ToleranceTarget target : {classOf(p), kOwn[indexOf(p)]})
      for (const ToleranceEntry& e : entries)
        if (e.target == target) tolerances[indexOf(p)] = e.relative;
  }
  return tolerances;
}

std::string_view distributionName(Distribution d) {
  return kDistributionNames[static_cast<std::size_t>(d)];
}

std::optional<Distribution> parseDistribution(std::string_view name) {
  if (name == kDistributionNames[0]) return Distribution::Uniform;
  if (name == kDistributionNames[1]) return Distribution::Normal;
  return std::nullopt;
}

double partDeviation(Distribution d, std::uint64_t seed, Part p, std::uint64_t i) {
  if (d == Distribution::Normal) return normalDeviation(seed, p, i);
  return 2 * unitInterval(streamWords(seed, p, i, 0)[0]) - 1;
}

Network sampleNetwork(const Network& nominal, const PartTolerances& tolerances, Distribution d,
                      std::uint64_t seed, std::uint64_t i) {
  Network n = nominal;
  for (const Part p : kParts) {
    const double tol = tolerances[indexOf(p)];
    // An exact part is skipped without a draw. This does not shift the other parts' values,
    // because each draw is addressed by its part and not by how many draws came before.
    if (tol != 0) partValue(n, p) *= 1 + tol * partDeviation(d, seed, p, i);
  }
  return n;
}

std::vector<const Figure*> monteCarloFigures(bool withNoise,
                                             std::span<const Requirement> requirements) {
  std::vector<const Figure*> figures;
  for (const Figure& f : kFigures) {
    // Figures are matched by address, so a requirement counts only if it points into kFigures
    // itself. Walking the table also gives a figure required twice just one column.
    const bool required =
        std::ranges::any_of(requirements, [&f](const Requirement& r) { return r.figure == &f; });
    const bool spread = f.kind() == FigureKind::Quantity && (withNoise || !isNoiseFigure(f));
    if (spread || required) figures.push_back(&f);
  }
  return figures;
}

// The size of values_ is read from the member figures_, since the parameter has been moved from by
// then; figures_ must stay declared first. Rows that are never filled read as missing figures.
SampleTable::SampleTable(std::vector<const Figure*> figures, std::size_t samples)
    : figures_(std::move(figures)),
      values_(figures_.size() * samples, std::numeric_limits<double>::quiet_NaN()) {}

std::optional<std::size_t> SampleTable::column(const Figure& figure) const {
  const auto found = std::ranges::find(figures_, &figure);
  if (found == figures_.end()) return std::nullopt;
  return static_cast<std::size_t>(found - figures_.begin());
}

// Rows are disjoint slices of one buffer, so threads may fill different rows without a lock. The
// span is usable only while the table lives.
std::span<double> SampleTable::row(std::size_t sample) {
  return std::span(values_).subspan(sample * figures_.size(), figures_.size());
}

std::span<const double> SampleTable::row(std::size_t sample) const {
  return std::span(values_).subspan(sample * figures_.size(), figures_.size());
}

double SampleTable::at(std::size_t sample, std::size_t column) const {
  return values_[sample * figures_.size() + column];
}

std::vector<double> sampleFigures(const MonteCarlo& run, std::uint64_t i) {
  const Network n = sampleNetwork(run.nominal, run.tolerances, run.distribution, run.seed, i);
  const LoopAnalysis a = analyzeLoop(n, run.conditions);
  std::optional<NoiseAnalysis> noise;
  if (run.noise) noise = analyzeNoise(n, run.noiseLoop, a, *run.noise);
  // Holds pointers to the locals above, so it must not outlive this call. The noise pointer is
  // null when the run has no noise inputs.
  const FigureSource source{&n, &a, run.targets, run.settlingEstimate, noise ? &*noise : nullptr};
  std::vector<double> values;
  values.reserve(run.figures.size());
  for (const Figure* f : run.figures)
    values.push_back(f->value(source).value_or(std::numeric_limits<double>::quiet_NaN()));
  return values;
}

ToleranceSummary summarizeSamples(const SampleTable& samples,
                                  std::span<const Requirement> constraints, unsigned threads) {
  ToleranceSummary s;
  s.samples = samples.size();
  const std::vector<const Figure*>& figures = samples.figures();
  std::vector<std::size_t> columns;
  for (std::size_t c = 0; c < figures.size(); ++c)
    if (figures[c]->kind() == FigureKind::Quantity) columns.push_back(c);
  // One column a point: each is gathered and selected on its own thread,
  // and handed back in the samples' order.
  orderedMap(
      columns.size(), {threads, 1, 0},
      [&](std::size_t c) {
        const std::size_t column = columns[c];
        std::vector<double> present;
        present.reserve(samples.size());
        // NaN has no place in an ordering, so it must be left out before spreadOf selects by rank.
        for (std::size_t i = 0; i < samples.size(); ++i)
          if (const double v = samples.at(i, column); !std::isnan(v)) present.push_back(v);
        // Counted before the values are moved into spreadOf, after which the size of the vector
        // would no longer tell.
        const std::size_t missing = samples.size() - present.size();
        return FigureSpread{figures[column], spreadOf(std::move(present)), missing};
      },
      [&](std::size_t, FigureSpread spread) { s.figures.push_back(std::move(spread)); });
  if (constraints.empty()) return s;

  std::vector<std::size_t> constrained;
  // Dereferenced unchecked, so each constraint's figure needs a column; passing the same
  // constraints to monteCarloFigures provides it.
  for (const Requirement& r : constraints) constrained.push_back(*samples.column(*r.figure));
  std::vector<std::size_t> failing(constraints.size());
  std::size_t passing = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    bool all = true;
    for (std::size_t c = 0; c < constraints.size(); ++c) {
      if (constraints[c].metBy(samples.at(i, constrained[c]))) continue;
      // A sample is counted under each constraint it fails but only once against the yield. If 10
      // of 100 samples fail both of two constraints, each failing share is 0.1 and the yield is
      // 0.9, not 0.8.
      ++failing[c];
      all = false;
    }
    passing += all;
  }
  s.yield = wilsonProportion(passing, samples.size());
  for (const std::size_t count : failing)
    s.failing.push_back(wilsonProportion(count, samples.size()));
  return s;
}

}  // namespace norvek::analysis
