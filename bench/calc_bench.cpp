#include <benchmark/benchmark.h>

#include "calc/filter_synthesis.h"
#include "calc/result_scaling.h"
#include "random_designs.h"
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

// Over random designs, whose attenuations take the general power of ten.
void BM_synthesizeFilterRandom(benchmark::State& state) {
  const auto designs = bench::randomDesigns(4096);
  FilterDesign d;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(synthesizeFilter(designs[i++ & 4095], d));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_synthesizeFilterRandom);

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
