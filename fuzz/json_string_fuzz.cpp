// Writes arbitrary bytes as a JSON string and as a key, and checks that the
// text is JSON whose string gives the bytes back: valid UTF-8 stays as it
// is, every other byte above ASCII and every control byte is escaped as
// the code point of its value, quotes and backslashes are escaped. The
// check reads the text on its own, without the writer's UTF-8 decoder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/output/json_writer.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

// The length of the valid UTF-8 sequence of two to four bytes at the start
// of `s`, or 0: no overlong forms, no surrogates, nothing past U+10FFFF.
std::size_t utf8Length(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t value = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
  } else {
    return 0;
  }
  if (s.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(i) & 0x3F);
  }
  const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < least[length] || value > 0x10FFFF) return 0;
  if (value >= 0xD800 && value <= 0xDFFF) return 0;
  return length;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  check(false);
  return 0;
}

// The bytes of the JSON string that starts `text` at its opening quote;
// `text` is left after its closing quote.
std::string readString(std::string_view& text) {
  check(!text.empty() && text.front() == '"');
  text.remove_prefix(1);
  std::string bytes;
  for (;;) {
    check(!text.empty());
    const unsigned char c = static_cast<unsigned char>(text.front());
    if (c == '"') break;
    check(c >= 0x20 && c != 0x7F);
    if (c >= 0x80) {
      const std::size_t length = utf8Length(text);
      check(length > 0);
      bytes += text.substr(0, length);
      text.remove_prefix(length);
      continue;
    }
    text.remove_prefix(1);
    if (c != '\\') {
      bytes += static_cast<char>(c);
      continue;
    }
    check(!text.empty());
    const char escape = text.front();
    text.remove_prefix(1);
    switch (escape) {
      case '"':
      case '\\':
        bytes += escape;
        break;
      case 'n':
        bytes += '\n';
        break;
      case 'r':
        bytes += '\r';
        break;
      case 't':
        bytes += '\t';
        break;
      case 'u': {
        check(text.size() >= 4);
        int code = 0;
        for (int i = 0; i < 4; ++i) code = code * 16 + hexDigit(text[static_cast<std::size_t>(i)]);
        text.remove_prefix(4);
        // Only single bytes are escaped so: a control byte, DEL, or a byte
        // that is not part of valid UTF-8.
        check(code < 0x20 || code >= 0x7F);
        check(code <= 0xFF);
        bytes += static_cast<char>(code);
        break;
      }
      default:
        check(false);
    }
  }
  text.remove_prefix(1);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  norvek::JsonWriter value;
  value.string(input);
  std::string_view text = value.text();
  check(readString(text) == input);
  check(text.empty());

  norvek::JsonWriter object;
  object.beginObject().key(input).null().endObject();
  text = object.text();
  check(text.starts_with("{\n  "));
  text.remove_prefix(4);
  check(readString(text) == input);
  check(text == ": null\n}");
  return 0;
}
