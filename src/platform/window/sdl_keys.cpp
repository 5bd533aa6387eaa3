#include "platform/window/sdl_keys.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "console/font.h"
#include "console/unicode.h"
#include "text/key_script.h"
#include "text/pc_keys.h"

namespace norvek {
namespace {

// The keys without a character, by SDL's key.
struct SdlKey {
  SDL_Keycode sym;
  PcKeyName key;
};

constexpr std::array kSdlKeys = {
    SdlKey{SDLK_F1, PcKeyName::F1},
    SdlKey{SDLK_F2, PcKeyName::F2},
    SdlKey{SDLK_F3, PcKeyName::F3},
    SdlKey{SDLK_F4, PcKeyName::F4},
    SdlKey{SDLK_F5, PcKeyName::F5},
    SdlKey{SDLK_F6, PcKeyName::F6},
    SdlKey{SDLK_F7, PcKeyName::F7},
    SdlKey{SDLK_F8, PcKeyName::F8},
    SdlKey{SDLK_F9, PcKeyName::F9},
    SdlKey{SDLK_F10, PcKeyName::F10},
    SdlKey{SDLK_F11, PcKeyName::F11},
    SdlKey{SDLK_F12, PcKeyName::F12},
    SdlKey{SDLK_HOME, PcKeyName::Home},
    SdlKey{SDLK_UP, PcKeyName::Up},
    SdlKey{SDLK_PAGEUP, PcKeyName::PageUp},
    SdlKey{SDLK_LEFT, PcKeyName::Left},
    SdlKey{SDLK_RIGHT, PcKeyName::Right},
    SdlKey{SDLK_END, PcKeyName::End},
    SdlKey{SDLK_DOWN, PcKeyName::Down},
    SdlKey{SDLK_PAGEDOWN, PcKeyName::PageDown},
    SdlKey{SDLK_INSERT, PcKeyName::Insert},
    SdlKey{SDLK_DELETE, PcKeyName::Delete},
    SdlKey{SDLK_RETURN, PcKeyName::Enter},
    SdlKey{SDLK_KP_ENTER, PcKeyName::Enter},
    SdlKey{SDLK_ESCAPE, PcKeyName::Esc},
    SdlKey{SDLK_TAB, PcKeyName::Tab},
    SdlKey{SDLK_BACKSPACE, PcKeyName::Backspace},
    SdlKey{SDLK_PAUSE, PcKeyName::Break},
};

// The keypad keys that double as the cursor block, and the key each one is
// then.
struct KeypadKey {
  SDL_Scancode scancode;
  std::optional<PcKeyName> cursorKey;  // none for the middle key
};

constexpr std::array kKeypadKeys = {
    KeypadKey{SDL_SCANCODE_KP_7, PcKeyName::Home},
    KeypadKey{SDL_SCANCODE_KP_8, PcKeyName::Up},
    KeypadKey{SDL_SCANCODE_KP_9, PcKeyName::PageUp},
    KeypadKey{SDL_SCANCODE_KP_4, PcKeyName::Left},
    KeypadKey{SDL_SCANCODE_KP_5, std::nullopt},
    KeypadKey{SDL_SCANCODE_KP_6, PcKeyName::Right},
    KeypadKey{SDL_SCANCODE_KP_1, PcKeyName::End},
    KeypadKey{SDL_SCANCODE_KP_2, PcKeyName::Down},
    KeypadKey{SDL_SCANCODE_KP_3, PcKeyName::PageDown},
    KeypadKey{SDL_SCANCODE_KP_0, PcKeyName::Insert},
    KeypadKey{SDL_SCANCODE_KP_PERIOD, PcKeyName::Delete},
};

// Which modifiers count. AltGr arrives as Ctrl+Alt on some systems and as
// Mode on others: it types characters and is neither Ctrl nor Alt here.
Modifiers modifiersOf(Uint16 mod) {
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool alt = (mod & KMOD_ALT) != 0;
  const bool altGr = (mod & KMOD_MODE) != 0 || (ctrl && alt);
  return {(mod & KMOD_SHIFT) != 0, ctrl && !altGr, alt && !altGr};
}

std::optional<PcKeyName> keyWithoutCharacter(SDL_Keycode sym, SDL_Scancode scancode) {
  if (scancode == SDL_SCANCODE_PAUSE) return PcKeyName::Break;
  for (const SdlKey& key : kSdlKeys) {
    if (key.sym == sym) return key.key;
  }
  return std::nullopt;
}

// The keypad key's meaning as the cursor block, or nullopt for another key.
// Shift is the system's, turning Num Lock round; Alt with the keypad is
// the PC's entry of a character by its number, which gives no key here.
std::optional<std::string> keypadKey(SDL_Scancode scancode, Modifiers modifiers) {
  for (const KeypadKey& key : kKeypadKeys) {
    if (key.scancode != scancode) continue;
    if (!key.cursorKey || (modifiers.alt && !modifiers.ctrl)) return std::string();
    return pcKeyBytes({*key.cursorKey, {false, modifiers.ctrl, false}});
  }
  return std::nullopt;
}

std::string ctrlKey(SDL_Keycode sym, SDL_Scancode scancode) {
  // A layout without Latin letters: the letter's place on the keyboard.
  if (!(sym >= SDLK_a && sym <= SDLK_z) && scancode >= SDL_SCANCODE_A &&
      scancode <= SDL_SCANCODE_Z) {
    return pcCtrlCharacterBytes(static_cast<char>('a' + (scancode - SDL_SCANCODE_A)));
  }
  // The keys of printable ASCII characters have that character as their key.
  if (sym < 0x20 || sym > 0x7E) return {};
  return pcCtrlCharacterBytes(static_cast<char>(sym));
}

// The key of a press, text input aside.
std::string keyOfPress(SDL_Keycode sym, SDL_Scancode scancode, Modifiers modifiers) {
  if (const std::optional<PcKeyName> key = keyWithoutCharacter(sym, scancode)) {
    return pcKeyBytes({*key, modifiers});
  }
  return modifiers.ctrl ? ctrlKey(sym, scancode) : std::string();
}

}  // namespace

KeyPress pcKeyPress(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod) {
  const Modifiers modifiers = modifiersOf(mod);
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
