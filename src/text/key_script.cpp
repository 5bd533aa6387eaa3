/*
 * Converts key scripts between their text and a list of key and snapshot items. Parsing walks the
 * text once and resolves each braced name through keyForName; formatting looks the key's bytes up
 * in a table that allNotations builds from the same keyboard functions. Both directions share the
 * modifier prefixes, and text or keys that cannot be converted raise KeyScriptError.
 */
#include "text/key_script.h"

#include <array>
#include <cstdio>
#include <optional>

namespace norvek {
namespace {

constexpr std::string_view kSnapName = "Snap";
constexpr std::string_view kSpaceName = "Space";

struct Prefix {
  std::string_view text;
  bool Modifiers::*flag;
};

constexpr std::array kModifierPrefixes{
    Prefix{"Shift+", &Modifiers::shift},
    Prefix{"Ctrl+", &Modifiers::ctrl},
    Prefix{"Alt+", &Modifiers::alt},
};

// Taking an unsigned char keeps bytes from 128 up positive, so they fail the upper bound.
bool isPrintable(unsigned char byte) {
  return byte >= 32 && byte <= 126;
}

// Takes the modifier prefixes off `name`, each at most once.
Modifiers takeModifiers(std::string_view& name) {
  Modifiers modifiers;
  // Passes repeat until one removes nothing, so the prefixes may come in any order: "Ctrl+Shift+X"
  // loses "Ctrl+" in the first pass and "Shift+" in the second.
  for (bool found = true; found;) {
    found = false;
    for (const Prefix& prefix : kModifierPrefixes) {
      // A prefix needs at least one character after it: "Ctrl++" leaves "+", while "Ctrl+" stays
      // whole. A repeated prefix stays in the name too.
      if (name.size() <= prefix.text.size() || modifiers.*prefix.flag) continue;
      if (!equalIgnoringCase(name.substr(0, prefix.text.size()), prefix.text)) continue;
      modifiers.*prefix.flag = true;
      name.remove_prefix(prefix.text.size());
      found = true;
    }
  }
  return modifiers;
}

// The bytes a key name stands for: "" for a key the PC gives nothing for,
// nullopt for a name of no key.
std::optional<std::string> keyForName(std::string_view name) {
  if (equalIgnoringCase(name, kSpaceName)) return " ";
  const Modifiers modifiers = takeModifiers(name);
  // An empty result still counts as a found key, which lets itemForToken tell a key without a code
  // from an unknown name.
  if (const std::optional<PcKeyName> key = pcKeyNamed(name)) return pcKeyBytes({*key, modifiers});
  if (name.size() == 1 && modifiers == Modifiers{false, true, false}) {
    if (std::string bytes = pcCtrlCharacterBytes(name[0]); !bytes.empty()) return bytes;
  }
  return std::nullopt;
}

struct Notation {
  std::string text;
  std::string key;
};

// Every key a name stands for, the canonical name first: the keys alone,
// Ctrl with a character, then the keys with one modifier.
std::vector<Notation> allNotations() {
  // The order decides which name is written when several give the same bytes, since notationFor
  // takes the first match. Combinations of two modifiers are not listed.
  std::vector<Notation> all;
  const auto add = [&](std::string text, std::string key) {
    // Keys without bytes are dropped; otherwise an empty key would match one of them.
    if (!key.empty()) all.push_back({"{" + text + "}", std::move(key)});
  };
  for (int i = 0; i < kPcKeyCount; ++i) {
    const auto key = static_cast<PcKeyName>(i);
    add(std::string(pcKeyName(key)), pcKeyBytes({key, {}}));
  }
  for (char c = '!'; c <= '~'; ++c) {
    if (c < 'a' || c > 'z') add("Ctrl+" + std::string(1, c), pcCtrlCharacterBytes(c));
  }
  for (const Prefix& prefix : kModifierPrefixes) {
    Modifiers modifiers;
    modifiers.*prefix.flag = true;
    for (int i = 0; i < kPcKeyCount; ++i) {
      const auto key = static_cast<PcKeyName>(i);
      add(std::string(prefix.text) + std::string(pcKeyName(key)), pcKeyBytes({key, modifiers}));
    }
  }
  return all;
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
    // Doubled because a single brace opens a name when the text is parsed; a closing brace outside
    // a name stands for itself.
    if (byte == '{') return "{{";
    if (isPrintable(byte)) return std::string(key);
  }
  // Built once, at the first key that is not a plain printable character.
  static const std::vector<Notation> notations = allNotations();
  for (const Notation& notation : notations) {
    if (notation.key == key) return notation.text;
  }
  return std::nullopt;
}

std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// The item of a key name between braces that starts at `position`.
ScriptItem itemForToken(std::string_view token, std::size_t position) {
  const std::string_view name = token.substr(1, token.size() - 2);
  if (equalIgnoringCase(name, kSnapName)) return ScriptItem::snap();
  const std::optional<std::string> key = keyForName(name);
  const std::string where = " in the key script at character " + std::to_string(position + 1);
  if (!key) throw KeyScriptError("unknown key name " + quoted(token) + where);
  if (key->empty()) {
    throw KeyScriptError("the key " + quoted(token) + where + " gives no code on the PC keyboard");
  }
  return {{}, *key};
}

}  // namespace

KeyScript parseKeyScript(std::string_view text) {
  KeyScript script;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Tested before the name form, so "{{Enter}" is a literal brace followed by the six characters
    // "Enter}".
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
      script.push_back(itemForToken(token, i));
      // In "a{Enter}b" the name opens at index 1 and closes at 7, so reading goes on at 8, the
      // "b".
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

// The text is canonical, not a copy of what was parsed: "{Space}" comes back as a plain blank.
std::string formatKeyScript(const KeyScript& script) {
  std::string text;
  for (const ScriptItem& item : script) {
    if (item.kind == ScriptItem::Kind::Snap) {
      text += braced(kSnapName);
      continue;
    }
    std::optional<std::string> notation = notationFor(item.key);
    if (!notation) throw KeyScriptError("a key script cannot write this key");
    text += *notation;
  }
  return text;
}

}  // namespace norvek
