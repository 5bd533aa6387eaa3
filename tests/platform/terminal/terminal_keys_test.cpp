#include "platform/terminal/terminal_keys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/font.h"

namespace norvek {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string extended(int scanCode) {
  return {'\0', static_cast<char>(scanCode)};
}
std::string byte(int code) {
  return std::string(1, static_cast<char>(code));
}

struct SequenceCase {
  std::string bytes;
  std::string key;
};

// Each sequence alone, and with final set or not: a complete sequence needs
// no waiting.
TEST(TerminalKeys, EachSequenceGivesItsPcKey) {
  const std::vector<SequenceCase> cases = {
      // F1–F4: xterm and VT220, VT100 and the Linux console
      {"\x1bOP", extended(59)},
      {"\x1bOQ", extended(60)},
      {"\x1bOR", extended(61)},
      {"\x1bOS", extended(62)},
      {"\x1b[11~", extended(59)},
      {"\x1b[14~", extended(62)},
      {"\x1b[[A", extended(59)},
      {"\x1b[[D", extended(62)},
      {"\x1b[[E", extended(63)},
      // F5–F12 with the gaps at 16 and 22
      {"\x1b[15~", extended(63)},
      {"\x1b[17~", extended(64)},
      {"\x1b[18~", extended(65)},
      {"\x1b[19~", extended(66)},
      {"\x1b[20~", extended(67)},
      {"\x1b[21~", extended(68)},
      {"\x1b[23~", extended(133)},
      {"\x1b[24~", extended(134)},
      // arrows, normal and application mode
      {"\x1b[A", extended(72)},
      {"\x1b[B", extended(80)},
      {"\x1b[C", extended(77)},
      {"\x1b[D", extended(75)},
      {"\x1bOA", extended(72)},
      {"\x1bOD", extended(75)},
      // Home and End in their variants
      {"\x1b[H", extended(71)},
      {"\x1b[F", extended(79)},
      {"\x1bOH", extended(71)},
      {"\x1bOF", extended(79)},
      {"\x1b[1~", extended(71)},
      {"\x1b[4~", extended(79)},
      {"\x1b[7~", extended(71)},
      {"\x1b[8~", extended(79)},
      // the editing block
      {"\x1b[2~", extended(82)},
      {"\x1b[3~", extended(83)},
      {"\x1b[5~", extended(73)},
      {"\x1b[6~", extended(81)},
      // Ctrl by xterm's modifier parameter, by rxvt's final byte, old style
      {"\x1b[1;5D", extended(115)},
      {"\x1b[1;5C", extended(116)},
      {"\x1b[1;5F", extended(117)},
      {"\x1b[1;5H", extended(119)},
      {"\x1b[6;5~", extended(118)},
      {"\x1b[5D", extended(115)},
      {"\x1bOd", extended(115)},
      {"\x1bOc", extended(116)},
      {"\x1b[8^", extended(117)},
      {"\x1b[7^", extended(119)},
      // Shift and Alt
      {"\x1b[1;2P", extended(84)},
      {"\x1b[18;2~", extended(90)},
      {"\x1bO2P", extended(84)},
      {"\x1b[18;3~", extended(110)},
      {"\x1b[18;7~", extended(100)},  // Ctrl+Alt: Ctrl decides
      {"\x1b[1;2D", extended(75)},    // Shift+Left is Left on the PC
      {"\x1b[3$", extended(83)},
      {"\x1b[d", extended(75)},
      {"\x1b[Z", extended(15)},
      // the keypad in application mode
      {"\x1bOM", byte(13)},
      {"\x1bOp", "0"},
      {"\x1bOy", "9"},
      {"\x1bOk", "+"},
  };
  for (const SequenceCase& c : cases) {
    for (const bool final : {false, true}) {
      const KeyParse parse = parseTerminalKeys(c.bytes, final);
      EXPECT_THAT(parse.keys, ElementsAre(c.key)) << testing::PrintToString(c.bytes);
      EXPECT_EQ(parse.consumed, c.bytes.size()) << testing::PrintToString(c.bytes);
    }
  }
}

TEST(TerminalKeys, SingleBytesFollowThePcKeyboard) {
  const std::vector<SequenceCase> cases = {
      {"a", "a"},         {"A", "A"},         {" ", " "},
      {"\r", byte(13)},   {"\n", byte(10)},   {"\x7f", byte(8)},
      {"\b", byte(8)},    {"\t", byte(9)},    {"\x03", byte(3)},
      {"\x13", byte(19)}, {"\x11", byte(17)}, {std::string(1, '\0'), extended(3)},
      {"\x1a", byte(26)}, {"~", "~"},
  };
  for (const SequenceCase& c : cases) {
    EXPECT_THAT(parseTerminalKeys(c.bytes, false).keys, ElementsAre(c.key))
        << testing::PrintToString(c.bytes);
  }
}

TEST(TerminalKeys, KeysInOneReadComeOutInOrder) {
  const KeyParse parse = parseTerminalKeys("5\x1b[A2\r\x1bOP\x1b[18~", false);
  EXPECT_THAT(parse.keys,
              ElementsAre("5", extended(72), "2", byte(13), extended(59), extended(65)));
  EXPECT_EQ(parse.consumed, 14u);
}

TEST(TerminalKeys, SequencesOfNoKeyAreSwallowedWhole) {
  const std::vector<std::string> unknown = {
      "\x1b[99~", "\x1b[?1;2c", "\x1b[24;80R", "\x1b[1;5;7A", "\x1b[200~",  "\x1b[ q",   "\x1bOz",
      "\x1b[[Z",  "\x1b[I",     "\x1b[1;99D",  "\x1b[E",      "\x1b[>0;1c", "\x1bO1;5P",
  };
  for (const std::string& bytes : unknown) {
    const KeyParse parse = parseTerminalKeys(bytes + "x", false);
    EXPECT_THAT(parse.keys, ElementsAre("x")) << testing::PrintToString(bytes);
    EXPECT_EQ(parse.consumed, bytes.size() + 1) << testing::PrintToString(bytes);
  }
}

TEST(TerminalKeys, ASequenceBrokenOffByAControlByteIsDroppedAndTheByteCounts) {
  EXPECT_THAT(parseTerminalKeys("\x1b[1\x03", false).keys, ElementsAre(byte(3)));
  EXPECT_THAT(parseTerminalKeys("\x1b[1\x1b[A", false).keys, ElementsAre(extended(72)));
}

// A read may end in the middle of a sequence: what came of it waits, and
// only the settling call (no more bytes within the escape wait) decides.
TEST(TerminalKeys, ACutOffSequenceWaitsUnlessFinal) {
  const std::vector<std::string> starts = {"\x1b",     "\x1b[", "\x1b[1", "\x1b[1;",
                                           "\x1b[1;5", "\x1bO", "\x1b[[", "\x1b[18"};
  for (const std::string& start : starts) {
    const KeyParse waiting = parseTerminalKeys("7" + start, false);
    EXPECT_THAT(waiting.keys, ElementsAre("7")) << testing::PrintToString(start);
    EXPECT_EQ(waiting.consumed, 1u) << testing::PrintToString(start);
  }
  // Settled: the Esc key, then the bytes after it as typed.
  EXPECT_THAT(parseTerminalKeys("\x1b", true).keys, ElementsAre(byte(27)));
  EXPECT_THAT(parseTerminalKeys("\x1b[", true).keys, ElementsAre(byte(27), "["));
  const KeyParse settled = parseTerminalKeys("\x1bO", true);
  EXPECT_THAT(settled.keys, ElementsAre(byte(27), "O"));
  EXPECT_EQ(settled.consumed, 2u);
}

TEST(TerminalKeys, EscFollowedByAnOrdinaryByteIsEscThenThatByte) {
  EXPECT_THAT(parseTerminalKeys("\x1bx", false).keys, ElementsAre(byte(27), "x"));
  EXPECT_THAT(parseTerminalKeys("\x1b\x1b", true).keys, ElementsAre(byte(27), byte(27)));
  EXPECT_THAT(parseTerminalKeys("\x1b\x1b[A", false).keys, ElementsAre(byte(27), extended(72)));
}

// No key sends more than 32 bytes: those are dropped rather than waited
// for, however the bytes are split into reads, and what follows counts.
TEST(TerminalKeys, AnOverlongSequenceIsCutAfter32Bytes) {
  const std::string overlong = "\x1b[" + std::string(30, '1') + "A";
  for (std::size_t split = 0; split <= overlong.size(); ++split) {
    const KeyParse first = parseTerminalKeys(overlong.substr(0, split), false);
    const std::string rest = overlong.substr(first.consumed);
    const KeyParse second = parseTerminalKeys(rest, false);
    std::vector<std::string> keys = first.keys;
    keys.insert(keys.end(), second.keys.begin(), second.keys.end());
    EXPECT_THAT(keys, ElementsAre("A")) << split;
    EXPECT_EQ(first.consumed + second.consumed, overlong.size()) << split;
  }
}

TEST(TerminalKeys, Utf8CharactersBecomeTheirCodePage437Byte) {
  EXPECT_THAT(parseTerminalKeys("\xc3\xa9", false).keys, ElementsAre(byte(130)));      // é
  EXPECT_THAT(parseTerminalKeys("\xc2\xb5", false).keys, ElementsAre(byte(230)));      // µ
  EXPECT_THAT(parseTerminalKeys("\xe2\x96\x91", false).keys, ElementsAre(byte(176)));  // ░
  // Not in the font, the glyph of DEL (a key of its own), or no character
  // at all: dropped.
  EXPECT_THAT(parseTerminalKeys("\xe2\x8c\x82", false).keys, IsEmpty());  // ⌂
  EXPECT_THAT(parseTerminalKeys("\xe2\x82\xac"
                                "a",
                                false)
                  .keys,
              ElementsAre("a"));  // €
  EXPECT_THAT(parseTerminalKeys("\xc0\xaf"
                                "a",
                                false)
                  .keys,
              ElementsAre("a"));  // overlong
  EXPECT_THAT(parseTerminalKeys("\xed\xa0\x80"
                                "a",
                                false)
                  .keys,
              ElementsAre("a"));  // surrogate
  EXPECT_THAT(parseTerminalKeys("\xff"
                                "a",
                                false)
                  .keys,
              ElementsAre("a"));
  // The glyph of a control code stays out: a typed ♥ must not break the run.
  EXPECT_THAT(parseTerminalKeys("\xe2\x99\xa5", false).keys, IsEmpty());
}

// On an 8-bit terminal a byte from 0x80 up is one character, never the
// lead of a UTF-8 sequence waiting for more.
TEST(TerminalKeys, AnEightBitTerminalSendsOneCharacterPerByte) {
  struct Case {
    const char* what;
    TerminalCharset charset;
    std::string bytes;
    std::vector<std::string> keys;
  };
  const std::vector<Case> cases = {
      {"é in ISO 8859-1", TerminalCharset::Latin1, "\xe9", {byte(130)}},
      {"µ and °", TerminalCharset::Latin1, "\xb5\xb0", {byte(230), byte(248)}},
      {"a C1 control has no glyph", TerminalCharset::Latin1, "\x85x", {"x"}},
      {"no PC glyph for ¤", TerminalCharset::Latin1, "\xa4", {}},
      {"a UTF-8 lead waits for nothing", TerminalCharset::Latin1, "\xc3", {}},
      {"UTF-8 é read as Ã and ©, which the PC has not", TerminalCharset::Latin1, "\xc3\xa9", {}},
      {"Ä and Å", TerminalCharset::Latin1, "\xc4\xc5", {byte(142), byte(143)}},
      {"the PC set: the byte itself",
       TerminalCharset::Cp437,
       "\x82\xb0\xff",
       {byte(130), byte(176), byte(255)}},
      {"the same bytes in UTF-8", TerminalCharset::Utf8, "\xc3\xa9", {byte(130)}},
  };
  for (const Case& c : cases) {
    const KeyParse parse = parseTerminalKeys(c.bytes, false, c.charset);
    EXPECT_EQ(parse.keys, c.keys) << c.what;
    EXPECT_EQ(parse.consumed, c.bytes.size()) << c.what;
  }
  // Keys and escape sequences are as on any terminal.
  EXPECT_THAT(parseTerminalKeys("\xe9\x1b[A\x7f", false, TerminalCharset::Latin1).keys,
              ElementsAre(byte(130), extended(72), byte(8)));
}

TEST(TerminalKeys, ACutOffUtf8CharacterWaitsUnlessFinal) {
  const KeyParse waiting = parseTerminalKeys("a\xe2\x96", false);
  EXPECT_THAT(waiting.keys, ElementsAre("a"));
  EXPECT_EQ(waiting.consumed, 1u);
  const KeyParse settled = parseTerminalKeys("a\xe2\x96", true);
  EXPECT_THAT(settled.keys, ElementsAre("a"));
  EXPECT_EQ(settled.consumed, 3u);
}

}  // namespace
}  // namespace norvek
