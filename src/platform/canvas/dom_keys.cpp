#include "platform/canvas/dom_keys.h"

#include <array>
#include <cstdint>

#include "console/key_script.h"
#include "console/unicode.h"

namespace norvek {
namespace {

// Scan codes of a key without a character, plain and with each modifier;
// 0 where the PC keyboard gives nothing for that combination. The same
// codes as the window's table, by the browser's key names.
struct ExtendedKey {
  std::string_view key;
  std::uint8_t plain;
  std::uint8_t shifted;
  std::uint8_t ctrl;
  std::uint8_t alt;
};

constexpr std::array kExtendedKeys = {
    ExtendedKey{"F1", 59, 84, 94, 104},        ExtendedKey{"F2", 60, 85, 95, 105},
    ExtendedKey{"F3", 61, 86, 96, 106},        ExtendedKey{"F4", 62, 87, 97, 107},
    ExtendedKey{"F5", 63, 88, 98, 108},        ExtendedKey{"F6", 64, 89, 99, 109},
    ExtendedKey{"F7", 65, 90, 100, 110},       ExtendedKey{"F8", 66, 91, 101, 111},
    ExtendedKey{"F9", 67, 92, 102, 112},       ExtendedKey{"F10", 68, 93, 103, 113},
    ExtendedKey{"F11", 133, 135, 137, 139},    ExtendedKey{"F12", 134, 136, 138, 140},
    ExtendedKey{"Home", 71, 71, 119, 0},       ExtendedKey{"ArrowUp", 72, 72, 0, 0},
    ExtendedKey{"PageUp", 73, 73, 132, 0},     ExtendedKey{"ArrowLeft", 75, 75, 115, 0},
    ExtendedKey{"ArrowRight", 77, 77, 116, 0}, ExtendedKey{"End", 79, 79, 117, 0},
    ExtendedKey{"ArrowDown", 80, 80, 0, 0},    ExtendedKey{"PageDown", 81, 81, 118, 0},
    ExtendedKey{"Insert", 82, 82, 0, 0},       ExtendedKey{"Delete", 83, 83, 0, 0},
};

// The keypad keys by their place, and the cursor key each one is with Ctrl
// ("" for the middle key), whatever Num Lock says: so the PC has it.
struct KeypadKey {
  std::string_view code;
  std::string_view cursorKey;
};

constexpr std::array kKeypadKeys = {
    KeypadKey{"Numpad7", "Home"},
    KeypadKey{"Numpad8", "ArrowUp"},
    KeypadKey{"Numpad9", "PageUp"},
    KeypadKey{"Numpad4", "ArrowLeft"},
    KeypadKey{"Numpad5", ""},
    KeypadKey{"Numpad6", "ArrowRight"},
    KeypadKey{"Numpad1", "End"},
    KeypadKey{"Numpad2", "ArrowDown"},
    KeypadKey{"Numpad3", "PageDown"},
    KeypadKey{"Numpad0", "Insert"},
    KeypadKey{"NumpadDecimal", "Delete"},
};

// Ctrl with a punctuation key gives the control codes above the letters.
struct CtrlSymbol {
  char key;
  std::uint8_t code;
};

constexpr std::array kCtrlSymbols = {
    CtrlSymbol{'[', 27}, CtrlSymbol{'\\', 28}, CtrlSymbol{']', 29},
    CtrlSymbol{'6', 30}, CtrlSymbol{'-', 31},
};

std::string character(std::uint8_t code) {
  return std::string(1, static_cast<char>(code));
}

std::string extended(std::uint8_t scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

// Which modifiers count. AltGr arrives as Ctrl+Alt on some systems and as
// AltGraph on others: it types characters and is neither Ctrl nor Alt here.
struct Modifiers {
  bool shift;
  bool ctrl;
  bool alt;
};

Modifiers modifiersOf(const DomKeyEvent& event) {
  const bool altGr = event.altGraph || (event.ctrl && event.alt);
  return {event.shift, event.ctrl && !altGr, event.alt && !altGr};
}

std::string extendedKey(std::string_view name, Modifiers modifiers) {
  for (const ExtendedKey& key : kExtendedKeys) {
    if (key.key != name) continue;
    const std::uint8_t code = modifiers.ctrl    ? key.ctrl
                              : modifiers.alt   ? key.alt
                              : modifiers.shift ? key.shifted
                                                : key.plain;
    return code == 0 ? std::string() : extended(code);
  }
  return {};
}

const KeypadKey* keypadKey(std::string_view code) {
  for (const KeypadKey& key : kKeypadKeys) {
    if (key.code == code) return &key;
  }
  return nullptr;
}

// The one character `key` names, or nullopt for a key name ("Enter",
// "Dead", "Unidentified") or malformed text.
std::optional<char32_t> singleCharacter(std::string_view key) {
  if (key.empty()) return std::nullopt;
  const Utf8Sequence decoded = decodeUtf8(key);
  if (decoded.kind != Utf8Sequence::Kind::Character || decoded.length != key.size()) {
    return std::nullopt;
  }
  return decoded.value;
}

std::string ctrlKey(const DomKeyEvent& event) {
  const std::optional<char32_t> typed = singleCharacter(event.key);
  if (typed && *typed >= U'a' && *typed <= U'z')
    return character(static_cast<std::uint8_t>(*typed - U'a' + 1));
  if (typed && *typed >= U'A' && *typed <= U'Z')
    return character(static_cast<std::uint8_t>(*typed - U'A' + 1));
  // A layout without Latin letters: the letter's place on the keyboard.
  if (event.code.size() == 4 && event.code.starts_with("Key") && event.code[3] >= 'A' &&
      event.code[3] <= 'Z') {
    return character(static_cast<std::uint8_t>(event.code[3] - 'A' + 1));
  }
  if (!typed) return {};
  for (const CtrlSymbol& symbol : kCtrlSymbols) {
    if (static_cast<char32_t>(symbol.key) == *typed) return character(symbol.code);
  }
  if (*typed == U'2') return extended(3);  // Ctrl+@, the NUL character
  return {};
}

std::string typedCharacter(std::string_view key) {
  const std::optional<char32_t> typed = singleCharacter(key);
  if (!typed) return {};
  const std::uint8_t code = cp437FromUnicode(*typed);
  return code == 0 ? std::string() : character(code);
}

}  // namespace

std::optional<DomKeyEvent> parseDomKeyEvent(std::string_view text) {
  const std::size_t afterModifiers = text.find('\t');
  if (afterModifiers == std::string_view::npos) return std::nullopt;
  const std::size_t afterCode = text.find('\t', afterModifiers + 1);
  if (afterCode == std::string_view::npos) return std::nullopt;
  DomKeyEvent event;
  for (const char flag : text.substr(0, afterModifiers)) {
    switch (flag) {
      case 'S':
        event.shift = true;
        break;
      case 'C':
        event.ctrl = true;
        break;
      case 'A':
        event.alt = true;
        break;
      case 'G':
        event.altGraph = true;
        break;
      default:
        return std::nullopt;
    }
  }
  event.code = text.substr(afterModifiers + 1, afterCode - afterModifiers - 1);
  event.key = text.substr(afterCode + 1);
  return event;
}

std::string pcKeyOfDomEvent(const DomKeyEvent& event) {
  const Modifiers modifiers = modifiersOf(event);
  // Ctrl+Pause is Break; X11 and Windows name it "Cancel".
  if (event.code == "Pause" || event.key == "Pause" || event.key == "Cancel") {
    return modifiers.ctrl ? kBreakKey : std::string();
  }
  if (const KeypadKey* keypad = keypadKey(event.code); keypad != nullptr) {
    if (modifiers.ctrl) return extendedKey(keypad->cursorKey, modifiers);
    // The keypad's cursor keys do not take Shift's codes.
    if (std::string key = extendedKey(event.key, {false, false, modifiers.alt}); !key.empty()) {
      return key;
    }
  }
  if (std::string key = extendedKey(event.key, modifiers); !key.empty()) return key;
  if (event.key == "Enter") return character(modifiers.ctrl ? 10 : 13);
  if (event.key == "Backspace") return character(modifiers.ctrl ? 127 : 8);
  if (event.key == "Tab") {
    return modifiers.shift ? extended(15) : modifiers.ctrl ? std::string() : character(9);
  }
  if (event.key == "Escape") return character(27);
  if (modifiers.ctrl) return ctrlKey(event);
  return typedCharacter(event.key);
}

}  // namespace norvek
