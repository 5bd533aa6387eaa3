// Graphics cells that hold plot curves, for terminals that show Braille
// patterns: such a cell is drawn as one of U+2800–U+28FF, its 2×4 dots
// standing for 4×4-pixel blocks of the cell, instead of the shade, block or
// stray line character that line_graphics.h would give a curve. Every other
// graphics cell (wires, frames, axes, grid, fills) keeps those characters.
#pragma once

#include <array>
#include <cstdint>

#include "console/grid_readback.h"
#include "console/page.h"

namespace norvek {

enum class GraphicsKind : std::uint8_t { LineShape, Curve, Shade };

struct GraphicsCell {
  GraphicsKind kind = GraphicsKind::LineShape;
  char32_t braille = 0;     // Curve only: the pattern, U+2800 + its dots
  std::uint8_t colour = 0;  // Curve only: the curve's colour index
  friend bool operator==(const GraphicsCell&, const GraphicsCell&) = default;
};

// Row by row from the top left, kGridColumns cells per row.
using GraphicsCells = std::array<GraphicsCell, kGridRows * kGridColumns>;

// Braille dots by the 4×4-pixel block they stand for: the left column of
// dots is the cell's left half, the four rows its four quarters from the top.
// Dots 1 2 3 7 down the left, 4 5 6 8 down the right (U+2800 + their bits).
inline constexpr std::uint8_t kBrailleDot[4][2] = {
    {0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

// The kind of every cell that `reading` (of `page`) has as other; glyphs and
// empty cells are line shapes here, which is to say not curves.
GraphicsCells classifyGraphicsCells(const Page& page, const GridReading& reading);

}  // namespace norvek
