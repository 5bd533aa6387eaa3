#include <benchmark/benchmark.h>

#include <algorithm>
#include <variant>
#include <vector>

#include "analysis/variation/corners.h"
#include "analysis/variation/tolerance.h"
#include "calc/filter_synthesis.h"
#include "hop_example.h"

namespace norvek::analysis {
namespace {

// 10,000 samples of the hop example's classic network with 5 % capacitors
// and 1 % resistors, each analysed in full (lock time included), run on one
// thread, then summarised with two constraints. Per sample: the time over
// 10,000.
void BM_monteCarlo10k(benchmark::State& state) {
  const LoopParameters p = norvek::testing::hopParameters();
  MonteCarlo run;
  run.nominal = classicNetwork(norvek::testing::hopDesign());
  const ToleranceEntry entries[] = {{ToleranceTarget::Capacitors, 0.05},
                                    {ToleranceTarget::Resistors, 0.01}};
  run.tolerances = partTolerances(entries);
  run.distribution = static_cast<Distribution>(state.range(0));
  run.conditions = loopConditions(p);
  run.targets = loopTargets(p);
  const Requirement constraints[] = {std::get<Requirement>(parseRequirement("PM>=40")),
                                     std::get<Requirement>(parseRequirement("lock<=650u"))};
  run.figures = monteCarloFigures(false, constraints);
  constexpr std::size_t kSamples = 10'000;
  SampleTable values(run.figures, kSamples);
  for (auto _ : state) {
    for (std::size_t i = 0; i < kSamples; ++i)
      std::ranges::copy(sampleFigures(run, i), values.row(i).begin());
    benchmark::DoNotOptimize(summarizeSamples(values, constraints));
  }
  state.counters["per_sample"] = benchmark::Counter(
      kSamples, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_monteCarlo10k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The 2³ + 1 corners of Kv, Ip and fr for the classic network, each
// analysed in full, and their worst case.
void BM_corners3(benchmark::State& state) {
  const LoopParameters p = norvek::testing::hopParameters();
  const Network n = classicNetwork(norvek::testing::hopDesign());
  const CornerRange ranges[] = {
      {CornerInput::Kv, -30, 20}, {CornerInput::Ip, -10, 10}, {CornerInput::fr, -5, 5}};
  for (auto _ : state) {
    const std::vector<Corner> corners = cornerLoops(p, ranges);
    std::vector<LoopAnalysis> analyses;
    analyses.reserve(corners.size());
    for (const Corner& c : corners) analyses.push_back(analyzeCorner(n, c));
    benchmark::DoNotOptimize(worstCase(n, analyses, {}));
  }
}
BENCHMARK(BM_corners3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvek::analysis
