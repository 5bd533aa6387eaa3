// The 8×16 glyphs of the PC character set (code page 437) that the text grid
// draws with, and the Unicode character each glyph stands for.
#pragma once

#include <array>
#include <cstdint>

namespace norvek {

// One byte per pixel row, top row first; bit 7 is the leftmost pixel.
using Glyph = std::array<std::uint8_t, 16>;

// The 256 glyphs in code-page-437 order.
const std::array<Glyph, 256>& fontGlyphs();

// The first Unicode value the font's own table gives for that code; U+0020
// for the blank glyphs 0, 32 and 255, so that text read back from the page
// shows them as spaces.
char32_t glyphUnicode(std::uint8_t code);

}  // namespace norvek
