// Any text either parses into keys and markers or is refused with
// KeyScriptError. What parses writes back to a canonical text that parses
// to the same script, and that canonical text is a fixed point.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "text/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  norvek::KeyScript script;
  try {
    script = norvek::parseKeyScript(text);
  } catch (const norvek::KeyScriptError&) {
    return 0;
  }
  for (const norvek::ScriptItem& item : script) {
    const bool snap = item.kind == norvek::ScriptItem::Kind::Snap;
    if (snap ? !item.key.empty() : item.key.empty() || item.key.size() > 2) std::abort();
    if (item.key.size() == 2 && item.key[0] != '\0') std::abort();
  }
  const std::string canonical = norvek::formatKeyScript(script);
  if (norvek::parseKeyScript(canonical) != script) std::abort();
  if (norvek::formatKeyScript(norvek::parseKeyScript(canonical)) != canonical) std::abort();
  return 0;
}
