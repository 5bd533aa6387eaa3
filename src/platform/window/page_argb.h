// The page as 32-bit ARGB pixels for a streaming texture: SDL has no
// palettised textures, so the palette is applied here, to the whole page at
// once, with the same 6-to-8-bit scaling as the PNG screenshots.
#pragma once

#include <array>
#include <cstdint>

#include "console/page.h"

namespace norvek {

using ArgbPalette = std::array<std::uint32_t, 16>;

// Each entry as 0xFFRRGGBB.
ArgbPalette argbPalette(const Palette& palette);

// Writes the 480 rows of the page to `pixels`, row y starting `pitch` bytes
// after row y − 1; the bytes past each row's 640 pixels are left alone.
void convertPage(const Page& page, const Palette& palette, void* pixels, int pitch);

}  // namespace norvek
