#include "analysis/variation/tolerance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <random>

#include "hop_example.h"

namespace norvek::analysis {
namespace {

using norvek::testing::hopDesign;
using norvek::testing::hopParameters;

MonteCarlo hopRun(PartTolerances tolerances, Distribution d = Distribution::Uniform) {
  MonteCarlo run;
  run.nominal = classicNetwork(hopDesign());
  run.tolerances = tolerances;
  run.distribution = d;
  run.seed = 1;
  run.conditions = loopConditions(hopParameters());
  run.targets = loopTargets(hopParameters());
  run.figures = monteCarloFigures(true, {});
  return run;
}

constexpr PartTolerances kFivePercent = {0.05, 0.05, 0.05, 0.05, 0.05};

// The first `count` samples of a run, made in the order given (all of
// them in turn by default).
SampleTable sampled(const MonteCarlo& run, std::size_t count, std::vector<std::size_t> order = {}) {
  if (order.empty()) {
    order.resize(count);
    std::iota(order.begin(), order.end(), 0);
  }
  SampleTable table(run.figures, count);
  for (const std::size_t i : order) std::ranges::copy(sampleFigures(run, i), table.row(i).begin());
  return table;
}

double valueOf(const SampleTable& samples, std::size_t i, std::string_view name) {
  return samples.at(i, *samples.column(*findFigure(name)));
}

TEST(Tolerances, APartsOwnEntryWinsOverItsClassInAnyOrder) {
  using T = ToleranceTarget;
  const struct {
    std::vector<ToleranceEntry> entries;
    PartTolerances expected;  // C1 C2 R2 C3 R3
  } cases[] = {
      {{{T::Capacitors, 0.05}}, {0.05, 0.05, 0, 0.05, 0}},
      {{{T::Capacitors, 0.05}, {T::Resistors, 0.01}}, {0.05, 0.05, 0.01, 0.05, 0.01}},
      {{{T::C1, 0.02}, {T::Capacitors, 0.05}}, {0.02, 0.05, 0, 0.05, 0}},
      {{{T::Capacitors, 0.05}, {T::C1, 0.02}}, {0.02, 0.05, 0, 0.05, 0}},
      {{{T::R3, 0.1}, {T::Resistors, 0.01}, {T::C3, 0}}, {0, 0, 0.01, 0, 0.1}},
  };
  for (const auto& c : cases) EXPECT_EQ(partTolerances(c.entries), c.expected);
}

// A sample is a function of (seed, part, index) alone: made in a shuffled
// order the figures are the same bytes; another seed gives other values.
TEST(Tolerances, TheSameSeedGivesTheSameSamplesInAnyOrder) {
  for (const Distribution d : {Distribution::Uniform, Distribution::Normal}) {
    const MonteCarlo run = hopRun(kFivePercent, d);
    constexpr std::size_t kSamples = 64;
    const SampleTable serial = sampled(run, kSamples);
    std::vector<std::size_t> order(kSamples);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    const SampleTable shuffled = sampled(run, kSamples, order);
    const std::size_t bytes = kSamples * run.figures.size() * sizeof(double);
    EXPECT_EQ(std::memcmp(serial.row(0).data(), shuffled.row(0).data(), bytes), 0);

    MonteCarlo other = run;
    other.seed = 2;
    EXPECT_NE(valueOf(sampled(other, 1), 0, "fc"), valueOf(serial, 0, "fc"));
    // Each part has a stream of its own, not a shared one.
    EXPECT_NE(partDeviation(d, 1, Part::C1, 0), partDeviation(d, 1, Part::C2, 0));
  }
}

// One part varies: its value's quantiles are those of the uniform
// distribution on C1·(1 ± 5 %), x_p = C1·(1 − tol + 2·tol·p), within a few
// standard errors of a quantile, √(p(1 − p)/n)·2·tol·C1.
TEST(Tolerances, OnePartsQuantilesAreThoseOfTheUniform) {
  const MonteCarlo run = hopRun({0.05, 0, 0, 0, 0});
  constexpr std::size_t kSamples = 20000;
  const ToleranceSummary s = summarizeSamples(sampled(run, kSamples), {});
  const auto spread = [&](std::string_view name) {
    const auto it = std::ranges::find(s.figures, findFigure(name), &FigureSpread::figure);
    EXPECT_NE(it, s.figures.end());
    return *it->spread;
  };
  const double c1 = run.nominal.C1, tol = 0.05;
  const Spread part = spread("C1");
  const struct {
    double p, value;
  } quantiles[] = {
      {0, part.min}, {0.01, part.p1}, {0.5, part.median}, {0.99, part.p99}, {1, part.max}};
  for (const auto& q : quantiles) {
    const double standardError = std::sqrt(std::max(q.p * (1 - q.p), 1e-4) / kSamples) * 2 * tol;
    EXPECT_NEAR(q.value / c1, 1 - tol + 2 * tol * q.p, 4 * standardError) << q.p;
  }
  EXPECT_GT(part.min, c1 * (1 - tol));
  EXPECT_LT(part.max, c1 * (1 + tol));
  // The other parts do not move.
  EXPECT_EQ(spread("C2").min, run.nominal.C2);
  EXPECT_EQ(spread("C2").max, run.nominal.C2);
  // More C1, less loop gain at the crossover: fc falls as C1 rises, so its
  // extremes are those of the extreme C1s.
  const auto fcAt = [&](double c) {
    Network n = run.nominal;
    n.C1 = c;
    return *analyzeLoop(n, run.conditions).fc;
  };
  EXPECT_EQ(spread("fc").min, fcAt(part.max));
  EXPECT_EQ(spread("fc").max, fcAt(part.min));
  // Flags have no quantiles.
  EXPECT_EQ(std::ranges::find(s.figures, findFigure("linear"), &FigureSpread::figure),
            s.figures.end());
}

// With the noise inputs each sample's noise rows are its own network's
// noise, spur included; without them the rows are missing. The summary is
// the same on one thread and on several.
TEST(Tolerances, NoiseRowsAreEachSamplesOwnNoise) {
  MonteCarlo run = hopRun(kFivePercent);
  run.noiseLoop = noiseLoop(hopParameters());
  constexpr std::size_t kSamples = 200;
  const SampleTable quiet = sampled(run, kSamples);
  for (const char* name : {"jitter", "spur", "rms", "L10k"})
    EXPECT_TRUE(std::isnan(valueOf(quiet, 0, name))) << name;

  NoiseInputs& in = run.noise.emplace();
  in.fom = -225;
  in.vco = {{{10e3, -90}, {100e3, -115}, {1e6, -137}}};
  in.leakage = 1e-9;
  const SampleTable samples = sampled(run, kSamples);
  for (const std::size_t i : {std::size_t{0}, std::size_t{137}}) {
    const Network n = sampleNetwork(run.nominal, run.tolerances, run.distribution, run.seed, i);
    const NoiseAnalysis noise = analyzeNoise(n, run.noiseLoop, in);
    ASSERT_TRUE(noise.jitter);
    EXPECT_EQ(valueOf(samples, i, "jitter"), *noise.jitter);
    ASSERT_FALSE(noise.spurs.empty());
    EXPECT_EQ(valueOf(samples, i, "spur"), noise.spurs.front().level);
    // The loop figures do not change with the noise.
    EXPECT_EQ(valueOf(samples, i, "lock"), valueOf(quiet, i, "lock"));
  }

  const ToleranceSummary one = summarizeSamples(samples, {}, 1);
  const ToleranceSummary several = summarizeSamples(samples, {}, 5);
  ASSERT_EQ(one.figures.size(), several.figures.size());
  for (std::size_t f = 0; f < one.figures.size(); ++f) {
    EXPECT_EQ(one.figures[f].figure, several.figures[f].figure);
    EXPECT_EQ(one.figures[f].spread, several.figures[f].spread) << one.figures[f].figure->name;
    EXPECT_EQ(one.figures[f].missing, several.figures[f].missing);
  }
  for (const char* name : {"jitter", "spur"}) {
    const auto it = std::ranges::find(one.figures, findFigure(name), &FigureSpread::figure);
    ASSERT_NE(it, one.figures.end());
    ASSERT_TRUE(it->spread) << name;
    EXPECT_EQ(it->missing, 0u);
    EXPECT_LT(it->spread->min, it->spread->max) << name;
  }
}

// tol is 3σ and nothing goes beyond it: the share within ±σ and the
// standard deviation are those of a normal truncated at ±3σ.
TEST(Tolerances, TheNormalIsTruncatedAtThreeSigma) {
  constexpr std::size_t kDraws = 40000;
  double sumSquares = 0, largest = 0;
  std::size_t withinSigma = 0;
  for (std::size_t i = 0; i < kDraws; ++i) {
    const double d = partDeviation(Distribution::Normal, 11, Part::R2, i);
    sumSquares += d * d;
    largest = std::max(largest, std::abs(d));
    withinSigma += std::abs(d) <= 1.0 / 3;
  }
  EXPECT_LE(largest, 1.0);
  EXPECT_GT(largest, 0.9);  // the tails are there, up to the cut
  // Truncated at 3: Var = 1 − 6φ(3)/(2Φ(3) − 1), P(|z| ≤ 1) = 0.682689/0.997300.
  const double phi3 = std::exp(-4.5) / std::sqrt(2 * M_PI);
  const double sigma = std::sqrt(1 - 6 * phi3 / std::erf(3 / std::sqrt(2.0))) / 3;
  EXPECT_NEAR(std::sqrt(sumSquares / kDraws), sigma, 0.004);
  EXPECT_NEAR(double(withinSigma) / kDraws,
              std::erf(1 / std::sqrt(2.0)) / std::erf(3 / std::sqrt(2.0)), 0.01);
}

Requirement required(std::string_view text) {
  return std::get<Requirement>(parseRequirement(text));
}

TEST(Tolerances, YieldOfCasesBuiltToPassOrFailIsExact) {
  MonteCarlo run = hopRun(kFivePercent);
  const Requirement linear = required("linear");
  run.figures = monteCarloFigures(false, std::span(&linear, 1));
  const SampleTable samples = sampled(run, 500);
  const Requirement always[] = {required("PM>=0"), required("lock<=1"), linear};
  const ToleranceSummary pass = summarizeSamples(samples, always);
  ASSERT_TRUE(pass.yield);
  EXPECT_EQ(pass.yield->share, 1.0);
  EXPECT_EQ(pass.yield->high, 1.0);
  EXPECT_LT(pass.yield->low, 1.0);
  for (const Proportion& f : pass.failing) EXPECT_EQ(f.count, 0u);

  const Requirement never[] = {required("PM>=0"), required("PM>=90"), required("!linear")};
  const ToleranceSummary fail = summarizeSamples(samples, never);
  EXPECT_EQ(fail.yield->share, 0.0);
  EXPECT_EQ(fail.yield->low, 0.0);
  EXPECT_EQ(fail.failing[0].count, 0u);
  EXPECT_EQ(fail.failing[1].share, 1.0);
  EXPECT_EQ(fail.failing[2].share, 1.0);

  // A limit at the least PM of the samples: every sample has at least it,
  // and only those at it have at most it.
  double least = valueOf(samples, 0, "PM");
  for (std::size_t i = 0; i < samples.size(); ++i)
    least = std::min(least, valueOf(samples, i, "PM"));
  const Figure* pm = findFigure("PM");
  const Requirement atTheLeast[] = {{pm, Relation::AtLeast, least, "PM>=least"},
                                    {pm, Relation::AtMost, least, "PM<=least"}};
  const ToleranceSummary edge = summarizeSamples(samples, atTheLeast);
  EXPECT_EQ(edge.failing[0].count, 0u);
  EXPECT_EQ(edge.failing[1].count, samples.size() - 1);

  // Without an error band there is no lock time: a lock constraint fails.
  MonteCarlo noBand = run;
  noBand.conditions.fe = 0;
  const double v = valueOf(sampled(noBand, 1), 0, "lock");
  EXPECT_TRUE(std::isnan(v));
  EXPECT_FALSE(required("lock<=1").metBy(v));
  EXPECT_FALSE(required("lock>=0").metBy(v));
}

// A sample holds the quantities and what is required, not a slot for
// every figure: no category, a flag only when it is required, the noise
// only with the noise.
TEST(Tolerances, ASampleHoldsTheFiguresItIsAskedFor) {
  const Requirement linear = required("linear");
  const std::vector<const Figure*> quiet = monteCarloFigures(false, {});
  const std::vector<const Figure*> flagged = monteCarloFigures(false, std::span(&linear, 1));
  const std::vector<const Figure*> noisy = monteCarloFigures(true, {});
  const auto holds = [](const std::vector<const Figure*>& figures, std::string_view name) {
    return std::ranges::find(figures, findFigure(name)) != figures.end();
  };
  for (const char* name : {"C1", "fc", "PM", "lock", "Ts"}) {
    EXPECT_TRUE(holds(quiet, name)) << name;
    EXPECT_TRUE(holds(noisy, name)) << name;
  }
  EXPECT_FALSE(holds(quiet, "jitter"));
  EXPECT_TRUE(holds(noisy, "jitter"));
  EXPECT_FALSE(holds(quiet, "linear"));
  EXPECT_TRUE(holds(flagged, "linear"));
  EXPECT_FALSE(holds(noisy, "dominant"));
  EXPECT_TRUE(
      std::ranges::is_sorted(noisy, {}, [](const Figure* f) { return f - kFigures.data(); }));

  MonteCarlo run = hopRun(kFivePercent);
  run.figures = flagged;
  const std::vector<double> values = sampleFigures(run, 3);
  ASSERT_EQ(values.size(), flagged.size());
  const SampleTable columns(flagged, 0);
  EXPECT_EQ(values[*columns.column(*findFigure("fc"))],
            valueOf(sampled(hopRun(kFivePercent), 4), 3, "fc"));
  EXPECT_EQ(values[*columns.column(*findFigure("linear"))], 1.0);
  EXPECT_FALSE(columns.column(*findFigure("dominant")));
}

}  // namespace
}  // namespace norvek::analysis
