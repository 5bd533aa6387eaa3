// Key scripts: the keys a headless run types, written as text.
//
// Printable characters (32..126) stand for themselves, except "{", which
// starts a key name: "{Enter}", "{F7}", "{Ctrl+C}" and the others below;
// "{{" is a literal "{". Names are matched without
// regard to case. "{Snap}" types nothing: it marks the moment to write the
// screenshot and the dumps of the page as last shown.
//
// The names are those of the PC key table (console/pc_keys.h), each with any
// of the prefixes "Shift+", "Ctrl+" and "Alt+": "{Ctrl+Up}", "{Alt+F4}",
// "{Shift+Tab}", "{Ctrl+Break}"; besides them "{Space}" and Ctrl with a
// letter or one of [ \ ] 6 - 2 ("{Ctrl+C}", "{Ctrl+]}").
//
// Each key is the byte string the keyboard delivers: one byte for a key with
// a character code, or byte 0 and the PC scan code; Ctrl+Break is the two
// bytes 0, 0 (kBreakKey).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "text/pc_keys.h"

namespace norvek {

struct ScriptItem {
  enum class Kind : std::uint8_t { Key, Snap };
  Kind kind = Kind::Key;
  std::string key;  // the key's bytes; empty for a snapshot marker

  static ScriptItem snap() { return {Kind::Snap, {}}; }
  friend bool operator==(const ScriptItem&, const ScriptItem&) = default;
};

using KeyScript = std::vector<ScriptItem>;

// A key script that cannot be read; the message names the offending text.
// The program treats it as a usage error (exit status 2).
class KeyScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The keys and markers of a script in order. Throws KeyScriptError for an
// unknown or unterminated name and for a byte that is not printable.
KeyScript parseKeyScript(std::string_view text);

// The script's canonical text: characters for the printable one-byte keys,
// names for the others. parseKeyScript(formatKeyScript(s)) == s for every
// script that parseKeyScript produces. Throws KeyScriptError for a key that
// has no notation.
std::string formatKeyScript(const KeyScript& script);

}  // namespace norvek
