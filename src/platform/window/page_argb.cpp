/*
 * Packs the palette into a table once per call, then turns each pixel into a lookup in it,
 * building every row locally before copying it out.
 */
#include "platform/window/page_argb.h"

#include <cstddef>
#include <cstring>

#include "platform/png_writer.h"

namespace norvek {

ArgbPalette argbPalette(const Palette& palette) {
  ArgbPalette argb{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const Rgb8 colour = toRgb8(palette[i]);
    // Red 255, green 128, blue 0 gives 0xFFFF8000; the top byte is full opacity.
    argb[i] = 0xFF000000u | (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) |
              std::uint32_t{colour.blue};
  }
  return argb;
}

void convertPage(const Page& page, const Palette& palette, void* pixels, int pitch) {
  const ArgbPalette argb = argbPalette(palette);
  auto* rowStart = static_cast<unsigned char*>(pixels);
  std::array<std::uint32_t, kPageWidth> row;
  for (int y = 0; y < kPageHeight; ++y) {
    const std::uint8_t* indices = &page.pixels[static_cast<std::size_t>(y) * kPageWidth];
    // The mask keeps the index inside the 16 entries: 0x1F reads entry 15, not past the table.
    for (int x = 0; x < kPageWidth; ++x) row[static_cast<std::size_t>(x)] = argb[indices[x] & 15];
    // The texture's rows need not be aligned for 32-bit stores.
    std::memcpy(rowStart, row.data(), sizeof row);
    // Counted in bytes: a row fills 640 × 4 = 2560, so a smaller positive pitch would overlap
    // rows.
    rowStart += pitch;
  }
}

}  // namespace norvek
