#include <benchmark/benchmark.h>

#include "calc/filter_synthesis.h"
#include "calc/result_scaling.h"
#include "worked_example.h"

namespace norvek {
namespace {

// One recomputation of the calculator with the default inputs.
void BM_synthesizeFilter(benchmark::State& state) {
  const LoopParameters p = testing::defaultParameters();
  FilterDesign d;
  for (auto _ : state) {
    benchmark::DoNotOptimize(synthesizeFilter(p, d));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_synthesizeFilter);

void BM_scaleResults(benchmark::State& state) {
  FilterDesign d;
  synthesizeFilter(testing::defaultParameters(), d);
  for (auto _ : state) {
    benchmark::DoNotOptimize(d);
    benchmark::DoNotOptimize(scaleResults(d));
  }
}
BENCHMARK(BM_scaleResults);

}  // namespace
}  // namespace norvek
