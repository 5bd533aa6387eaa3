#include "platform/window/sdl_keys.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "console/font.h"
#include "console/key_script.h"
#include "console/unicode.h"

namespace norvek {
namespace {

// Scan codes of a key without a character, plain and with each modifier;
// 0 where the PC keyboard gives nothing for that combination.
struct ExtendedKey {
  SDL_Keycode sym;
  std::uint8_t plain;
  std::uint8_t shifted;
  std::uint8_t ctrl;
  std::uint8_t alt;
};

constexpr std::array kExtendedKeys = {
    ExtendedKey{SDLK_F1, 59, 84, 94, 104},     ExtendedKey{SDLK_F2, 60, 85, 95, 105},
    ExtendedKey{SDLK_F3, 61, 86, 96, 106},     ExtendedKey{SDLK_F4, 62, 87, 97, 107},
    ExtendedKey{SDLK_F5, 63, 88, 98, 108},     ExtendedKey{SDLK_F6, 64, 89, 99, 109},
    ExtendedKey{SDLK_F7, 65, 90, 100, 110},    ExtendedKey{SDLK_F8, 66, 91, 101, 111},
    ExtendedKey{SDLK_F9, 67, 92, 102, 112},    ExtendedKey{SDLK_F10, 68, 93, 103, 113},
    ExtendedKey{SDLK_F11, 133, 135, 137, 139}, ExtendedKey{SDLK_F12, 134, 136, 138, 140},
    ExtendedKey{SDLK_HOME, 71, 71, 119, 0},    ExtendedKey{SDLK_UP, 72, 72, 0, 0},
    ExtendedKey{SDLK_PAGEUP, 73, 73, 132, 0},  ExtendedKey{SDLK_LEFT, 75, 75, 115, 0},
    ExtendedKey{SDLK_RIGHT, 77, 77, 116, 0},   ExtendedKey{SDLK_END, 79, 79, 117, 0},
    ExtendedKey{SDLK_DOWN, 80, 80, 0, 0},      ExtendedKey{SDLK_PAGEDOWN, 81, 81, 118, 0},
    ExtendedKey{SDLK_INSERT, 82, 82, 0, 0},    ExtendedKey{SDLK_DELETE, 83, 83, 0, 0},
};

// The keypad keys that double as the cursor block, and the key each one is
// then.
struct KeypadKey {
  SDL_Scancode scancode;
  SDL_Keycode cursorKey;  // SDLK_UNKNOWN: none (the middle key)
};

constexpr std::array kKeypadKeys = {
    KeypadKey{SDL_SCANCODE_KP_7, SDLK_HOME},        KeypadKey{SDL_SCANCODE_KP_8, SDLK_UP},
    KeypadKey{SDL_SCANCODE_KP_9, SDLK_PAGEUP},      KeypadKey{SDL_SCANCODE_KP_4, SDLK_LEFT},
    KeypadKey{SDL_SCANCODE_KP_5, SDLK_UNKNOWN},     KeypadKey{SDL_SCANCODE_KP_6, SDLK_RIGHT},
    KeypadKey{SDL_SCANCODE_KP_1, SDLK_END},         KeypadKey{SDL_SCANCODE_KP_2, SDLK_DOWN},
    KeypadKey{SDL_SCANCODE_KP_3, SDLK_PAGEDOWN},    KeypadKey{SDL_SCANCODE_KP_0, SDLK_INSERT},
    KeypadKey{SDL_SCANCODE_KP_PERIOD, SDLK_DELETE},
};

// Ctrl with a punctuation key gives the control codes above the letters.
struct CtrlSymbol {
  SDL_Keycode sym;
  std::uint8_t code;
};

constexpr std::array kCtrlSymbols = {
    CtrlSymbol{SDLK_LEFTBRACKET, 27},  CtrlSymbol{SDLK_BACKSLASH, 28},
    CtrlSymbol{SDLK_RIGHTBRACKET, 29}, CtrlSymbol{SDLK_6, 30},
    CtrlSymbol{SDLK_MINUS, 31},
};

std::string character(std::uint8_t code) {
  return std::string(1, static_cast<char>(code));
}

std::string extended(std::uint8_t scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

// Which modifiers count. AltGr arrives as Ctrl+Alt on some systems and as
// Mode on others: it types characters and is neither Ctrl nor Alt here.
struct Modifiers {
  bool shift;
  bool ctrl;
  bool alt;
};

Modifiers modifiersOf(Uint16 mod) {
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool alt = (mod & KMOD_ALT) != 0;
  const bool altGr = (mod & KMOD_MODE) != 0 || (ctrl && alt);
  return {(mod & KMOD_SHIFT) != 0, ctrl && !altGr, alt && !altGr};
}

std::string extendedKey(SDL_Keycode sym, Modifiers modifiers) {
  for (const ExtendedKey& key : kExtendedKeys) {
    if (key.sym != sym) continue;
    const std::uint8_t code = modifiers.ctrl    ? key.ctrl
                              : modifiers.alt   ? key.alt
                              : modifiers.shift ? key.shifted
                                                : key.plain;
    return code == 0 ? std::string() : extended(code);
  }
  return {};
}

// The keypad key's meaning as the cursor block, or nullopt for another key.
std::optional<std::string> keypadKey(SDL_Scancode scancode, Modifiers modifiers) {
  for (const KeypadKey& key : kKeypadKeys) {
    if (key.scancode != scancode) continue;
    if (key.cursorKey == SDLK_UNKNOWN) return std::string();
    return extendedKey(key.cursorKey, {false, modifiers.ctrl, modifiers.alt});
  }
  return std::nullopt;
}

std::string ctrlKey(SDL_Keycode sym, SDL_Scancode scancode) {
  if (sym >= SDLK_a && sym <= SDLK_z) return character(static_cast<std::uint8_t>(sym - SDLK_a + 1));
  // A layout without Latin letters: the letter's place on the keyboard.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return character(static_cast<std::uint8_t>(scancode - SDL_SCANCODE_A + 1));
  for (const CtrlSymbol& symbol : kCtrlSymbols) {
    if (symbol.sym == sym) return character(symbol.code);
  }
  if (sym == SDLK_2) return extended(3);  // Ctrl+@, the NUL character
  return {};
}

// The key of a press, text input aside.
std::string keyOfPress(SDL_Keycode sym, SDL_Scancode scancode, Modifiers modifiers) {
  if (std::string key = extendedKey(sym, modifiers); !key.empty()) return key;
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return character(modifiers.ctrl ? 10 : 13);
    case SDLK_BACKSPACE:
      return character(modifiers.ctrl ? 127 : 8);
    case SDLK_TAB:
      return modifiers.shift ? extended(15) : modifiers.ctrl ? std::string() : character(9);
    case SDLK_ESCAPE:
      return character(27);
    default:
      break;
  }
  return modifiers.ctrl ? ctrlKey(sym, scancode) : std::string();
}

}  // namespace

KeyPress pcKeyPress(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod) {
  const Modifiers modifiers = modifiersOf(mod);
  if (scancode == SDL_SCANCODE_PAUSE || sym == SDLK_PAUSE) {
    return modifiers.ctrl ? KeyPress{kBreakKey, false, true} : KeyPress{};
  }
  if (std::optional<std::string> key = keypadKey(scancode, modifiers)) {
    // With Ctrl the keypad is always the cursor block, as on the PC.
    return {std::move(*key), !modifiers.ctrl, modifiers.ctrl};
  }
  std::string key = keyOfPress(sym, scancode, modifiers);
  const bool swallowsText = !key.empty() || modifiers.ctrl;
  return {std::move(key), false, swallowsText};
}

std::string pcKeysForText(std::string_view utf8) {
  std::string keys;
  for (std::size_t at = 0; at < utf8.size();) {
    const Utf8Sequence decoded = decodeUtf8(utf8.substr(at));
    at += decoded.length;
    if (decoded.kind != Utf8Sequence::Kind::Character) continue;
    if (const std::uint8_t code = cp437FromUnicode(decoded.value); code != 0) {
      keys.push_back(static_cast<char>(code));
    }
  }
  return keys;
}

KeyEventReader::Keys KeyEventReader::keyDown(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod) {
  Keys keys = endOfEvents();
  KeyPress press = pcKeyPress(sym, scancode, mod);
  swallowText_ = press.swallowsText;
  if (press.textWins) {
    heldKeypadKey_ = std::move(press.key);
  } else if (!press.key.empty()) {
    keys.push_back(std::move(press.key));
  }
  return keys;
}

KeyEventReader::Keys KeyEventReader::textInput(std::string_view utf8) {
  heldKeypadKey_.reset();  // the keypad typed a character
  Keys keys;
  if (std::exchange(swallowText_, false)) return keys;
  for (const char code : pcKeysForText(utf8)) keys.emplace_back(1, code);
  return keys;
}

KeyEventReader::Keys KeyEventReader::endOfEvents() {
  Keys keys;
  if (heldKeypadKey_ && !heldKeypadKey_->empty()) keys.push_back(std::move(*heldKeypadKey_));
  heldKeypadKey_.reset();
  return keys;
}

}  // namespace norvek
