#include <benchmark/benchmark.h>

#include "analysis/loop_analysis.h"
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

}  // namespace
}  // namespace norvek::analysis
