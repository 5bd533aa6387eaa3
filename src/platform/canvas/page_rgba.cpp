/*
 * Scales the 16 colours once into a table, then copies four bytes per pixel.
 */
#include "platform/canvas/page_rgba.h"

#include <array>
#include <cstring>

#include "platform/png_writer.h"

namespace norvek {

void convertPageToRgba(const Page& page, const Palette& palette, std::span<std::uint8_t> rgba) {
  std::array<std::array<std::uint8_t, 4>, 16> colours{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const Rgb8 colour = toRgb8(palette[i]);
    colours[i] = {colour.red, colour.green, colour.blue, 255};
  }
  std::uint8_t* out = rgba.data();
  for (const std::uint8_t index : page.pixels) {
    // The mask keeps the index inside the table: a pixel of 0x1F takes colour 15.
    std::memcpy(out, colours[index & 15].data(), 4);
    out += 4;
  }
}

}  // namespace norvek
