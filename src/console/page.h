// The picture the console produces: 640×480 colour indices and 16 palette
// entries of 6-bit channels. This is all a display back end ever receives.
#pragma once

#include <array>
#include <cstdint>

#include "base/grid_geometry.h"

namespace norvek {

struct Rgb6 {
  std::uint8_t red = 0;  // 0..63 each
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb6&, const Rgb6&) = default;
};

using Palette = std::array<Rgb6, 16>;

// Colour index (0..15) of every pixel, row by row from the top left.
struct Page {
  std::array<std::uint8_t, kPageWidth * kPageHeight> pixels{};

  std::uint8_t at(int x, int y) const { return pixels[y * kPageWidth + x]; }
  std::uint8_t& at(int x, int y) { return pixels[y * kPageWidth + x]; }
};

}  // namespace norvek
