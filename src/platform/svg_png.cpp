#include "platform/svg_png.h"

#include <array>

#include "platform/loadable_module.h"
#include "platform/snapshot_files.h"
#include "platform/svg_png_module.h"

namespace norvek {
namespace {

// Opened on the first picture, once for the run.
NorvekSvgToPng renderer() {
  static const LoadableModule module = LoadableModule::open(NORVEK_SVG_PNG_MODULE);
  static const NorvekSvgToPng function = module.symbol<NorvekSvgToPng>(kSvgToPngSymbol);
  return function;
}

void append(void* context, const unsigned char* data, size_t size) {
  static_cast<std::vector<std::uint8_t>*>(context)->insert(
      static_cast<std::vector<std::uint8_t>*>(context)->end(), data, data + size);
}

}  // namespace

// The font caches fontconfig fills for librsvg are never freed, by design;
// a sanitized run of any program that draws a PNG would report them as
// leaks. LeakSanitizer asks the executable for this hook, and every program
// that renders links this file.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

std::vector<std::uint8_t> renderSvgAsPng(std::string_view svg, int width, int height) {
  if (width < 1 || width > kMaxPngSide || height < 1 || height > kMaxPngSide) {
    throw SvgRenderError("the PNG size " + std::to_string(width) + "x" + std::to_string(height) +
                         " is not within 1 to " + std::to_string(kMaxPngSide) + " pixels a side");
  }
  const NorvekSvgToPng render = renderer();
  std::vector<std::uint8_t> png;
  std::array<char, 512> message{};
  if (render(svg.data(), svg.size(), width, height, append, &png, message.data(), message.size()) !=
      0) {
    throw SvgRenderError(message.data());
  }
  return png;
}

void writeSvgAsPng(FileSystem& fileSystem, std::string_view svg, const std::string& path, int width,
                   int height) {
  const std::vector<std::uint8_t> png = renderSvgAsPng(svg, width, height);
  replaceFile(fileSystem, path, {reinterpret_cast<const char*>(png.data()), png.size()}, "plot");
}

}  // namespace norvek
