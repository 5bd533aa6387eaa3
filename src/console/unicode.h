// UTF-8 and the PC character set, for the back ends that turn the page into
// text (the dumps, the terminal) and typed text into PC key codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace norvek {

// Appends `c` in UTF-8.
void appendUtf8(std::string& out, char32_t c);

struct Utf8Sequence {
  enum class Kind : std::uint8_t { Character, Invalid, Incomplete };
  Kind kind;
  std::size_t length = 1;  // bytes taken; 1 for an invalid byte
  char32_t value = 0;
};

// The character at the start of `text` (not empty). Overlong forms,
// surrogates and values past U+10FFFF are invalid; a sequence cut off by the
// end of `text` is incomplete.
Utf8Sequence decodeUtf8(std::string_view text);

// The byte of the PC character set (code page 437) whose glyph is `c`, the
// lowest when several are; 0 when there is none. Only printable codes count
// (32–255 but 127): control codes and DEL arrive as keys of their own.
std::uint8_t cp437FromUnicode(char32_t c);

}  // namespace norvek
