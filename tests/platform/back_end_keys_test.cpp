// The same key gives the same PC bytes however it arrives: pressed in the
// window or in the browser page, sent by a terminal as an escape sequence,
// or named in a key script.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/dom_keys.h"
#include "platform/terminal/terminal_keys.h"
#include "platform/window/sdl_keys.h"
#include "text/key_script.h"
#include "text/pc_keys.h"

namespace norvek {
namespace {

// An extended key is two bytes, a zero and then a scan code: ext(59) is 0, 59. The braces build
// the string from its characters, so the zero is kept and the length is 2; a plain C string would
// end at it. Codes above 127, such as 132, keep their bit pattern in a char, signed or not.
std::string ext(int scanCode) {
  return {'\0', static_cast<char>(scanCode)};
}
std::string chr(int code) {
  return std::string(1, static_cast<char>(code));
}

// One key in the form each route receives it, with the single byte string they must all give. The
// rows below fill the fields by position, so a new field or another order means editing the rows
// as well.
struct SameKeyCase {
  const char* what;
  // Used only for the direct check of the key table, which is skipped when this is empty.
  std::optional<PcKey> key;  // none for Ctrl with a character
  SDL_Keycode sym;
  SDL_Scancode scancode;
  Uint16 mod;
  std::optional<std::string_view> terminal;  // none: a terminal cannot send it
  // Must be the spelling formatKeyScript writes, since the test also formats the parsed script
  // back. A modifier that changes nothing is left out: Shift+Right gives the bytes of Right, so
  // its row has {Right}.
  std::string_view script;
  // Three fields parted by tabs: modifier letters, the key's place and its value. In C\tKeyC\tc
  // these are Ctrl, the C key and the character c; with no modifier the text starts with the tab.
  std::string_view browser;  // the keydown event as the page passes it on
  std::string bytes;         // what the PC keyboard gives
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside SameKeyCase. It
// makes a failing row print its name instead of a dump of its raw bytes.
void PrintTo(const SameKeyCase& c, std::ostream* out) {
  *out << c.what;
}

// Modifiers is filled by position as Shift, Ctrl, Alt; a change in that order would compile and
// quietly give the wrong key.
constexpr Modifiers kPlain{};
constexpr Modifiers kShift{true, false, false};
constexpr Modifiers kCtrl{false, true, false};
constexpr Modifiers kAlt{false, false, true};

using K = PcKeyName;

class SameKeyTest : public testing::TestWithParam<SameKeyCase> {};

// Takes one row through the key table, the window, the terminal, the browser page and the key
// script in turn. The EXPECT checks let the later routes run after a mismatch, so one run shows
// which routes disagree, and the labels name them.
TEST_P(SameKeyTest, GivesThePcBytesInEveryBackEnd) {
  const SameKeyCase& c = GetParam();
  if (c.key) {
    EXPECT_EQ(pcKeyBytes(*c.key), c.bytes) << "the key table";
  }
  EXPECT_EQ(pcKeyPress(c.sym, c.scancode, c.mod).key, c.bytes) << "the window";
  // Empty only in the Ctrl+Break row. Ctrl+2 does have something to send, the single byte 0, so it
  // is tested here.
  if (c.terminal) {
    // Comparing the whole list also catches a sequence split into several keys, for example Esc
    // followed by the rest of its characters.
    EXPECT_EQ(parseTerminalKeys(*c.terminal, true).keys, std::vector<std::string>{c.bytes})
        << "the terminal";
  }
  const std::optional<DomKeyEvent> browserEvent = parseDomKeyEvent(c.browser);
  // ASSERT, because the next line dereferences the optional.
  ASSERT_TRUE(browserEvent) << c.browser;
  EXPECT_EQ(pcKeyOfDomEvent(*browserEvent), c.bytes) << "the browser page";
  const KeyScript script = parseKeyScript(c.script);
  // ASSERT again, because script[0] is read below; a name such as {Ctrl+PgUp} must parse as one
  // step, not as separate characters.
  ASSERT_EQ(script.size(), 1u);
  EXPECT_EQ(script[0].key, c.bytes) << "the key script";
  EXPECT_EQ(formatKeyScript(script), c.script) << "the key script's canonical name";
}

// In the terminal sequences the number after the semicolon is 1 plus 1 for Shift, 2 for Alt or 4
// for Ctrl: Shift+F1 has 2, Alt+F10 has 3 and Ctrl+F7 has 5. Ctrl+Right and Ctrl+Home have another
// style, \x1bOc and \x1b[7^, so that is covered too. The byte 0 of Ctrl+2 needs an explicit
// length, as a string_view made from a plain literal would stop there and be empty.
INSTANTIATE_TEST_SUITE_P(
    Keys, SameKeyTest,
    testing::Values(
        SameKeyCase{"F1", PcKey{K::F1, kPlain}, SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, "\x1bOP",
                    "{F1}", "\tF1\tF1", ext(59)},
        SameKeyCase{"Shift+F1", PcKey{K::F1, kShift}, SDLK_F1, SDL_SCANCODE_F1, KMOD_LSHIFT,
                    "\x1b[1;2P", "{Shift+F1}", "S\tF1\tF1", ext(84)},
        SameKeyCase{"Ctrl+F7", PcKey{K::F7, kCtrl}, SDLK_F7, SDL_SCANCODE_F7, KMOD_LCTRL,
                    "\x1b[18;5~", "{Ctrl+F7}", "C\tF7\tF7", ext(100)},
        SameKeyCase{"Alt+F10", PcKey{K::F10, kAlt}, SDLK_F10, SDL_SCANCODE_F10, KMOD_LALT,
                    "\x1b[21;3~", "{Alt+F10}", "A\tF10\tF10", ext(113)},
        SameKeyCase{"Ctrl+F11", PcKey{K::F11, kCtrl}, SDLK_F11, SDL_SCANCODE_F11, KMOD_RCTRL,
                    "\x1b[23;5~", "{Ctrl+F11}", "C\tF11\tF11", ext(137)},
        SameKeyCase{"F12", PcKey{K::F12, kPlain}, SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, "\x1b[24~",
                    "{F12}", "\tF12\tF12", ext(134)},
        SameKeyCase{"Up", PcKey{K::Up, kPlain}, SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, "\x1b[A",
                    "{Up}", "\tArrowUp\tArrowUp", ext(72)},
        SameKeyCase{"Shift+Right is Right", PcKey{K::Right, kShift}, SDLK_RIGHT, SDL_SCANCODE_RIGHT,
                    KMOD_LSHIFT, "\x1b[1;2C", "{Right}", "S\tArrowRight\tArrowRight", ext(77)},
        // Ctrl with the cursor and editing keys.
        SameKeyCase{"Ctrl+Up", PcKey{K::Up, kCtrl}, SDLK_UP, SDL_SCANCODE_UP, KMOD_LCTRL,
                    "\x1b[1;5A", "{Ctrl+Up}", "C\tArrowUp\tArrowUp", ext(141)},
        SameKeyCase{"Ctrl+Down", PcKey{K::Down, kCtrl}, SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_RCTRL,
                    "\x1b[1;5B", "{Ctrl+Down}", "C\tArrowDown\tArrowDown", ext(145)},
        SameKeyCase{"Ctrl+Left", PcKey{K::Left, kCtrl}, SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LCTRL,
                    "\x1b[1;5D", "{Ctrl+Left}", "C\tArrowLeft\tArrowLeft", ext(115)},
        SameKeyCase{"Ctrl+Right", PcKey{K::Right, kCtrl}, SDLK_RIGHT, SDL_SCANCODE_RIGHT,
                    KMOD_LCTRL, "\x1bOc", "{Ctrl+Right}", "C\tArrowRight\tArrowRight", ext(116)},
        SameKeyCase{"Ctrl+Home", PcKey{K::Home, kCtrl}, SDLK_HOME, SDL_SCANCODE_HOME, KMOD_LCTRL,
                    "\x1b[7^", "{Ctrl+Home}", "C\tHome\tHome", ext(119)},
        SameKeyCase{"Ctrl+End", PcKey{K::End, kCtrl}, SDLK_END, SDL_SCANCODE_END, KMOD_LCTRL,
                    "\x1b[1;5F", "{Ctrl+End}", "C\tEnd\tEnd", ext(117)},
        SameKeyCase{"Ctrl+PgUp", PcKey{K::PageUp, kCtrl}, SDLK_PAGEUP, SDL_SCANCODE_PAGEUP,
                    KMOD_LCTRL, "\x1b[5;5~", "{Ctrl+PgUp}", "C\tPageUp\tPageUp", ext(132)},
        SameKeyCase{"Ctrl+PgDn", PcKey{K::PageDown, kCtrl}, SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN,
                    KMOD_LCTRL, "\x1b[6;5~", "{Ctrl+PgDn}", "C\tPageDown\tPageDown", ext(118)},
        SameKeyCase{"Ctrl+Insert", PcKey{K::Insert, kCtrl}, SDLK_INSERT, SDL_SCANCODE_INSERT,
                    KMOD_LCTRL, "\x1b[2;5~", "{Ctrl+Ins}", "C\tInsert\tInsert", ext(146)},
        SameKeyCase{"Ctrl+Delete", PcKey{K::Delete, kCtrl}, SDLK_DELETE, SDL_SCANCODE_DELETE,
                    KMOD_LCTRL, "\x1b[3;5~", "{Ctrl+Del}", "C\tDelete\tDelete", ext(147)},
        // Alt with the cursor and editing keys.
        SameKeyCase{"Alt+Home", PcKey{K::Home, kAlt}, SDLK_HOME, SDL_SCANCODE_HOME, KMOD_LALT,
                    "\x1b[1;3H", "{Alt+Home}", "A\tHome\tHome", ext(151)},
        SameKeyCase{"Alt+Up", PcKey{K::Up, kAlt}, SDLK_UP, SDL_SCANCODE_UP, KMOD_LALT, "\x1b[1;3A",
                    "{Alt+Up}", "A\tArrowUp\tArrowUp", ext(152)},
        SameKeyCase{"Alt+PgUp", PcKey{K::PageUp, kAlt}, SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_LALT,
                    "\x1b[5;3~", "{Alt+PgUp}", "A\tPageUp\tPageUp", ext(153)},
        SameKeyCase{"Alt+Down", PcKey{K::Down, kAlt}, SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_RALT,
                    "\x1b[1;3B", "{Alt+Down}", "A\tArrowDown\tArrowDown", ext(154)},
        SameKeyCase{"Alt+Left", PcKey{K::Left, kAlt}, SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LALT,
                    "\x1b[1;3D", "{Alt+Left}", "A\tArrowLeft\tArrowLeft", ext(155)},
        SameKeyCase{"Alt+Right", PcKey{K::Right, kAlt}, SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_LALT,
                    "\x1b[1;3C", "{Alt+Right}", "A\tArrowRight\tArrowRight", ext(157)},
        SameKeyCase{"Alt+End", PcKey{K::End, kAlt}, SDLK_END, SDL_SCANCODE_END, KMOD_LALT,
                    "\x1b[1;3F", "{Alt+End}", "A\tEnd\tEnd", ext(159)},
        SameKeyCase{"Alt+PgDn", PcKey{K::PageDown, kAlt}, SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN,
                    KMOD_LALT, "\x1b[6;3~", "{Alt+PgDn}", "A\tPageDown\tPageDown", ext(161)},
        SameKeyCase{"Alt+Insert", PcKey{K::Insert, kAlt}, SDLK_INSERT, SDL_SCANCODE_INSERT,
                    KMOD_LALT, "\x1b[2;3~", "{Alt+Ins}", "A\tInsert\tInsert", ext(162)},
        SameKeyCase{"Alt+Delete", PcKey{K::Delete, kAlt}, SDLK_DELETE, SDL_SCANCODE_DELETE,
                    KMOD_LALT, "\x1b[3;3~", "{Alt+Del}", "A\tDelete\tDelete", ext(163)},
        // Keys with a control character.
        SameKeyCase{"Enter", PcKey{K::Enter, kPlain}, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE,
                    "\r", "{Enter}", "\tEnter\tEnter", chr(13)},
        SameKeyCase{"Esc", PcKey{K::Esc, kPlain}, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE,
                    "\x1b", "{Esc}", "\tEscape\tEscape", chr(27)},
        SameKeyCase{"Tab", PcKey{K::Tab, kPlain}, SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, "\t",
                    "{Tab}", "\tTab\tTab", chr(9)},
        SameKeyCase{"Shift+Tab", PcKey{K::Tab, kShift}, SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT,
                    "\x1b[Z", "{Shift+Tab}", "S\tTab\tTab", ext(15)},
        SameKeyCase{"Backspace", PcKey{K::Backspace, kPlain}, SDLK_BACKSPACE,
                    SDL_SCANCODE_BACKSPACE, KMOD_NONE, "\x7f", "{Bksp}", "\tBackspace\tBackspace",
                    chr(8)},
        SameKeyCase{"Ctrl+Break", PcKey{K::Break, kCtrl}, SDLK_PAUSE, SDL_SCANCODE_PAUSE,
                    KMOD_LCTRL, std::nullopt, "{Ctrl+Break}", "C\tPause\tPause", kBreakKey},
        // Ctrl with a character.
        SameKeyCase{"Ctrl+C", std::nullopt, SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, "\x03", "{Ctrl+C}",
                    "C\tKeyC\tc", chr(3)},
        SameKeyCase{"Ctrl+]", std::nullopt, SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET,
                    KMOD_LCTRL, "\x1d", "{Ctrl+]}", "C\tBracketRight\t]", chr(29)},
        SameKeyCase{"Ctrl+2, byte 0 from a terminal", std::nullopt, SDLK_2, SDL_SCANCODE_2,
                    KMOD_LCTRL, std::string_view("\0", 1), "{Ctrl+2}", "C\tDigit2\t2", ext(3)}));

}  // namespace
}  // namespace norvek
