// The page as one DEC sixel image, pixel for pixel, for terminals that show
// sixel graphics: 640×480 at an aspect ratio of 1:1, the 16 palette entries
// as colour registers 0–15, each pixel painted in its own colour index.
#pragma once

#include <string>

#include "console/page.h"

namespace norvek {

// The complete device control string: "ESC P 0;1;0 q", the raster
// attributes "1;1;640;480, the registers "#n;2;r;g;b" (channels 0–100), then
// 80 bands of six pixel rows separated by "-". In a band each colour that
// occurs gets one row of sixel characters, "$" between colours; runs of four
// or more equal characters are written "!count<char>", and the empty sixels
// at the end of a colour's row are left out. It ends with "ESC \".
std::string encodeSixel(const Page& page, const Palette& palette);

// A 6-bit channel (0–63) as a sixel colour channel (0–100), rounded.
constexpr int sixelChannel(int value) {
  return (value * 100 + 31) / 63;
}

}  // namespace norvek
