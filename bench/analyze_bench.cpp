// `norvek analyze` on the hop example (900 MHz, 200 kHz reference, a 10 kHz
// loop at 45°, 20 dB from R3C3, 25 MHz to 1 kHz): the whole command with
// its JSON, and its plots from sampling the analysis to the file's bytes.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string_view>
#include <vector>

#include "app/cli/command_line.h"
#include "app/output/analyze_plots.h"
#include "calc/filter_synthesis.h"
#include "hop_example.h"
#include "memory_file_system.h"
#include "platform/svg_png.h"

namespace norvek {
namespace {

const std::vector<std::string_view> kHop = {
    "analyze", "--fv", "900", "--fr",  "200", "--kv", "20",    "--ip", "5", "--bw",
    "10",      "--ph", "45",  "--att", "20",  "--fh", "25000", "--fe", "1"};

void runAnalyze(benchmark::State& state, std::vector<std::string_view> args) {
  MemoryFileSystem fs;
  DisplayOptions display;
  for (auto _ : state) {
    std::ostringstream out, err;
    benchmark::DoNotOptimize(runWithoutDisplay(args, fs, out, err, display, renderSvgAsPng));
  }
}

// Parse, calculate, analyse the classic network and write the JSON.
void BM_analyzeJson(benchmark::State& state) {
  std::vector<std::string_view> args = kHop;
  args.push_back("--json");
  runAnalyze(state, args);
}
BENCHMARK(BM_analyzeJson)->Unit(benchmark::kMicrosecond);

// Three networks: classic, and rounded to E12/E24 nearest and best.
void BM_analyzeRoundedTable(benchmark::State& state) {
  std::vector<std::string_view> args = kHop;
  args.insert(args.end(), {"--round", "E12/E24"});
  runAnalyze(state, args);
}
BENCHMARK(BM_analyzeRoundedTable)->Unit(benchmark::kMicrosecond);

LoopReport hopReport() {
  Calculation calculation;
  calculation.parameters = testing::hopParameters();
  calculation.guardPassed = synthesizeFilter(calculation.parameters, calculation.design);
  AnalyzeRequest request;
  request.sources = {NetworkSource::Classic};
  return reportNetworks(request, calculation);
}

// 400 frequencies sampled from the analysis, the plot model and the file.
void plotBench(benchmark::State& state, PlotKind kind, PlotFormat format) {
  const LoopReport report = hopReport();
  const PlottedNetwork plotted = *plottedNetwork(report);
  for (auto _ : state) {
    const Plot plot = kind == PlotKind::Bode ? makeBodePlot(bodePlotData(plotted, report))
                                             : makeStepPlot(stepPlotData(plotted, report));
    benchmark::DoNotOptimize(plotFile(plot, format, renderSvgAsPng));
  }
}

void BM_bodeSvg(benchmark::State& state) {
  plotBench(state, PlotKind::Bode, PlotFormat::Svg);
}
BENCHMARK(BM_bodeSvg)->Unit(benchmark::kMicrosecond);

void BM_bodePng(benchmark::State& state) {
  plotBench(state, PlotKind::Bode, PlotFormat::Png);
}
BENCHMARK(BM_bodePng)->Unit(benchmark::kMillisecond);

// 1000 times of the frequency error, each its own matrix exponential.
void BM_stepSvg(benchmark::State& state) {
  plotBench(state, PlotKind::Step, PlotFormat::Svg);
}
BENCHMARK(BM_stepSvg)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvek
