// The 80×30 text grid read back from the page's pixels, for checking what a
// run shows without looking at a picture.
//
// A cell whose lit pixels form one glyph of the font in one colour over
// colour 0 reads as that glyph; a cell of colour 0 only is empty; anything
// else (line graphics, several colours, a pattern that is no glyph) is other.
// Where several codes share a bitmap the lowest code is read.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/page.h"

namespace norvek {

struct CellReading {
  enum class Kind : std::uint8_t { Empty, FontGlyph, Other };
  Kind kind = Kind::Empty;
  std::uint8_t code = 0;    // the glyph's code (FontGlyph only)
  std::uint8_t colour = 0;  // the glyph's colour index 1..15 (FontGlyph only)
  friend bool operator==(const CellReading&, const CellReading&) = default;
};

// Row by row from the top left, kGridColumns cells per row.
using GridReading = std::array<CellReading, kGridRows * kGridColumns>;

GridReading readGrid(const Page& page);

// kGridRows lines of kGridColumns characters in UTF-8, each ending in LF: a
// glyph's Unicode character, a space for an empty cell, U+FFFD for other.
std::string textDump(const GridReading& grid);

// kGridRows lines of kGridColumns tokens separated by single spaces, each
// line ending in LF: a glyph's colour as one upper-case hex digit, "." for
// an empty cell, "?" for other.
std::string cellsDump(const GridReading& grid);

}  // namespace norvek
