// A character that stands for the line graphics in one cell, for terminals
// that can show only characters: strokes become line and box-drawing
// characters (a line near an edge the eighth-block line along that edge, "_"
// along the bottom; where strokes meet, also across the cell's edge, a
// corner, tee or cross), small rings "o", slants "/" and "\", and anything
// else a block or shade character by where and how densely it is lit.
#pragma once

#include <cstdint>

#include "console/font.h"

namespace norvek {

// The lit pixels just outside a cell, in its neighbours: the column next to
// its left and right edges (bit y for pixel row y) and the row above and
// below it (bit 7 the leftmost pixel).
struct CellBorder {
  std::uint16_t left = 0;
  std::uint16_t right = 0;
  std::uint8_t above = 0;
  std::uint8_t below = 0;
};

// `lit` has a bit for every lit pixel of the 8×16 cell (the layout of a
// font glyph: one byte per row, bit 7 the leftmost pixel). U+0020 for a cell
// without lit pixels.
char32_t lineGraphicsCharacter(const Glyph& lit, const CellBorder& border = {});

}  // namespace norvek
