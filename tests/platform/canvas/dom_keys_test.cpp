#include "platform/canvas/dom_keys.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "text/pc_keys.h"

namespace norvek {
namespace {

std::string ext(int scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

std::string chr(int code) {
  return std::string(1, static_cast<char>(code));
}

struct DomKeyCase {
  const char* event;  // as the page's script sends it: modifiers, code, key
  std::string expected;
};

void PrintTo(const DomKeyCase& c, std::ostream* out) {
  *out << '"' << c.event << '"';
}

class DomKeyTest : public testing::TestWithParam<DomKeyCase> {};

TEST_P(DomKeyTest, GivesThePcKey) {
  const std::optional<DomKeyEvent> event = parseDomKeyEvent(GetParam().event);
  ASSERT_TRUE(event);
  EXPECT_EQ(pcKeyOfDomEvent(*event), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DomKeyTest,
    testing::Values(
        // Function keys, plain and with Shift, Ctrl and Alt.
        DomKeyCase{"\tF1\tF1", ext(59)}, DomKeyCase{"\tF7\tF7", ext(65)},
        DomKeyCase{"S\tF1\tF1", ext(84)}, DomKeyCase{"C\tF7\tF7", ext(100)},
        DomKeyCase{"A\tF10\tF10", ext(113)}, DomKeyCase{"\tF12\tF12", ext(134)},
        // The cursor block; Shift does not change it, Ctrl does.
        DomKeyCase{"\tArrowUp\tArrowUp", ext(72)}, DomKeyCase{"S\tArrowRight\tArrowRight", ext(77)},
        DomKeyCase{"C\tArrowLeft\tArrowLeft", ext(115)}, DomKeyCase{"\tDelete\tDelete", ext(83)},
        DomKeyCase{"C\tPageUp\tPageUp", ext(132)}, DomKeyCase{"C\tArrowUp\tArrowUp", ext(141)},
        // The keypad: a digit with Num Lock on, the cursor key with it off,
        // the cursor key whenever Ctrl is held; its Enter is Enter.
        DomKeyCase{"\tNumpad2\t2", "2"}, DomKeyCase{"\tNumpadDecimal\t.", "."},
        DomKeyCase{"\tNumpad6\tArrowRight", ext(77)}, DomKeyCase{"S\tNumpad8\tArrowUp", ext(72)},
        DomKeyCase{"\tNumpad5\tClear", ""}, DomKeyCase{"C\tNumpad4\t4", ext(115)},
        DomKeyCase{"C\tNumpad5\t5", ""}, DomKeyCase{"\tNumpadEnter\tEnter", chr(13)},
        // Editing keys and their Ctrl forms.
        DomKeyCase{"\tEnter\tEnter", chr(13)}, DomKeyCase{"C\tEnter\tEnter", chr(10)},
        DomKeyCase{"\tBackspace\tBackspace", chr(8)},
        DomKeyCase{"C\tBackspace\tBackspace", chr(127)}, DomKeyCase{"\tTab\tTab", chr(9)},
        DomKeyCase{"S\tTab\tTab", ext(15)}, DomKeyCase{"\tEscape\tEscape", chr(27)},
        // Characters as the layout types them, in the PC set.
        DomKeyCase{"\tKeyA\ta", "a"}, DomKeyCase{"S\tKeyE\tE", "E"}, DomKeyCase{"\tSpace\t ", " "},
        DomKeyCase{"S\tDigit5\t%", "%"},
        DomKeyCase{"\tSemicolon\t\xc3\xa9", chr(0x82)},  // é on a French layout
        DomKeyCase{"G\tKeyQ\t@", "@"},                   // AltGr as its own modifier
        DomKeyCase{"CA\tKeyQ\t@", "@"},                  // AltGr as Ctrl+Alt
        DomKeyCase{"A\tKeyX\tx", "x"},                   // Alt types the character
        DomKeyCase{"\tKeyX\t\xe2\x82\xac", ""},          // € is not in the PC set
        DomKeyCase{"\tQuote\tDead", ""}, DomKeyCase{"\tShiftLeft\tShift", ""},
        // Ctrl combinations: the letter's code, by the key typed or, on a
        // layout without Latin letters, by its place.
        DomKeyCase{"C\tKeyU\tu", chr(21)}, DomKeyCase{"CS\tKeyC\tC", chr(3)},
        DomKeyCase{"C\tKeyC\t\xd1\x81", chr(3)},  // Cyrillic с on the C key
        DomKeyCase{"C\tBracketLeft\t[", chr(27)}, DomKeyCase{"C\tMinus\t-", chr(31)},
        DomKeyCase{"C\tDigit2\t2", ext(3)}, DomKeyCase{"C\tDigit1\t1", ""},
        // Ctrl+Break, whatever the system calls the key; Pause alone is nothing.
        DomKeyCase{"C\tPause\tPause", kBreakKey}, DomKeyCase{"C\tPause\tCancel", kBreakKey},
        DomKeyCase{"\tPause\tPause", ""}));

TEST(DomKeyEventTest, ReadsTheModifiersCodeAndKey) {
  const DomKeyEvent expected{"\t", "Tab", true, false, true, true};
  EXPECT_EQ(parseDomKeyEvent("SGA\tTab\t\t"), expected);  // a key may hold a tab
  EXPECT_EQ(parseDomKeyEvent("\t\t"), DomKeyEvent{});
  for (const char* malformed : {"", "S", "S\tKeyA", "X\tKeyA\ta"}) {
    EXPECT_EQ(parseDomKeyEvent(malformed), std::nullopt) << '"' << malformed << '"';
  }
}

}  // namespace
}  // namespace norvek
