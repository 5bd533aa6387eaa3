#include "console/font.h"

namespace norvek {

// Written by tools/make_font_table.cpp from the console font at build time.
namespace font_table {
extern const std::array<Glyph, 256> kGlyphs;
extern const std::array<char32_t, 256> kUnicode;
}  // namespace font_table

const std::array<Glyph, 256>& fontGlyphs() {
  return font_table::kGlyphs;
}

char32_t glyphUnicode(std::uint8_t code) {
  return font_table::kUnicode[code];
}

}  // namespace norvek
