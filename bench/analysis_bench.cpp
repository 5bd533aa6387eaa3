#include <benchmark/benchmark.h>

#include "analysis/exact_synthesis.h"
#include "analysis/loop_analysis.h"
#include "analysis/standard_values.h"
#include "calc/filter_synthesis.h"

namespace norvek::analysis {
namespace {

// The hop of 25 MHz at 900 MHz with a 200 kHz reference and a 10 kHz loop.
LoopParameters hopExample() {
  LoopParameters p;
  p.fv = 900;
  p.fr = 200;
  p.Kv = 20;
  p.Ip = 5;
  p.B = 10;
  p.ph = 45;
  p.Att = 20;
  p.fh = 25000;
  p.fe = 1;
  p.N = 4500;
  return p;
}

Network classicOf(const LoopParameters& p) {
  FilterDesign d;
  synthesizeFilter(p, d);
  return classicNetwork(d);
}

// Every figure of one network, lock time included.
void BM_analyzeLoop(benchmark::State& state) {
  const LoopParameters p = hopExample();
  const Network n = classicOf(p);
  const LoopConditions c = loopConditions(p);
  for (auto _ : state) benchmark::DoNotOptimize(analyzeLoop(n, c));
}
BENCHMARK(BM_analyzeLoop);

// The calculator's rules solved for fc = 2 kHz and 45° with Att = 10 dB.
void BM_synthesizeExact(benchmark::State& state) {
  LoopParameters p = hopExample();
  p.B = 2;
  p.Att = 10;
  const LoopTargets t = loopTargets(p);
  const LoopConditions c = loopConditions(p);
  for (auto _ : state) benchmark::DoNotOptimize(synthesizeExact(t, c));
}
BENCHMARK(BM_synthesizeExact);

// The 32 neighbour choices of the classic network in E12/E24.
void BM_roundBest(benchmark::State& state) {
  const LoopParameters p = hopExample();
  const Network n = classicOf(p);
  const LoopConditions c = loopConditions(p);
  for (auto _ : state)
    benchmark::DoNotOptimize(roundNetwork(n, ESeries::E12, ESeries::E24, Fit::Best, c));
}
BENCHMARK(BM_roundBest);

}  // namespace
}  // namespace norvek::analysis
