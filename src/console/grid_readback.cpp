/*
 * Recovers characters from pixels: each 8×16 cell is packed into a bitmap with the font's bit
 * layout and looked up in a table from bitmap to code. The table is built from the font on first
 * use and shared by later readings. The two dump functions work on the finished grid alone and
 * print it as characters or as colours.
 */
#include "console/grid_readback.h"

#include <cstring>
#include <unordered_map>

#include "console/font.h"
#include "console/unicode.h"

namespace norvek {
namespace {

struct GlyphHash {
  // The lower half is multiplied before the XOR; without that, glyphs with two equal halves would
  // all hash the same value, 0.
  std::size_t operator()(const Glyph& glyph) const {
    std::uint64_t top;
    std::uint64_t bottom;
    std::memcpy(&top, glyph.data(), 8);
    std::memcpy(&bottom, glyph.data() + 8, 8);
    return std::hash<std::uint64_t>{}(top ^ (bottom * 0x9E3779B97F4A7C15ULL));
  }
};

using GlyphCodes = std::unordered_map<Glyph, std::uint8_t, GlyphHash>;

// Bitmap -> lowest code drawn with it. The blank bitmap is left out: a cell
// without lit pixels is empty, whatever code printed it.
const GlyphCodes& glyphCodes() {
  static const GlyphCodes codes = [] {
    GlyphCodes map;
    const auto& glyphs = fontGlyphs();
    for (int code = 0; code < 256; ++code) {
      // emplace keeps an entry that is already there, so counting upwards leaves the lowest code
      // for a shared bitmap.
      if (glyphs[code] != Glyph{}) map.emplace(glyphs[code], static_cast<std::uint8_t>(code));
    }
    return map;
  }();
  return codes;
}

CellReading readCell(const Page& page, int row, int column, const GlyphCodes& codes) {
  const int left = column * kCellWidth;
  const int top = row * kCellHeight;
  std::uint8_t colour = 0;
  Glyph bitmap{};
  for (int y = 0; y < kCellHeight; ++y) {
    const std::uint8_t* pixel = &page.pixels[(top + y) * kPageWidth + left];
    std::uint8_t bits = 0;
    for (int x = 0; x < kCellWidth; ++x) {
      if (pixel[x] == 0) continue;
      // colour stays 0 until the first lit pixel sets it; a second colour settles the cell as
      // Other at once.
      if (colour != 0 && pixel[x] != colour) return {CellReading::Kind::Other};
      colour = pixel[x];
      // x = 0 sets 0x80 and x = 7 sets 0x01, as in Glyph.
      bits |= static_cast<std::uint8_t>(0x80 >> x);
    }
    bitmap[y] = bits;
  }
  if (colour == 0) return {CellReading::Kind::Empty};
  const auto found = codes.find(bitmap);
  if (found == codes.end()) return {CellReading::Kind::Other};
  return {CellReading::Kind::FontGlyph, found->second, colour};
}

constexpr char32_t kReplacementCharacter = U'\uFFFD';

}  // namespace

GridReading readGrid(const Page& page) {
  const GlyphCodes& codes = glyphCodes();
  GridReading grid;
  for (int row = 0; row < kGridRows; ++row) {
    for (int column = 0; column < kGridColumns; ++column) {
      grid[row * kGridColumns + column] = readCell(page, row, column, codes);
    }
  }
  return grid;
}

std::string textDump(const GridReading& grid) {
  std::string text;
  // Room for three UTF-8 bytes a cell, the length of U+FFFD, plus one LF a row.
  text.reserve(grid.size() * 3 + kGridRows);
  for (std::size_t i = 0; i < grid.size(); ++i) {
    switch (grid[i].kind) {
      case CellReading::Kind::Empty:
        text += ' ';
        break;
      case CellReading::Kind::FontGlyph:
        appendUtf8(text, glyphUnicode(grid[i].code));
        break;
      case CellReading::Kind::Other:
        appendUtf8(text, kReplacementCharacter);
        break;
    }
    if ((i + 1) % kGridColumns == 0) text += '\n';
  }
  return text;
}

std::string cellsDump(const GridReading& grid) {
  constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(grid.size() * 2);
  for (std::size_t i = 0; i < grid.size(); ++i) {
    switch (grid[i].kind) {
      case CellReading::Kind::Empty:
        text += '.';
        break;
      case CellReading::Kind::FontGlyph:
        text += kHexDigits[grid[i].colour & 15];
        break;
      case CellReading::Kind::Other:
        text += '?';
        break;
    }
    // The separator doubles as the line end, so a cell takes exactly two characters and no line
    // ends in a blank.
    text += (i + 1) % kGridColumns == 0 ? '\n' : ' ';
  }
  return text;
}

}  // namespace norvek
