// The keyboard as the PC delivers it, from SDL's key events: one byte for a
// key with a character code, or byte 0 and the PC scan code for one without
// (the key table of console/pc_keys.h).
//
// Characters come from text input, so that Shift, Caps Lock, other layouts
// and AltGr all type what the keyboard shows; key presses give only the keys
// that have no printable character (function, cursor and editing keys,
// Enter, Esc, Tab, Backspace) and the Ctrl combinations.
//
// The keypad is the cursor block unless the system types a character for
// the press: then that character (a digit with Num Lock on) is the key. So
// Num Lock, and Shift turning it round, work as the desktop has them.
#pragma once

#include <SDL_keyboard.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvek {

// What one key press gives.
struct KeyPress {
  // The key's bytes, "" for none: a key whose character arrives as text
  // input, a modifier, or a combination the PC keyboard has no code for.
  // Ctrl+Break (Ctrl+Pause) gives kBreakKey.
  std::string key;
  // A keypad key: when text input follows the press, the text is the key
  // instead of `key`.
  bool textWins = false;
  // Text input that follows the press is not a key of its own: the press
  // gave its key already, or it is a Ctrl combination (Ctrl+letter would
  // otherwise type the letter on some systems).
  bool swallowsText = false;
  friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

// One press as SDL reports it: the layout's key, the key's place on the
// keyboard and the modifiers held.
KeyPress pcKeyPress(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod);

// The code-page-437 byte of each character of UTF-8 text input, in order;
// each byte is one key. Characters the PC set does not have, control
// characters and malformed UTF-8 are left out.
std::string pcKeysForText(std::string_view utf8);

// Turns SDL's key presses and text input, in the order they come, into PC
// keys: a Ctrl combination gives its control code and not also the letter,
// and a keypad key waits for the text that may follow it.
class KeyEventReader {
 public:
  using Keys = std::vector<std::string>;

  // Each call returns the keys completed by the event, in order.
  Keys keyDown(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod);
  Keys textInput(std::string_view utf8);
  // No more events for now. The system puts a press's text right behind
  // it, so a keypad key still waiting is a cursor key.
  Keys endOfEvents();

 private:
  std::optional<std::string> heldKeypadKey_;
  bool swallowText_ = false;
};

}  // namespace norvek
