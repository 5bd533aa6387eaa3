// The keys of the PC keyboard as the calculator receives them. Every back
// end turns its own key events into a PcKey (or a character), and this one
// table gives the bytes the keyboard buffer would hold: one byte for a key
// with a character code, or byte 0 followed by the PC scan code.
//
// Where several modifiers are held, Ctrl wins over Alt and Alt over Shift,
// as the PC keyboard decides. A combination the PC has no code for gives
// nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace norvek {

// The codes of the keys that the program tests by code. The key table in
// pc_keys.cpp gives every key's bytes from these.
//
// A key with a character code is that one byte.
namespace ascii {
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kLineFeed = 10;  // Ctrl+Enter, and Ctrl+J
inline constexpr std::uint8_t kEnter = 13;     // carriage return
inline constexpr std::uint8_t kEsc = 27;
}  // namespace ascii

// An extended key is byte 0, then its scan code.
namespace scan {
inline constexpr std::uint8_t kCtrlBreak = 0;  // no scan code: the second 0 of kBreakKey
inline constexpr std::uint8_t kShiftTab = 15;
inline constexpr std::uint8_t kF1 = 59;
inline constexpr std::uint8_t kF2 = 60;
inline constexpr std::uint8_t kF3 = 61;
inline constexpr std::uint8_t kF4 = 62;
inline constexpr std::uint8_t kF5 = 63;
inline constexpr std::uint8_t kF6 = 64;
inline constexpr std::uint8_t kF7 = 65;
inline constexpr std::uint8_t kF8 = 66;
inline constexpr std::uint8_t kF9 = 67;
inline constexpr std::uint8_t kF10 = 68;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
// Shift, Ctrl and Alt with F1..F10 run on from here to kAltF10.
inline constexpr std::uint8_t kShiftF1 = 84;
inline constexpr std::uint8_t kAltF10 = 113;
inline constexpr std::uint8_t kCtrlLeft = 115;
inline constexpr std::uint8_t kCtrlRight = 116;
inline constexpr std::uint8_t kCtrlEnd = 117;
// F11 and F12, then the two with Shift, Ctrl and Alt, up to kAltF12.
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
inline constexpr std::uint8_t kAltF12 = 140;
}  // namespace scan

// Ctrl+Break has neither a character nor a scan code: the PC keyboard
// buffer holds it as the two bytes 0, 0. The line entry treats it like
// Ctrl+C.
inline const std::string kBreakKey{'\0', '\0'};

// The keys that type no character of their own (and Break).
enum class PcKeyName : std::uint8_t {
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Home,
  Up,
  PageUp,
  Left,
  Right,
  End,
  Down,
  PageDown,
  Insert,
  Delete,
  Enter,
  Esc,
  Tab,
  Backspace,
  Break,
};

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

struct PcKey {
  PcKeyName key;
  Modifiers mods;
  friend bool operator==(const PcKey&, const PcKey&) = default;
};

// The key's bytes; "" when the PC gives nothing for that combination.
std::string pcKeyBytes(PcKey key);

// The bytes of Ctrl with the key that types `c`: Ctrl+A..Ctrl+Z (either
// case) the codes 1..26, Ctrl+[ \ ] the codes 27..29, Ctrl+6 and Ctrl+-
// the codes 30 and 31, Ctrl+2 the extended code 3 (the NUL character);
// "" for any other character.
std::string pcCtrlCharacterBytes(char c);

// The name of a key in key scripts and messages ("F7", "PgUp", "Bksp").
std::string_view pcKeyName(PcKeyName key);

// Whether two key names are the same letters, upper or lower case alike:
// names in key scripts are matched this way.
bool equalIgnoringCase(std::string_view a, std::string_view b);

// The key of a name, without regard to case; nullopt for none.
std::optional<PcKeyName> pcKeyNamed(std::string_view name);

// How many keys PcKeyName has.
inline constexpr int kPcKeyCount = static_cast<int>(PcKeyName::Break) + 1;

}  // namespace norvek
