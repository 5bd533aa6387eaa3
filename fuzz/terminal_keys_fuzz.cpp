// Any bytes from a terminal: the settling parse uses them all up, every key
// it yields is a PC key (one byte other than 0, or 0 and a scan code), and
// splitting the bytes into two reads changes nothing — the bytes held back
// by the first parse are taken up again with the second read. So in each
// character set a terminal can work in.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/terminal_keys.h"

namespace {

void checkKeys(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    const bool character = key.size() == 1 && key[0] != '\0';
    const bool extended = key.size() == 2 && key[0] == '\0';
    if (!character && !extended) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first byte chooses where the second read begins, the second the
  // terminal's character set.
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::size_t split = data[0] % (bytes.size() + 1);
  constexpr norvek::TerminalCharset kCharsets[] = {norvek::TerminalCharset::Utf8,
                                                   norvek::TerminalCharset::Latin1,
                                                   norvek::TerminalCharset::Cp437};
  const norvek::TerminalCharset charset = kCharsets[data[1] % 3];
  const auto parse = [&](std::string_view part, bool final) {
    return norvek::parseTerminalKeys(part, final, charset);
  };

  const norvek::KeyParse whole = parse(bytes, true);
  if (whole.consumed != bytes.size()) std::abort();
  checkKeys(whole.keys);

  const norvek::KeyParse waiting = parse(bytes, false);
  if (waiting.consumed > bytes.size()) std::abort();
  checkKeys(waiting.keys);

  const norvek::KeyParse first = parse(bytes.substr(0, split), false);
  if (first.consumed > split) std::abort();
  const norvek::KeyParse second = parse(bytes.substr(first.consumed), true);
  std::vector<std::string> keys = first.keys;
  keys.insert(keys.end(), second.keys.begin(), second.keys.end());
  if (keys != whole.keys) std::abort();
  return 0;
}
