/*
 * Turns UTF-8 text into single console bytes and breaks text into lines by byte count. Convert
 * before wrapping: after pcText one byte is one character, whereas a cut in raw UTF-8 could split
 * one.
 */
#include "screen/pc_text.h"

#include <cstdint>

#include "console/unicode.h"

namespace norvek {

std::string pcText(std::string_view utf8) {
  std::string out;
  while (!utf8.empty()) {
    const Utf8Sequence s = decodeUtf8(utf8);
    utf8.remove_prefix(s.length);
    if (s.kind != Utf8Sequence::Kind::Character) {
      out += '?';
    } else if (s.value == U'\u2212') {
      out += '-';
    } else if (s.value == U'\u03C9') {
      out += 'w';  // the code page has no small omega
    } else if (const std::uint8_t code = cp437FromUnicode(s.value); code != 0) {
      out += static_cast<char>(code);
    } else {
      out += '?';
    }
  }
  return out;
}

std::vector<std::string> wrapText(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  while (text.size() > width) {
    // The search includes position width itself, so a word that ends exactly at the limit stays on
    // its line.
    std::size_t cut = text.rfind(' ', width);
    if (cut == std::string_view::npos || cut == 0) cut = width;
    const std::string_view line = text.substr(0, cut);
    lines.emplace_back(line.substr(0, line.find_last_not_of(' ') + 1));
    text.remove_prefix(cut);
    while (text.starts_with(' ')) text.remove_prefix(1);
  }
  // Empty text still yields one empty line.
  if (!text.empty() || lines.empty()) lines.emplace_back(text);
  return lines;
}

}  // namespace norvek
