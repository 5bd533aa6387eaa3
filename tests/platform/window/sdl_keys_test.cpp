#include "platform/window/sdl_keys.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "text/key_script.h"

namespace norvek {
namespace {

using namespace std::string_literals;

std::string ext(int scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

std::string chr(int code) {
  return std::string(1, static_cast<char>(code));
}

struct KeyDownCase {
  const char* what;
  SDL_Keycode sym;
  SDL_Scancode scancode;
  Uint16 mod;
  KeyPress expected;
};

void PrintTo(const KeyDownCase& c, std::ostream* out) {
  *out << c.what;
}

// A key of its own; the text input after it, if any, is no key.
KeyPress gives(std::string key) {
  return {std::move(key), false, true};
}
// Nothing: the character, if any, comes as text input.
const KeyPress kText{};
// A Ctrl combination without a code: nothing, and no text either.
const KeyPress kCtrlNothing{"", false, true};
// A keypad key: its cursor meaning unless text follows.
KeyPress keypad(std::string key) {
  return {std::move(key), true, false};
}

class KeyDownTest : public testing::TestWithParam<KeyDownCase> {};

TEST_P(KeyDownTest, GivesThePcKey) {
  const KeyDownCase& c = GetParam();
  const KeyPress press = pcKeyPress(c.sym, c.scancode, c.mod);
  EXPECT_EQ(press.key, c.expected.key) << c.what;
  EXPECT_EQ(press.textWins, c.expected.textWins) << c.what;
  EXPECT_EQ(press.swallowsText, c.expected.swallowsText) << c.what;
}

constexpr Uint16 kNone = KMOD_NONE;
constexpr Uint16 kNum = KMOD_NUM;

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDownTest,
    testing::Values(
        // Function keys, plain and with Shift, Ctrl and Alt.
        KeyDownCase{"F1", SDLK_F1, SDL_SCANCODE_F1, kNone, gives(ext(59))},
        KeyDownCase{"F7", SDLK_F7, SDL_SCANCODE_F7, kNum, gives(ext(65))},
        KeyDownCase{"F10", SDLK_F10, SDL_SCANCODE_F10, kNone, gives(ext(68))},
        KeyDownCase{"Shift+F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_LSHIFT, gives(ext(84))},
        KeyDownCase{"Ctrl+F7", SDLK_F7, SDL_SCANCODE_F7, KMOD_RCTRL, gives(ext(100))},
        KeyDownCase{"Alt+F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_LALT, gives(ext(113))},
        KeyDownCase{"F12", SDLK_F12, SDL_SCANCODE_F12, kNone, gives(ext(134))},
        // The cursor block; Shift does not change it.
        KeyDownCase{"Up", SDLK_UP, SDL_SCANCODE_UP, kNone, gives(ext(72))},
        KeyDownCase{"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, kNone, gives(ext(75))},
        KeyDownCase{"Shift+Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_LSHIFT, gives(ext(77))},
        KeyDownCase{"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, kNum, gives(ext(80))},
        KeyDownCase{"Home", SDLK_HOME, SDL_SCANCODE_HOME, kNone, gives(ext(71))},
        KeyDownCase{"End", SDLK_END, SDL_SCANCODE_END, kNone, gives(ext(79))},
        KeyDownCase{"PgUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, kNone, gives(ext(73))},
        KeyDownCase{"PgDn", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, kNone, gives(ext(81))},
        KeyDownCase{"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, kNone, gives(ext(82))},
        KeyDownCase{"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, kNone, gives(ext(83))},
        KeyDownCase{"Ctrl+Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LCTRL, gives(ext(115))},
        KeyDownCase{"Ctrl+Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_RCTRL, gives(ext(116))},
        KeyDownCase{"Ctrl+End", SDLK_END, SDL_SCANCODE_END, KMOD_LCTRL, gives(ext(117))},
        KeyDownCase{"Ctrl+Tab has no code", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LCTRL, kCtrlNothing},
        // Keys with a control character.
        KeyDownCase{"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, kNone, gives(chr(13))},
        KeyDownCase{"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, kNum, gives(chr(13))},
        KeyDownCase{"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, kNone, gives(chr(8))},
        KeyDownCase{"Tab", SDLK_TAB, SDL_SCANCODE_TAB, kNone, gives(chr(9))},
        KeyDownCase{"Shift+Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_RSHIFT, gives(ext(15))},
        KeyDownCase{"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, kNone, gives(chr(27))},
        // Ctrl with letters and the punctuation above them.
        KeyDownCase{"Ctrl+A", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, gives(chr(1))},
        KeyDownCase{"Ctrl+C", SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, gives(chr(3))},
        KeyDownCase{"Ctrl+Shift+U", SDLK_u, SDL_SCANCODE_U, KMOD_LCTRL | KMOD_LSHIFT,
                    gives(chr(21))},
        KeyDownCase{"Ctrl+Z", SDLK_z, SDL_SCANCODE_Z, KMOD_RCTRL, gives(chr(26))},
        KeyDownCase{"Ctrl+Y on a German layout", SDLK_y, SDL_SCANCODE_Z, KMOD_LCTRL,
                    gives(chr(25))},
        KeyDownCase{"Ctrl with a Cyrillic letter", 0x0444, SDL_SCANCODE_A, KMOD_LCTRL,
                    gives(chr(1))},
        KeyDownCase{"Ctrl+\\", SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, KMOD_LCTRL, gives(chr(28))},
        KeyDownCase{"Ctrl+]", SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, KMOD_LCTRL,
                    gives(chr(29))},
        KeyDownCase{"Ctrl+1 has no code", SDLK_1, SDL_SCANCODE_1, KMOD_LCTRL, kCtrlNothing},
        KeyDownCase{"Ctrl+Break", SDLK_PAUSE, SDL_SCANCODE_PAUSE, KMOD_LCTRL, gives(kBreakKey)},
        KeyDownCase{"Pause alone", SDLK_PAUSE, SDL_SCANCODE_PAUSE, kNone, kText},
        // Characters come as text input, whatever the modifiers.
        KeyDownCase{"a", SDLK_a, SDL_SCANCODE_A, kNone, kText},
        KeyDownCase{"Shift+A", SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, kText},
        KeyDownCase{"space", SDLK_SPACE, SDL_SCANCODE_SPACE, kNone, kText},
        KeyDownCase{"5", SDLK_5, SDL_SCANCODE_5, kNone, kText},
        KeyDownCase{"AltGr+Q as Ctrl+Alt", SDLK_q, SDL_SCANCODE_Q, KMOD_LCTRL | KMOD_RALT, kText},
        KeyDownCase{"AltGr+Q as Mode", SDLK_q, SDL_SCANCODE_Q, KMOD_MODE, kText},
        KeyDownCase{"Shift alone", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, kText},
        // The keypad is the cursor block unless the system types a digit
        // for it (Num Lock on, and Shift turning that round, are the
        // system's to decide); with Ctrl it is always the cursor block.
        KeyDownCase{"keypad 8", SDLK_KP_8, SDL_SCANCODE_KP_8, kNone, keypad(ext(72))},
        KeyDownCase{"keypad 8, Num Lock on", SDLK_KP_8, SDL_SCANCODE_KP_8, kNum, keypad(ext(72))},
        KeyDownCase{"keypad 6", SDLK_KP_6, SDL_SCANCODE_KP_6, kNone, keypad(ext(77))},
        KeyDownCase{"keypad 3", SDLK_KP_3, SDL_SCANCODE_KP_3, KMOD_LSHIFT, keypad(ext(81))},
        KeyDownCase{"keypad 0", SDLK_KP_0, SDL_SCANCODE_KP_0, kNone, keypad(ext(82))},
        KeyDownCase{"keypad point", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, kNone, keypad(ext(83))},
        KeyDownCase{"keypad 5", SDLK_KP_5, SDL_SCANCODE_KP_5, kNone, keypad("")},
        KeyDownCase{"Ctrl+keypad 4", SDLK_KP_4, SDL_SCANCODE_KP_4, KMOD_LCTRL | kNum,
                    gives(ext(115))},
        KeyDownCase{"Ctrl+keypad 1", SDLK_KP_1, SDL_SCANCODE_KP_1, KMOD_RCTRL, gives(ext(117))},
        // Alt with the keypad enters a character by its number on the PC:
        // no cursor key.
        KeyDownCase{"Alt+keypad 8", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_LALT, keypad("")}));

using Keys = KeyEventReader::Keys;

TEST(KeyEventReaderTest, CharactersComeFromTextInput) {
  KeyEventReader reader;
  EXPECT_EQ(reader.keyDown(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), Keys{});
  EXPECT_EQ(reader.keyDown(SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT), Keys{});
  EXPECT_EQ(reader.textInput("A"), Keys{"A"});
  // AltGr+Q on a German layout.
  EXPECT_EQ(reader.keyDown(SDLK_q, SDL_SCANCODE_Q, KMOD_RALT | KMOD_LCTRL), Keys{});
  EXPECT_EQ(reader.textInput("@"), Keys{"@"});
  EXPECT_EQ(reader.endOfEvents(), Keys{});
}

TEST(KeyEventReaderTest, ACtrlCombinationTypesNoLetterBesides) {
  KeyEventReader reader;
  EXPECT_EQ(reader.keyDown(SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL), Keys{});
  EXPECT_EQ(reader.keyDown(SDLK_u, SDL_SCANCODE_U, KMOD_LCTRL), Keys{chr(21)});
  EXPECT_EQ(reader.textInput("u"), Keys{});
  EXPECT_EQ(reader.keyDown(SDLK_1, SDL_SCANCODE_1, KMOD_LCTRL), Keys{});
  EXPECT_EQ(reader.textInput("1"), Keys{});
  // Enter gives its code; a system that also sends "\r" as text adds nothing.
  EXPECT_EQ(reader.keyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE), Keys{chr(13)});
  EXPECT_EQ(reader.textInput("\r"), Keys{});
  // The next plain letter types again.
  EXPECT_EQ(reader.keyDown(SDLK_u, SDL_SCANCODE_U, KMOD_NONE), Keys{});
  EXPECT_EQ(reader.textInput("u"), Keys{"u"});
}

TEST(KeyEventReaderTest, AKeypadKeyIsItsDigitWhenTextFollowsElseACursorKey) {
  KeyEventReader reader;
  // Num Lock on: the digit.
  EXPECT_EQ(reader.keyDown(SDLK_KP_2, SDL_SCANCODE_KP_2, KMOD_NUM), Keys{});
  EXPECT_EQ(reader.textInput("2"), Keys{"2"});
  EXPECT_EQ(reader.endOfEvents(), Keys{});
  // Num Lock off: cursor right once the events are taken.
  EXPECT_EQ(reader.keyDown(SDLK_KP_6, SDL_SCANCODE_KP_6, KMOD_NONE), Keys{});
  EXPECT_EQ(reader.endOfEvents(), Keys{ext(77)});
  // Held keys repeat; each press settles the one before.
  EXPECT_EQ(reader.keyDown(SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NONE), Keys{});
  EXPECT_EQ(reader.keyDown(SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NONE), Keys{ext(72)});
  EXPECT_EQ(reader.keyDown(SDLK_F7, SDL_SCANCODE_F7, KMOD_NONE), (Keys{ext(72), ext(65)}));
  // The middle key without Num Lock gives nothing.
  EXPECT_EQ(reader.keyDown(SDLK_KP_5, SDL_SCANCODE_KP_5, KMOD_NONE), Keys{});
  EXPECT_EQ(reader.endOfEvents(), Keys{});
  // With Ctrl the keypad is the cursor block at once, and its text no key.
  EXPECT_EQ(reader.keyDown(SDLK_KP_4, SDL_SCANCODE_KP_4, KMOD_LCTRL | KMOD_NUM), Keys{ext(115)});
  EXPECT_EQ(reader.textInput("4"), Keys{});
  EXPECT_EQ(reader.endOfEvents(), Keys{});
}

TEST(TextInputTest, GivesCodePage437Bytes) {
  EXPECT_EQ(pcKeysForText("A"), "A");
  EXPECT_EQ(pcKeysForText("2.5E3"), "2.5E3");
  EXPECT_EQ(pcKeysForText(" "), " ");
  // é, µ, °, ░ and the pound sign from other layouts and AltGr.
  EXPECT_EQ(pcKeysForText("\u00e9"), chr(130));
  EXPECT_EQ(pcKeysForText("\u00b5"), chr(230));
  EXPECT_EQ(pcKeysForText("\u00b0"), chr(248));
  EXPECT_EQ(pcKeysForText("\u2591"), chr(176));
  EXPECT_EQ(pcKeysForText("\u00a3"), chr(156));
  // Several characters at once (an input method's result), in order.
  EXPECT_EQ(pcKeysForText("k\u00e9y"), "k"s + chr(130) + "y");
}

TEST(TextInputTest, LeavesOutWhatThePcCannotType) {
  EXPECT_EQ(pcKeysForText("\u20ac"), "");          // euro sign: not in the set
  EXPECT_EQ(pcKeysForText("\U0001F600x"), "x");    // four-byte sequence
  EXPECT_EQ(pcKeysForText("\u263a"), "");          // glyph 1, yet Ctrl+A is no text
  EXPECT_EQ(pcKeysForText("\u2302"), "");          // glyph 127, the DEL key's code
  EXPECT_EQ(pcKeysForText("\x7f\t"), "");          // control characters
  EXPECT_EQ(pcKeysForText("\xc3"), "");            // cut-off sequence
  EXPECT_EQ(pcKeysForText("\xe9x"), "x");          // Latin-1 byte, not UTF-8
  EXPECT_EQ(pcKeysForText("\xc1\x81y"), "y");      // overlong "A"
  EXPECT_EQ(pcKeysForText("\xed\xa0\x80z"), "z");  // a surrogate
}

}  // namespace
}  // namespace norvek
