#include <benchmark/benchmark.h>

#include <string>

#include "calculation/classic_point.h"
#include "random_designs.h"

namespace norvek {
namespace {

// A classic-only sweep point over random designs: the synthesis, the nine
// results and their CSV text.
void BM_classicSweepPoint(benchmark::State& state) {
  const auto designs = bench::randomDesigns(4096);
  std::string line;
  std::size_t i = 0;
  for (auto _ : state) {
    line.clear();
    appendClassicFields(line, evaluateClassic(designs[i++ & 4095]));
    benchmark::DoNotOptimize(line.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_classicSweepPoint);

}  // namespace
}  // namespace norvek
