// The headless back end's two costs per snapshot: encoding the screenshot
// and reading the text grid back from the pixels.
#include <benchmark/benchmark.h>

#include <memory>

#include "console/console.h"
#include "platform/grid_readback.h"
#include "platform/png_writer.h"

namespace norvek {
namespace {

// Every cell printed, all 256 codes in all colours, with a frame drawn
// across the text: the most a page ever holds.
std::unique_ptr<Console> fullPage() {
  auto console = std::make_unique<Console>();
  console->setTextRows(1, 30);
  for (int row = 1; row <= kGridRows; ++row) {
    console->moveCursor(row, 1);
    for (int column = 1; column <= kGridColumns; ++column) {
      console->setTextColour((row + column) % 15 + 1);
      console->putByte(static_cast<std::uint8_t>(row * kGridColumns + column));
    }
  }
  console->drawTurtle("bm100,100 c3 r440 d280 l440 u280");
  return console;
}

void BM_EncodePng(benchmark::State& state) {
  const auto console = fullPage();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto png = encodePng(console->page(), console->palette());
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMillisecond);

void BM_TextReadback(benchmark::State& state) {
  const auto console = fullPage();
  for (auto _ : state) {
    const std::string text = textDump(readGrid(console->page()));
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_TextReadback)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvek
