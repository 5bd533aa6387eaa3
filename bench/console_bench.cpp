// The console operations a screen build is made of: clearing the page,
// printing text, drawing one schematic symbol.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "console/console.h"

namespace norvek {
namespace {

std::unique_ptr<Console> calculatorConsole() {
  auto console = std::make_unique<Console>();
  console->setViewport(0, 0, 639, 479, 7, 15);
  console->setLogicalWindow(0, 0, 639, 479);
  return console;
}

void BM_ClearPage(benchmark::State& state) {
  const auto console = calculatorConsole();
  for (auto _ : state) {
    console->clearScreen(0);
    benchmark::DoNotOptimize(console->page().pixels.data());
  }
}
BENCHMARK(BM_ClearPage);

// All 2400 cells of the grid, row after row, as putText writes them.
void BM_PrintFullScreen(benchmark::State& state) {
  const auto console = calculatorConsole();
  console->setTextRows(1, 30);
  std::string text;
  for (int i = 0; i < kGridColumns * kGridRows; ++i) text += static_cast<char>(32 + i % 95);
  for (auto _ : state) {
    console->moveCursor(1, 1);
    console->putText(text);
    benchmark::DoNotOptimize(console->page().pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_PrintFullScreen);

// One capacitor the way the schematic draws it.
void BM_CapacitorSymbol(benchmark::State& state) {
  const auto console = calculatorConsole();
  for (auto _ : state) {
    console->erasePoint(160, 160);
    console->drawTurtle("c=colour;", {{"colour", 3}});
    console->drawTurtle("bm-8,-2 r16 bm+0,+4 l16");
    console->drawTurtle("bm+8,-0 d30");
    console->drawTurtle("bm+0,-34 u30");
    benchmark::DoNotOptimize(console->page().pixels.data());
  }
}
BENCHMARK(BM_CapacitorSymbol);

}  // namespace
}  // namespace norvek
