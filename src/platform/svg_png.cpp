#include "platform/svg_png.h"

#include <array>

#include "platform/loadable_module.h"
#include "platform/snapshot_files.h"
#include "platform/svg_png_module.h"

namespace norvek {
namespace {

// Opened once; never closed, since glib, which librsvg brings in, cannot be
// unloaded from a running process.
NorvekSvgToPng renderer() {
  static const NorvekSvgToPng function = [] {
    auto* module = new LoadableModule(LoadableModule::open(NORVEK_SVG_PNG_MODULE));
    return module->symbol<NorvekSvgToPng>(kSvgToPngSymbol);
  }();
  return function;
}

void append(void* context, const unsigned char* data, size_t size) {
  static_cast<std::vector<std::uint8_t>*>(context)->insert(
      static_cast<std::vector<std::uint8_t>*>(context)->end(), data, data + size);
}

}  // namespace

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

void writeSvgAsPng(std::string_view svg, const std::string& path, int width, int height) {
  const std::vector<std::uint8_t> png = renderSvgAsPng(svg, width, height);
  replaceFile(path, {reinterpret_cast<const char*>(png.data()), png.size()}, "plot");
}

}  // namespace norvek
