// The loop-analysis page behind F2 on the headless back end: the whole round
// trip from F2 to the main screen shown again (an upper bound of F2 to the
// page shown), and its two parts, the analysis and the painting.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "base/loop_parameters.h"
#include "console/console.h"
#include "hop_example.h"
#include "params/parameter_file.h"
#include "platform/headless_backend.h"
#include "platform/real_file_system.h"
#include "screen/analysis_page.h"
#include "screen/main_screen.h"

namespace norvek {
namespace {

// No dump is asked for, so nothing is ever written through it.
RealFileSystem& unusedFiles() {
  static RealFileSystem files;
  return files;
}

// The headless back end with a key always waiting: every show copies the
// page as a headless run does.
class EndlessKeys final : public HeadlessBackend {
 public:
  explicit EndlessKeys(std::ostream& out) : HeadlessBackend({}, {}, unusedFiles(), out) {}
  std::string waitKey() override { return "x"; }
};

std::unique_ptr<Console> mainScreen(const LoopParameters& p) {
  auto console = std::make_unique<Console>();
  console->setViewport(0, 0, 639, 479, 7, 15);
  console->setLogicalWindow(0, 0, 639, 479);
  paintMainScreen(*console, p);
  return console;
}

void BM_AnalysisPageRoundTrip(benchmark::State& state) {
  const LoopParameters p = testing::hopParameters();
  const auto console = mainScreen(p);
  std::ostringstream out;
  EndlessKeys backend(out);
  ConsoleIo io(*console, backend);
  for (auto _ : state) {
    showAnalysisPage(io, p);
    benchmark::DoNotOptimize(backend.shownPage().pixels.data());
  }
}
BENCHMARK(BM_AnalysisPageRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_AnalyseInputs(benchmark::State& state) {
  const LoopParameters p = testing::hopParameters();
  for (auto _ : state) benchmark::DoNotOptimize(analyseInputs(p));
}
BENCHMARK(BM_AnalyseInputs)->Unit(benchmark::kMicrosecond);

void BM_PaintAnalysisPage(benchmark::State& state) {
  const LoopParameters p = testing::hopParameters();
  const auto console = mainScreen(p);
  const AnalysisReport report = analyseInputs(p);
  for (auto _ : state) {
    paintAnalysisPage(*console, report);
    benchmark::DoNotOptimize(console->page().pixels.data());
  }
}
BENCHMARK(BM_PaintAnalysisPage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvek
