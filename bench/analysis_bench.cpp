#include <benchmark/benchmark.h>

#include "analysis/loop/exact_synthesis.h"
#include "analysis/loop/loop_analysis.h"
#include "analysis/loop/standard_values.h"
#include "analysis/noise/noise_analysis.h"
#include "calc/filter_synthesis.h"
#include "hop_example.h"
#include "noise_example.h"

namespace norvek::analysis {
namespace {

Network classicOf(const LoopParameters& p) {
  FilterDesign d;
  synthesizeFilter(p, d);
  return classicNetwork(d);
}

// Every figure of one network, lock time included.
void BM_analyzeLoop(benchmark::State& state) {
  const LoopParameters p = norvek::testing::hopParameters();
  const Network n = classicOf(p);
  const LoopConditions c = loopConditions(p);
  for (auto _ : state) benchmark::DoNotOptimize(analyzeLoop(n, c));
}
BENCHMARK(BM_analyzeLoop);

// The calculator's rules solved for fc = 2 kHz and 45° with Att = 10 dB.
void BM_synthesizeExact(benchmark::State& state) {
  LoopParameters p = norvek::testing::hopParameters();
  p.B = 2;
  p.Att = 10;
  const LoopTargets t = loopTargets(p);
  const LoopConditions c = loopConditions(p);
  for (auto _ : state) benchmark::DoNotOptimize(synthesizeExact(t, c));
}
BENCHMARK(BM_synthesizeExact);

// The 32 neighbour choices of the classic network in E12/E24.
void BM_roundBest(benchmark::State& state) {
  const LoopParameters p = norvek::testing::hopParameters();
  const Network n = classicOf(p);
  const LoopConditions c = loopConditions(p);
  for (auto _ : state)
    benchmark::DoNotOptimize(roundNetwork(n, ESeries::E12, ESeries::E24, Fit::Best, c));
}
BENCHMARK(BM_roundBest);

// One noise analysis of the classic network with every source given: the
// model, the spot levels, the integral to its tolerance and both spurs.
void BM_analyzeNoise(benchmark::State& state) {
  const LoopParameters p = norvek::testing::hopParameters();
  const Network n = classicOf(p);
  const NoiseLoop loop = noiseLoop(p);
  const NoiseInputs in = norvek::testing::exampleNoiseInputs();
  for (auto _ : state) benchmark::DoNotOptimize(analyzeNoise(n, loop, in));
}
BENCHMARK(BM_analyzeNoise);

}  // namespace
}  // namespace norvek::analysis
