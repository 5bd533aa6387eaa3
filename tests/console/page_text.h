// Reads printed text back from the page through the grid read-back.
#pragma once

#include <cstdint>
#include <string>

#include "console/grid_readback.h"
#include "console/page.h"

namespace norvek::testing {

inline CellReading cellAt(const Page& page, int row, int column) {
  return readGrid(page)[(row - 1) * kGridColumns + (column - 1)];
}

// The byte a cell shows in `ink` on colour 0: a space for an empty cell, '?'
// for anything else.
inline char cellByte(const CellReading& cell, std::uint8_t ink) {
  if (cell.kind == CellReading::Kind::Empty) return ' ';
  if (cell.kind == CellReading::Kind::FontGlyph && cell.colour == ink) {
    return static_cast<char>(cell.code);
  }
  return '?';
}

// True when cell (row, column) holds the glyph of `code` in `ink` on colour 0.
inline bool cellShows(const Page& page, int row, int column, std::uint8_t code, std::uint8_t ink) {
  const CellReading cell = cellAt(page, row, column);
  if (cell.kind == CellReading::Kind::Empty) return code == ' ';
  return cell.kind == CellReading::Kind::FontGlyph && cell.code == code && cell.colour == ink;
}

inline std::string rowText(const Page& page, int row, int column, int count, std::uint8_t ink) {
  const GridReading grid = readGrid(page);
  std::string text;
  for (int c = column; c < column + count; ++c) {
    text += cellByte(grid[(row - 1) * kGridColumns + (c - 1)], ink);
  }
  return text;
}

// Number of pixels that differ between two pages.
inline int changedPixels(const Page& before, const Page& after) {
  int count = 0;
  for (std::size_t i = 0; i < before.pixels.size(); ++i)
    count += before.pixels[i] != after.pixels[i];
  return count;
}

}  // namespace norvek::testing
