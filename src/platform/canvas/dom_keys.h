// The keyboard as the PC delivers it, from the browser's keydown events: one
// byte for a key with a character code, or byte 0 and the PC scan code for
// one without.
//
// The event's `key` is what the layout typed ("a", "E", "é", "F7",
// "ArrowLeft"), its `code` the key's place on the keyboard ("KeyA",
// "Numpad6"). Characters come from `key`, so Shift, Caps Lock, other
// layouts and AltGr type what the keyboard shows; the keys without a
// character, Enter, Esc, Tab, Backspace and the Ctrl combinations get the
// codes the window back end gives for them.
//
// The keypad needs no special case for Num Lock: the browser names a keypad
// key by what it does ("2" with Num Lock on, "ArrowDown" with it off).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace norvek {

struct DomKeyEvent {
  std::string key;
  std::string code;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool altGraph = false;  // the event's modifier state "AltGraph"
  friend bool operator==(const DomKeyEvent&, const DomKeyEvent&) = default;
};

// The event as the page's script passes it to the program: the modifiers
// held as letters of "SCAG" (Shift, Ctrl, Alt, AltGraph) in any order, a
// tab, the code, a tab, the key. nullopt for a text of another form.
std::optional<DomKeyEvent> parseDomKeyEvent(std::string_view text);

// The key's bytes; "" for a modifier, a dead key, a character outside the
// PC set and any combination the PC keyboard has no code for. Ctrl+Break
// (Ctrl+Pause) gives kBreakKey.
std::string pcKeyOfDomEvent(const DomKeyEvent& event);

}  // namespace norvek
