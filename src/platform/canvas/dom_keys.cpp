#include "platform/canvas/dom_keys.h"

#include <array>
#include <cstdint>

#include "console/unicode.h"
#include "text/pc_keys.h"

namespace norvek {
namespace {

// The keys without a character, by the browser's key name.
struct DomKey {
  std::string_view key;
  PcKeyName name;
};

constexpr std::array kDomKeys = {
    DomKey{"F1", PcKeyName::F1},
    DomKey{"F2", PcKeyName::F2},
    DomKey{"F3", PcKeyName::F3},
    DomKey{"F4", PcKeyName::F4},
    DomKey{"F5", PcKeyName::F5},
    DomKey{"F6", PcKeyName::F6},
    DomKey{"F7", PcKeyName::F7},
    DomKey{"F8", PcKeyName::F8},
    DomKey{"F9", PcKeyName::F9},
    DomKey{"F10", PcKeyName::F10},
    DomKey{"F11", PcKeyName::F11},
    DomKey{"F12", PcKeyName::F12},
    DomKey{"Home", PcKeyName::Home},
    DomKey{"ArrowUp", PcKeyName::Up},
    DomKey{"PageUp", PcKeyName::PageUp},
    DomKey{"ArrowLeft", PcKeyName::Left},
    DomKey{"ArrowRight", PcKeyName::Right},
    DomKey{"End", PcKeyName::End},
    DomKey{"ArrowDown", PcKeyName::Down},
    DomKey{"PageDown", PcKeyName::PageDown},
    DomKey{"Insert", PcKeyName::Insert},
    DomKey{"Delete", PcKeyName::Delete},
    DomKey{"Enter", PcKeyName::Enter},
    DomKey{"Escape", PcKeyName::Esc},
    DomKey{"Tab", PcKeyName::Tab},
    DomKey{"Backspace", PcKeyName::Backspace},
    // Ctrl+Pause is Break; X11 and Windows name it "Cancel".
    DomKey{"Pause", PcKeyName::Break},
    DomKey{"Cancel", PcKeyName::Break},
};

// The keypad keys by their place, and the cursor key each one is with Ctrl
// (none for the middle key), whatever Num Lock says: so the PC has it.
struct KeypadKey {
  std::string_view code;
  std::optional<PcKeyName> cursorKey;
};

constexpr std::array kKeypadKeys = {
    KeypadKey{"Numpad7", PcKeyName::Home},
    KeypadKey{"Numpad8", PcKeyName::Up},
    KeypadKey{"Numpad9", PcKeyName::PageUp},
    KeypadKey{"Numpad4", PcKeyName::Left},
    KeypadKey{"Numpad5", std::nullopt},
    KeypadKey{"Numpad6", PcKeyName::Right},
    KeypadKey{"Numpad1", PcKeyName::End},
    KeypadKey{"Numpad2", PcKeyName::Down},
    KeypadKey{"Numpad3", PcKeyName::PageDown},
    KeypadKey{"Numpad0", PcKeyName::Insert},
    KeypadKey{"NumpadDecimal", PcKeyName::Delete},
};

// Which modifiers count. AltGr arrives as Ctrl+Alt on some systems and as
// AltGraph on others: it types characters and is neither Ctrl nor Alt here.
Modifiers modifiersOf(const DomKeyEvent& event) {
  const bool altGr = event.altGraph || (event.ctrl && event.alt);
  return {event.shift, event.ctrl && !altGr, event.alt && !altGr};
}

std::optional<PcKeyName> keyWithoutCharacter(const DomKeyEvent& event) {
  if (event.code == "Pause") return PcKeyName::Break;
  for (const DomKey& key : kDomKeys) {
    if (key.key == event.key) return key.name;
  }
  return std::nullopt;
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
  const bool latinLetter =
      typed && ((*typed >= U'a' && *typed <= U'z') || (*typed >= U'A' && *typed <= U'Z'));
  // A layout without Latin letters: the letter's place on the keyboard.
  if (!latinLetter && event.code.size() == 4 && event.code.starts_with("Key") &&
      event.code[3] >= 'A' && event.code[3] <= 'Z') {
    return pcCtrlCharacterBytes(event.code[3]);
  }
  if (!typed || *typed < 0x20 || *typed > 0x7E) return {};
  return pcCtrlCharacterBytes(static_cast<char>(*typed));
}

std::string typedCharacter(std::string_view key) {
  const std::optional<char32_t> typed = singleCharacter(key);
  if (!typed) return {};
  const std::uint8_t code = cp437FromUnicode(*typed);
  return code == 0 ? std::string() : std::string(1, static_cast<char>(code));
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
  if (const KeypadKey* keypad = keypadKey(event.code); keypad != nullptr) {
    // With Ctrl the keypad is always the cursor block, as on the PC; Alt
    // with it is the PC's entry of a character by its number, which gives
    // no key here.
    if (modifiers.ctrl) {
      return keypad->cursorKey ? pcKeyBytes({*keypad->cursorKey, {false, true, false}})
                               : std::string();
    }
    if (modifiers.alt) return {};
    // Shift is the system's, turning Num Lock round: the key says the rest.
    if (const std::optional<PcKeyName> key = keyWithoutCharacter(event)) {
      return pcKeyBytes({*key, {}});
    }
    return typedCharacter(event.key);
  }
  if (const std::optional<PcKeyName> key = keyWithoutCharacter(event)) {
    return pcKeyBytes({*key, modifiers});
  }
  if (modifiers.ctrl) return ctrlKey(event);
  return typedCharacter(event.key);
}

}  // namespace norvek
