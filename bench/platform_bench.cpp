// The headless back end's two costs per snapshot: encoding the screenshot
// and reading the text grid back from the pixels; and the sixel display's
// cost per frame: encoding the main screen as an image.
#include <benchmark/benchmark.h>
#include <png.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "console/backend.h"
#include "console/console.h"
#include "console/grid_readback.h"
#include "memory_file_system.h"
#include "platform/png_writer.h"
#include "platform/terminal/sixel_encoder.h"
#include "screen/console_io.h"
#include "screen/main_loop.h"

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

void BM_TextReadback(benchmark::State& state) {
  const auto console = fullPage();
  for (auto _ : state) {
    const std::string text = textDump(readGrid(console->page()));
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_TextReadback)->Unit(benchmark::kMicrosecond);

// Types one key, then has no more.
class OneKeyBackend final : public Backend {
 public:
  explicit OneKeyBackend(std::string key) : key_(std::move(key)) {}
  void show(const Page&, const Palette&) override {}
  std::string pollKey() override { return {}; }
  std::string waitKey() override {
    if (key_.empty()) throw InputEnded{};
    return std::exchange(key_, {});
  }
  void bell() override {}
  void restore() override {}

 private:
  std::string key_;
};

// The main screen with the default inputs after the space bar computed them.
std::unique_ptr<Console> mainScreenAfterSpace() {
  auto console = std::make_unique<Console>();
  OneKeyBackend backend(" ");
  ConsoleIo io(*console, backend);
  MemoryFileSystem files;
  std::ostringstream errors;
  runCalculator(io, files, errors);
  return console;
}

// One sixel image of the page that `makePage` draws.
void BM_encodeSixel(benchmark::State& state, std::unique_ptr<Console> (*makePage)()) {
  const auto console = makePage();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string image = encodeSixel(console->page(), console->palette());
    bytes = image.size();
    benchmark::DoNotOptimize(image.data());
  }
  state.counters["sixel_bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(BM_encodeSixel, mainScreen, &mainScreenAfterSpace)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_encodeSixel, fullPage, &fullPage)->Unit(benchmark::kMicrosecond);

// The screenshot as it was encoded before the palette image, 24-bit RGB with
// the same libpng settings, kept here only to compare time and size with.
std::vector<std::uint8_t> encodeRgbPng(const Page& page, const Palette& palette) {
  std::vector<std::uint8_t> rgb(page.pixels.size() * 3);
  for (std::size_t i = 0; i < page.pixels.size(); ++i) {
    const Rgb8 colour = toRgb8(palette[page.pixels[i] & 15]);
    rgb[3 * i] = colour.red;
    rgb[3 * i + 1] = colour.green;
    rgb[3 * i + 2] = colour.blue;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kPageWidth;
  image.height = kPageHeight;
  image.format = PNG_FORMAT_RGB;
  image.flags = PNG_IMAGE_FLAG_FAST;
  std::vector<std::uint8_t> png(PNG_IMAGE_PNG_SIZE_MAX(image));
  png_alloc_size_t size = png.size();
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr)) {
    throw std::runtime_error(image.message);
  }
  png.resize(size);
  return png;
}

using PngEncoder = std::vector<std::uint8_t> (*)(const Page&, const Palette&);

// One screenshot of the page that `makePage` draws, by `encode`.
void BM_EncodePng(benchmark::State& state, PngEncoder encode,
                  std::unique_ptr<Console> (*makePage)()) {
  const auto console = makePage();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto png = encode(console->page(), console->palette());
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(BM_EncodePng, palette_mainScreen, &encodePng, &mainScreenAfterSpace)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EncodePng, rgb_mainScreen, &encodeRgbPng, &mainScreenAfterSpace)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EncodePng, palette_fullPage, &encodePng, &fullPage)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EncodePng, rgb_fullPage, &encodeRgbPng, &fullPage)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvek
