// The page as the canvas takes it: 640×480 pixels of four bytes, red, green,
// blue and an opaque alpha, row by row, with the same 6-to-8-bit scaling of
// the palette as the PNG screenshots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "console/page.h"

namespace norvek {

inline constexpr std::size_t kRgbaPageBytes = std::size_t{kPageWidth} * kPageHeight * 4;

// Writes the page into `rgba`, which holds kRgbaPageBytes.
void convertPageToRgba(const Page& page, const Palette& palette, std::span<std::uint8_t> rgba);

}  // namespace norvek
