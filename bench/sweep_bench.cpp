#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "app/cli/command_line.h"
#include "app/output/sweep_rows.h"
#include "app/report/sweep_point.h"
#include "calculation/classic_point.h"
#include "memory_file_system.h"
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

// A whole row of `norvek sweep` over random designs, two inputs typed at
// their entries (B and ph, each its shortest text through the entry), the
// classic results and, with networks, the classic network's fc, PM and lock
// time (arg 1) or fc and PM alone (arg 2).
void BM_sweepRow(benchmark::State& state) {
  const auto designs = bench::randomDesigns(4096);
  AnalyzeRequest request;
  request.sources = {NetworkSource::Classic};
  std::vector<const analysis::Figure*> figures;
  if (state.range(0) >= 1) figures = {analysis::findFigure("fc"), analysis::findFigure("PM")};
  if (state.range(0) == 1) figures.push_back(analysis::findFigure("lock"));
  const SweepColumns columns{
      {InputId::B, InputId::ph},
      figures.empty() ? std::vector<std::string>{} : std::vector<std::string>{"classic"},
      figures};
  std::string line;
  std::size_t i = 0;
  for (auto _ : state) {
    const LoopParameters& p = designs[i++ & 4095];
    const PointSetup setup{
        p, {InputId::B, InputId::ph}, figures.empty() ? nullptr : &request, stepsFor(figures)};
    const double values[] = {p.B, p.ph};
    line.clear();
    appendCsvRow(line, columns, evaluatePoint(setup, values));
    benchmark::DoNotOptimize(line.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_sweepRow)->Arg(0)->Arg(2)->Arg(1)->ArgName("networks");

// norvek optimize on the README's example (the built-in defaults): the lock
// time least with PM >= 40 over B, on every core.
void BM_optimizeReadmeExample(benchmark::State& state) {
  const std::vector<std::string_view> args = {"optimize",   "--vary",    "bw=0.2:1.2",
                                              "--minimize", "lock",      "--require",
                                              "PM>=40",     "--require", "peaking<=3"};
  for (auto _ : state) {
    MemoryFileSystem fs;
    std::ostringstream out, err;
    DisplayOptions display;
    benchmark::DoNotOptimize(runWithoutDisplay(args, fs, out, err, display, nullptr));
  }
}
BENCHMARK(BM_optimizeReadmeExample)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace norvek
