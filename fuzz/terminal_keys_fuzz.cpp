// Any bytes from a terminal: the settling parse uses them all up, every key
// it yields is a PC key (one byte other than 0, or 0 and a scan code), and
// splitting the bytes into two reads changes nothing — the bytes held back
// by the first parse are taken up again with the second read.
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
  if (size == 0) return 0;
  // The first byte chooses where the second read begins.
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t split = data[0] % (bytes.size() + 1);

  const norvek::KeyParse whole = norvek::parseTerminalKeys(bytes, true);
  if (whole.consumed != bytes.size()) std::abort();
  checkKeys(whole.keys);

  const norvek::KeyParse waiting = norvek::parseTerminalKeys(bytes, false);
  if (waiting.consumed > bytes.size()) std::abort();
  checkKeys(waiting.keys);

  const norvek::KeyParse first = norvek::parseTerminalKeys(bytes.substr(0, split), false);
  if (first.consumed > split) std::abort();
  const norvek::KeyParse second = norvek::parseTerminalKeys(bytes.substr(first.consumed), true);
  std::vector<std::string> keys = first.keys;
  keys.insert(keys.end(), second.keys.begin(), second.keys.end());
  if (keys != whole.keys) std::abort();
  return 0;
}
