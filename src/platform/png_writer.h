// The page as a picture: 640×480 pixels, each the 4-bit index into a palette
// of the page's 16 colours scaled to 8-bit RGB, encoded as PNG.
#pragma once

#include <cstdint>
#include <vector>

#include "console/page.h"

namespace norvek {

struct Rgb8 {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb8&, const Rgb8&) = default;
};

// A 6-bit channel scaled to 8 bits: c·255/63 rounded to nearest, so that 0
// stays 0 and 63 becomes 255.
constexpr std::uint8_t scaleChannel(std::uint8_t sixBits) {
  return static_cast<std::uint8_t>((sixBits * 255 + 31) / 63);
}

constexpr Rgb8 toRgb8(Rgb6 colour) {
  return {scaleChannel(colour.red), scaleChannel(colour.green), scaleChannel(colour.blue)};
}

// The PNG file's bytes. Throws std::runtime_error if the encoder fails
// (which only a lack of memory can cause).
std::vector<std::uint8_t> encodePng(const Page& page, const Palette& palette);

}  // namespace norvek
