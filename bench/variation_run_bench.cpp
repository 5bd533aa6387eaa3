#include <benchmark/benchmark.h>

#include "analysis/loop/loop_analysis.h"
#include "app/options/requirement_option.h"
#include "app/report/variation_report.h"
#include "calc/filter_synthesis.h"
#include "hop_example.h"
#include "noise_example.h"

namespace norvek {
namespace {

// The hop example's classic network as analyze reports it.
LoopReport hopReport(bool noise = false) {
  const LoopParameters p = testing::hopParameters();
  const FilterDesign design = testing::hopDesign();
  LoopReport report;
  report.targets = analysis::loopTargets(p);
  report.conditions = analysis::loopConditions(p);
  report.settlingEstimate = design.Ts;
  report.noiseLoop = analysis::noiseLoop(p);
  if (noise) {
    report.noise = testing::exampleNoiseInputs();
  }
  NetworkReport n;
  n.name = n.source = "classic";
  n.components = analysis::classicNetwork(design);
  n.analysis = analysis::analyzeLoop(*n.components, report.conditions);
  report.networks.push_back(std::move(n));
  return report;
}

// analyze's Monte Carlo run as the command makes it: 10,000 samples with
// 5 % capacitors and 1 % resistors, lock time included (and the noise with
// the second argument), on the threads of the first (0: every core),
// summarised with two constraints.
void BM_analyzeMonteCarlo10k(benchmark::State& state) {
  const LoopReport report = hopReport(state.range(1) != 0);
  VariationRequest request;
  request.threads = static_cast<unsigned>(state.range(0));
  ToleranceRequest& t = request.tolerance.emplace();
  const analysis::ToleranceEntry entries[] = {{analysis::ToleranceTarget::Capacitors, 0.05},
                                              {analysis::ToleranceTarget::Resistors, 0.01}};
  t.tolerances = analysis::partTolerances(entries);
  t.samples = 10'000;
  t.requirements = {readRequirement("--require", "PM>=40"),
                    readRequirement("--require", "lock<=650u")};
  for (auto _ : state)
    benchmark::DoNotOptimize(reportVariation(request, report, 1, testing::hopParameters()));
}
BENCHMARK(BM_analyzeMonteCarlo10k)
    ->ArgsProduct({{1, 2, 4, 8, 0}, {0, 1}})
    ->ArgNames({"threads", "noise"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace norvek
