// Reads printed text back from the page by comparing character cells with
// the font's glyphs.
#pragma once

#include <cstdint>
#include <string>

#include "console/font.h"
#include "console/page.h"

namespace norvek::testing {

// True when cell (row, column) holds the glyph of `code` in `ink` on colour 0.
inline bool cellShows(const Page& page, int row, int column, std::uint8_t code, std::uint8_t ink) {
  const Glyph& glyph = fontGlyphs()[code];
  const int x = (column - 1) * kCellWidth;
  const int y = (row - 1) * kCellHeight;
  for (int line = 0; line < kCellHeight; ++line) {
    for (int bit = 0; bit < kCellWidth; ++bit) {
      const bool on = (glyph[line] & (0x80 >> bit)) != 0;
      if (page.at(x + bit, y + line) != (on ? ink : 0)) return false;
    }
  }
  return true;
}

// The byte shown in the cell, printable ASCII tried first; '?' when the cell
// is no glyph in that ink.
inline char cellByte(const Page& page, int row, int column, std::uint8_t ink) {
  for (int code = 32; code < 127; ++code) {
    if (cellShows(page, row, column, static_cast<std::uint8_t>(code), ink)) {
      return static_cast<char>(code);
    }
  }
  for (int code = 0; code < 256; ++code) {
    if (cellShows(page, row, column, static_cast<std::uint8_t>(code), ink)) {
      return static_cast<char>(code);
    }
  }
  return '?';
}

inline std::string rowText(const Page& page, int row, int column, int count, std::uint8_t ink) {
  std::string text;
  for (int c = column; c < column + count; ++c) text += cellByte(page, row, c, ink);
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
