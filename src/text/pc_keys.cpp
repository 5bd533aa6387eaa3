/*
 * Translates keys with modifiers into the bytes of the PC keyboard buffer, and key names into
 * keys, from constant tables. pcKeyNamed searches the main table by name, while pcKeyName and
 * pcKeyBytes index it directly by enum value, which is why its row order is checked at compile
 * time. Ctrl with a character key takes a separate path: letters are computed and a few other
 * characters come from a short list. An empty string is the common answer for a combination that
 * has no code.
 */
#include "text/pc_keys.h"

#include <array>
#include <cctype>

namespace norvek {
namespace {

// One code the keyboard delivers: a character, an extended key (byte 0,
// then the scan code) or nothing.
struct PcCode {
  // None has to remain the default kind, since kNone and the gaps in the table rely on it to
  // produce no bytes.
  enum class Kind : std::uint8_t { None, Character, Extended };
  Kind kind = Kind::None;
  std::uint8_t code = 0;
};

constexpr PcCode chr(std::uint8_t code) {
  return {PcCode::Kind::Character, code};
}
constexpr PcCode ext(std::uint8_t code) {
  return {PcCode::Kind::Extended, code};
}
constexpr PcCode kNone{};

// Each key alone, with Shift, with Ctrl and with Alt. The cursor and
// editing keys keep their code with Shift. Enter, Backspace, Esc and Tab
// keep their character with Alt.
struct PcKeyCodes {
  // Repeats the row's position so that tableInKeyOrder can verify it, and serves as the result of
  // pcKeyNamed.
  PcKeyName key;
  std::string_view name;
  // The shift code applies when neither Ctrl nor Alt is held; see the order of tests in
  // pcKeyBytes.
  PcCode plain, shift, ctrl, alt;
};

// Rows must follow the order of PcKeyName. The size comes from kPcKeyCount, which is computed from
// Break, so a new key has to be placed before Break in both the enum and this table.
constexpr std::array<PcKeyCodes, kPcKeyCount> kPcKeys{{
    {PcKeyName::F1, "F1", ext(scan::kF1), ext(scan::kShiftF1), ext(94), ext(104)},
    {PcKeyName::F2, "F2", ext(scan::kF2), ext(85), ext(95), ext(105)},
    {PcKeyName::F3, "F3", ext(scan::kF3), ext(86), ext(96), ext(106)},
    {PcKeyName::F4, "F4", ext(scan::kF4), ext(87), ext(97), ext(107)},
    {PcKeyName::F5, "F5", ext(scan::kF5), ext(88), ext(98), ext(108)},
    {PcKeyName::F6, "F6", ext(scan::kF6), ext(89), ext(99), ext(109)},
    {PcKeyName::F7, "F7", ext(scan::kF7), ext(90), ext(100), ext(110)},
    {PcKeyName::F8, "F8", ext(scan::kF8), ext(91), ext(101), ext(111)},
    {PcKeyName::F9, "F9", ext(scan::kF9), ext(92), ext(102), ext(112)},
    {PcKeyName::F10, "F10", ext(scan::kF10), ext(93), ext(103), ext(scan::kAltF10)},
    {PcKeyName::F11, "F11", ext(scan::kF11), ext(135), ext(137), ext(139)},
    {PcKeyName::F12, "F12", ext(scan::kF12), ext(136), ext(138), ext(scan::kAltF12)},
    {PcKeyName::Home, "Home", ext(scan::kHome), ext(scan::kHome), ext(119), ext(151)},
    {PcKeyName::Up, "Up", ext(scan::kUp), ext(scan::kUp), ext(141), ext(152)},
    {PcKeyName::PageUp, "PgUp", ext(scan::kPageUp), ext(scan::kPageUp), ext(132), ext(153)},
    {PcKeyName::Left, "Left", ext(scan::kLeft), ext(scan::kLeft), ext(scan::kCtrlLeft), ext(155)},
    {PcKeyName::Right, "Right", ext(scan::kRight), ext(scan::kRight), ext(scan::kCtrlRight),
     ext(157)},
    {PcKeyName::End, "End", ext(scan::kEnd), ext(scan::kEnd), ext(scan::kCtrlEnd), ext(159)},
    {PcKeyName::Down, "Down", ext(scan::kDown), ext(scan::kDown), ext(145), ext(154)},
    {PcKeyName::PageDown, "PgDn", ext(scan::kPageDown), ext(scan::kPageDown), ext(118), ext(161)},
    {PcKeyName::Insert, "Ins", ext(scan::kInsert), ext(scan::kInsert), ext(146), ext(162)},
    {PcKeyName::Delete, "Del", ext(scan::kDelete), ext(scan::kDelete), ext(147), ext(163)},
    {PcKeyName::Enter, "Enter", chr(ascii::kEnter), chr(ascii::kEnter), chr(ascii::kLineFeed),
     chr(ascii::kEnter)},
    {PcKeyName::Esc, "Esc", chr(ascii::kEsc), chr(ascii::kEsc), chr(ascii::kEsc), chr(ascii::kEsc)},
    {PcKeyName::Tab, "Tab", chr(ascii::kTab), ext(scan::kShiftTab), kNone, chr(ascii::kTab)},
    {PcKeyName::Backspace, "Bksp", chr(ascii::kBackspace), chr(ascii::kBackspace), chr(127),
     chr(ascii::kBackspace)},
    // Ctrl+Break is the two bytes 0, 0 (kBreakKey); Break alone is nothing.
    {PcKeyName::Break, "Break", kNone, kNone, ext(scan::kCtrlBreak), kNone},
}};

// Catches a forgotten row as well as a swapped one: a missing row leaves a value-initialized last
// entry whose key is F1 (0), which does not match its index.
constexpr bool tableInKeyOrder() {
  for (std::size_t i = 0; i < kPcKeys.size(); ++i) {
    if (static_cast<std::size_t>(kPcKeys[i].key) != i) return false;
  }
  return true;
}
static_assert(tableInKeyOrder(), "kPcKeys is indexed by PcKeyName");

// Ctrl with the punctuation and digit keys that have a control code.
struct CtrlCharacter {
  char key;
  PcCode code;
};

// Ctrl+2 has to be an extended code: as a character, 3 would be the single byte of Ctrl+C, which
// the line editor takes as a break.
constexpr std::array kCtrlCharacters{
    CtrlCharacter{'[', chr(27)}, CtrlCharacter{'\\', chr(28)}, CtrlCharacter{']', chr(29)},
    CtrlCharacter{'6', chr(30)}, CtrlCharacter{'-', chr(31)},  CtrlCharacter{'2', ext(3)},
};

std::string bytesOf(PcCode code) {
  switch (code.kind) {
    case PcCode::Kind::Character:
      return std::string(1, static_cast<char>(code.code));
    case PcCode::Kind::Extended:
      // The brace list builds a string of exactly two bytes, keeping the leading zero that a C
      // string would end at. With code 0 it equals kBreakKey.
      return std::string{'\0', static_cast<char>(code.code)};
    case PcCode::Kind::None:
      break;
  }
  return {};
}

}  // namespace

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  // Equal length is required, so "F1" does not match "F10", and b[i] below stays in range.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // std::tolower is undefined for negative values other than EOF, so bytes above 127 must be
    // passed as unsigned char.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::string pcKeyBytes(PcKey key) {
  // The index is not checked at run time; key.key must be one of the named enumerators.
  const PcKeyCodes& codes = kPcKeys[static_cast<std::size_t>(key.key)];
  // The first held modifier in this order decides alone, with no fallback to another column.
  // Ctrl+Shift+Tab therefore gives "", although Shift+Tab has a code, and Ctrl+Alt+F4 gives 0, 97.
  if (key.mods.ctrl) return bytesOf(codes.ctrl);
  if (key.mods.alt) return bytesOf(codes.alt);
  if (key.mods.shift) return bytesOf(codes.shift);
  return bytesOf(codes.plain);
}

std::string pcCtrlCharacterBytes(char c) {
  // Both cases give the same code: 'c' is 99 - 97 + 1 = 3, and 'C' is 67 - 65 + 1 = 3.
  if (c >= 'a' && c <= 'z') return std::string(1, static_cast<char>(c - 'a' + 1));
  if (c >= 'A' && c <= 'Z') return std::string(1, static_cast<char>(c - 'A' + 1));
  for (const CtrlCharacter& ctrl : kCtrlCharacters) {
    if (ctrl.key == c) return bytesOf(ctrl.code);
  }
  return {};
}

std::string_view pcKeyName(PcKeyName key) {
  // The view refers to a string literal in the table, so it stays valid for the whole run.
  return kPcKeys[static_cast<std::size_t>(key)].name;
}

// Expects the bare key name: "f7" is found, but "Ctrl+F7" is not, so prefixes must be removed
// before the call.
std::optional<PcKeyName> pcKeyNamed(std::string_view name) {
  for (const PcKeyCodes& codes : kPcKeys) {
    if (equalIgnoringCase(name, codes.name)) return codes.key;
  }
  return std::nullopt;
}

}  // namespace norvek
