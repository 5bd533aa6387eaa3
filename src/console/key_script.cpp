/*
 * Converts between the written form of a key sequence and a list of script items. Parsing walks
 * the text once and takes a doubled brace, a name in braces or a single printable character at
 * each step; formatting turns each item back into one of these forms. Both directions use the same
 * name table and the same byte encoding of keys, so a key added to the table is read and written
 * alike. Whatever has no valid form raises KeyScriptError.
 */
#include "console/key_script.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <optional>

namespace norvek {
namespace {

// A named key: its character code, or (extended) 0 followed by its scan code.
struct NamedKey {
  std::string_view name;
  bool extended;
  std::uint8_t code;
};

// The first name of a code is the one formatKeyScript writes.
constexpr std::array kNamedKeys = {
    NamedKey{"Enter", false, 13},      NamedKey{"Esc", false, 27},
    NamedKey{"Tab", false, 9},         NamedKey{"Bksp", false, 8},
    NamedKey{"Space", false, 32},      NamedKey{"Ctrl+\\", false, 28},
    NamedKey{"Ctrl+]", false, 29},     NamedKey{"F1", true, 59},
    NamedKey{"F2", true, 60},          NamedKey{"F3", true, 61},
    NamedKey{"F4", true, 62},          NamedKey{"F5", true, 63},
    NamedKey{"F6", true, 64},          NamedKey{"F7", true, 65},
    NamedKey{"F8", true, 66},          NamedKey{"F9", true, 67},
    NamedKey{"F10", true, 68},         NamedKey{"Home", true, 71},
    NamedKey{"Up", true, 72},          NamedKey{"PgUp", true, 73},
    NamedKey{"Left", true, 75},        NamedKey{"Right", true, 77},
    NamedKey{"End", true, 79},         NamedKey{"Down", true, 80},
    NamedKey{"PgDn", true, 81},        NamedKey{"Ins", true, 82},
    NamedKey{"Del", true, 83},         NamedKey{"Ctrl+Left", true, 115},
    NamedKey{"Ctrl+Right", true, 116}, NamedKey{"Ctrl+End", true, 117},
    NamedKey{"Ctrl+Break", true, 0},
};

constexpr std::string_view kSnapName = "Snap";
constexpr std::string_view kCtrlPrefix = "Ctrl+";

// An extended key is two bytes with a leading zero, so F1 is 0, 59 and the length has to be
// carried by the string, not by a terminator. The plain case needs parentheses: with braces the
// count 1 would become a character of its own.
std::string keyBytes(bool extended, std::uint8_t code) {
  return extended ? std::string{'\0', static_cast<char>(code)}
                  : std::string(1, static_cast<char>(code));
}

bool isPrintable(unsigned char byte) {
  return byte >= 32 && byte <= 126;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values other than EOF, hence the casts to unsigned char.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The item a name between braces stands for, if any.
std::optional<ScriptItem> itemForName(std::string_view name) {
  if (equalIgnoringCase(name, kSnapName)) return ScriptItem::snap();
  for (const NamedKey& key : kNamedKeys) {
    if (equalIgnoringCase(name, key.name)) return ScriptItem{{}, keyBytes(key.extended, key.code)};
  }
  // Ctrl with a letter gives the letter's position in the alphabet, 1..26.
  if (name.size() == kCtrlPrefix.size() + 1 &&
      equalIgnoringCase(name.substr(0, kCtrlPrefix.size()), kCtrlPrefix)) {
    const unsigned char letter = static_cast<unsigned char>(name.back());
    // Names such as Ctrl+1 have the right length but no letter and stay unknown. For Ctrl+c the
    // code is 'C' - 'A' + 1 = 3.
    if (std::isalpha(letter)) {
      const auto code = static_cast<std::uint8_t>(std::toupper(letter) - 'A' + 1);
      return ScriptItem{{}, keyBytes(false, code)};
    }
  }
  return std::nullopt;
}

// The notation of one key, or nullopt when there is none.
// "{name}", appended piece by piece: GCC 12 at -O3 warns falsely
// (-Wrestrict) of a literal put before a temporary string.
std::string braced(std::string_view name) {
  std::string text(1, '{');
  text += name;
  text += '}';
  return text;
}

std::optional<std::string> notationFor(std::string_view key) {
  if (key.size() == 1) {
    const auto byte = static_cast<unsigned char>(key[0]);
    // Has to come before the printable test, which a brace would pass and then be written singly,
    // opening a name when read back.
    if (byte == '{') return "{{";
    if (isPrintable(byte)) return std::string(key);
  }
  // Searched before the Ctrl rule, so code 13 is written {Enter} and not {Ctrl+M}, and 9 is {Tab}
  // and not {Ctrl+I}. Code 32 does not get this far: it is printable and is written as a plain
  // blank.
  for (const NamedKey& named : kNamedKeys) {
    if (key == keyBytes(named.extended, named.code)) return braced(named.name);
  }
  if (key.size() == 1 && key[0] >= 1 && key[0] <= 26) {
    return braced(std::string(kCtrlPrefix) + static_cast<char>('A' + key[0] - 1));
  }
  return std::nullopt;
}

std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

}  // namespace

KeyScript parseKeyScript(std::string_view text) {
  KeyScript script;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Tested before the named keys, as both begin with a brace. In "{{F1}" the pair gives one
    // literal brace, and F, 1 and } follow as ordinary characters.
    if (byte == '{' && i + 1 < text.size() && text[i + 1] == '{') {
      script.push_back({{}, "{"});
      i += 2;
    } else if (byte == '{') {
      const std::size_t close = text.find('}', i);
      if (close == std::string_view::npos) {
        throw KeyScriptError("unterminated key name " + quoted(text.substr(i)) +
                             " in the key script (a literal brace is written {{)");
      }
      const std::string_view token = text.substr(i, close - i + 1);
      // The token keeps its braces for the error message; only the name inside is looked up, F1
      // for {F1}. An empty pair {} gives an empty name, which is unknown.
      std::optional<ScriptItem> item = itemForName(token.substr(1, token.size() - 2));
      if (!item) {
        throw KeyScriptError("unknown key name " + quoted(token) + " in the key script at " +
                             "character " + std::to_string(i + 1));
      }
      script.push_back(std::move(*item));
      // Continues behind the closing brace, the first one found after the opening brace, so a name
      // cannot contain one.
      i = close + 1;
    } else if (isPrintable(byte)) {
      script.push_back({{}, std::string(1, text[i])});
      ++i;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", byte);
      throw KeyScriptError("byte " + std::string(hex) + " at character " + std::to_string(i + 1) +
                           " of the key script is not a printable character; write such keys " +
                           "by name, such as {Enter}");
    }
  }
  return script;
}

std::string formatKeyScript(const KeyScript& script) {
  std::string text;
  for (const ScriptItem& item : script) {
    // Handled before the key bytes are looked at, since a snap is not a key.
    if (item.kind == ScriptItem::Kind::Snap) {
      text += braced(kSnapName);
      continue;
    }
    std::optional<std::string> notation = notationFor(item.key);
    // Reached for an empty key, a single byte above 126 or an extended code outside the table; the
    // text built so far is dropped with the exception.
    if (!notation) throw KeyScriptError("a key script cannot write this key");
    text += *notation;
  }
  return text;
}

}  // namespace norvek
