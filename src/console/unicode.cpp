/*
 * Converts code points to UTF-8 and back, and to bytes of the PC character set. Decoding takes the
 * length from the lead byte, adds six bits per further byte and checks the range only at the end.
 * The table for the PC set is built once, on the first lookup.
 */
#include "console/unicode.h"

#include <array>
#include <unordered_map>

#include "console/font.h"

namespace norvek {
namespace {

// The length of the UTF-8 sequence that `lead` starts, 0 for a byte that
// cannot start one.
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only start overlong forms, and 0x80 to 0xBF only continue a sequence.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

Utf8Sequence decodeUtf8(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = sequenceLength(lead);
  if (length == 0) return {Utf8Sequence::Kind::Invalid};
  if (length == 1) return {Utf8Sequence::Kind::Character, 1, lead};
  // Keeps the lead's payload bits: 0xE2 with length 3 is masked by 0x0F and gives 2.
  char32_t value = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    // Checked byte by byte, so a wrong byte before the cut gives Invalid, not Incomplete.
    if (i == text.size()) return {Utf8Sequence::Kind::Incomplete};
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return {Utf8Sequence::Kind::Invalid};
    value = (value << 6) | (next & 0x3F);
  }
  constexpr std::array<char32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
  // 0xE0 0x80 0x80 gives 0, below the 0x800 that three bytes need.
  if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return {Utf8Sequence::Kind::Invalid};
  }
  return {Utf8Sequence::Kind::Character, length, value};
}

std::uint8_t cp437FromUnicode(char32_t c) {
  static const std::unordered_map<char32_t, std::uint8_t> codes = [] {
    std::unordered_map<char32_t, std::uint8_t> map;
    for (int code = 255; code >= 32; --code) {  // downwards: the lowest code wins
      if (code == 127) continue;
      map[glyphUnicode(static_cast<std::uint8_t>(code))] = static_cast<std::uint8_t>(code);
    }
    return map;
  }();
  const auto found = codes.find(c);
  // No entry has the value 0, since the codes start at 32.
  return found == codes.end() ? 0 : found->second;
}

}  // namespace norvek
