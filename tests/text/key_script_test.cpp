/*
 * Checks the text form of a sequence of key presses: parseKeyScript() turns text into items, each
 * a key or a snapshot marker, and formatKeyScript() turns items back into text. A key is a string
 * of bytes, either one character code or a zero byte followed by a scan code; extended() and
 * byte() build the expected ones. Bad text must raise a KeyScriptError that quotes the offending
 * part.
 */
#include "text/key_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace norvek {
namespace {

// The braces list the characters, so the leading zero byte is kept; a C string would end at it.
std::string extended(int scanCode) {
  return {'\0', static_cast<char>(scanCode)};
}
std::string byte(int code) {
  return std::string(1, static_cast<char>(code));
}

// The keys of a script that holds no markers, in order.
std::vector<std::string> keysOf(std::string_view text) {
  std::vector<std::string> keys;
  for (const ScriptItem& item : parseKeyScript(text)) {
    // EXPECT rather than ASSERT, which can't be used in a function that returns a value.
    EXPECT_EQ(item.kind, ScriptItem::Kind::Key) << text;
    keys.push_back(item.key);
  }
  return keys;
}

struct NamedCase {
  std::string_view text;
  std::string key;
};

// Names match in any case. Ctrl with a letter gives its place in the alphabet, so {Ctrl+Z} is 26.
// An opening brace must be doubled, but a closing one outside a name stands for itself.
TEST(KeyScript, EveryNameGivesItsKey) {
  const std::vector<NamedCase> cases = {
      {"{Enter}", byte(13)},
      {"{Esc}", byte(27)},
      {"{Tab}", byte(9)},
      {"{Bksp}", byte(8)},
      {"{Space}", byte(32)},
      {"{F1}", extended(59)},
      {"{F2}", extended(60)},
      {"{F3}", extended(61)},
      {"{F4}", extended(62)},
      {"{F5}", extended(63)},
      {"{F6}", extended(64)},
      {"{F7}", extended(65)},
      {"{F8}", extended(66)},
      {"{F9}", extended(67)},
      {"{F10}", extended(68)},
      {"{Left}", extended(75)},
      {"{Right}", extended(77)},
      {"{Up}", extended(72)},
      {"{Down}", extended(80)},
      {"{Home}", extended(71)},
      {"{End}", extended(79)},
      {"{PgUp}", extended(73)},
      {"{PgDn}", extended(81)},
      {"{Ins}", extended(82)},
      {"{Del}", extended(83)},
      {"{Ctrl+A}", byte(1)},
      {"{Ctrl+C}", byte(3)},
      {"{Ctrl+Z}", byte(26)},
      {"{Ctrl+Left}", extended(115)},
      {"{Ctrl+Right}", extended(116)},
      {"{Ctrl+End}", extended(117)},
      {"{Ctrl+Break}", kBreakKey},
      {"{Ctrl+\\}", byte(28)},
      {"{Ctrl+]}", byte(29)},
      {"{{", "{"},
      {"}", "}"},
      {"{enter}", byte(13)},
      {"{ctrl+b}", byte(2)},
      {"{PGDN}", extended(81)},
  };
  for (const NamedCase& c : cases) {
    EXPECT_THAT(keysOf(c.text), testing::ElementsAre(c.key)) << c.text;
  }
}

TEST(KeyScript, BreakIsTwoZeroBytes) {
  EXPECT_EQ(kBreakKey, std::string(2, '\0'));
}

TEST(KeyScript, PrintableCharactersStandForThemselves) {
  std::string all;
  for (int c = 32; c <= 126; ++c) {
    // A lone opening brace would start a name and swallow what follows.
    if (c != '{') all += static_cast<char>(c);
  }
  const std::vector<std::string> keys = keysOf(all);
  // Must stop on a difference, as the loop below indexes `keys` by the length of `all`.
  ASSERT_EQ(keys.size(), all.size());
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(keys[i], all.substr(i, 1));
}

TEST(KeyScript, MixesKeysAndSnapshotMarkersInOrder) {
  // "{{" is taken as a pair from the left, so the 2 after it is a key of its own.
  const KeyScript script = parseKeyScript("5{{2{Enter}{Snap}{snap}{F7}");
  const KeyScript expected = {{{}, "5"},         {{}, "{"},          {{}, "2"},
                              {{}, byte(13)},    ScriptItem::snap(), ScriptItem::snap(),
                              {{}, extended(65)}};
  EXPECT_EQ(script, expected);
  EXPECT_TRUE(parseKeyScript("").empty());
}

struct BadCase {
  std::string_view text;
  std::string_view named;  // what the message must quote
};

// `named` may be any part of the message, so the {Break} row can also pin the position and the
// reason. An unclosed name is quoted up to the end of the text, and a byte that can't be typed is
// given in hex.
TEST(KeyScript, BadScriptsAreRefusedNamingTheToken) {
  const std::vector<BadCase> cases = {
      {"12{Entr}3", "\"{Entr}\""},
      {"{}", "\"{}\""},
      {"{F13}", "\"{F13}\""},
      {"{Break}", "\"{Break}\" in the key script at character 1 gives no code"},
      {"{Ctrl+Tab}", "\"{Ctrl+Tab}\""},
      {"{Ctrl+Ctrl+Up}", "\"{Ctrl+Ctrl+Up}\""},
      {"{Alt+C}", "\"{Alt+C}\""},
      {"{Ctrl+1}", "\"{Ctrl+1}\""},
      {"{Ctrl+}", "\"{Ctrl+}\""},
      {"{ Enter}", "\"{ Enter}\""},
      {"ab{Enter", "\"{Enter\""},
      {"{", "\"{\""},
      {"a\nb", "0x0A"},
      {"\xC3\xA9", "0xC3"},
      {std::string_view("x\0", 2), "0x00"},
  };
  for (const BadCase& c : cases) {
    try {
      parseKeyScript(c.text);
      // Reached only if nothing was thrown.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const KeyScriptError& e) {
      EXPECT_THAT(e.what(), testing::HasSubstr(std::string(c.named))) << c.text;
    }
  }
}

TEST(KeyScript, FormatWritesTheCanonicalTextThatParsesBack) {
  const KeyScript script =
      parseKeyScript("a{{}{space} {Ctrl+M}{Ctrl+I}{ctrl+q}{f7}{SNAP}{Ctrl+Break}");
  EXPECT_EQ(formatKeyScript(script), "a{{}  {Enter}{Tab}{Ctrl+Q}{F7}{Snap}{Ctrl+Break}");
  EXPECT_EQ(parseKeyScript(formatKeyScript(script)), script);
  // A code without a text form must be refused, not dropped.
  EXPECT_THROW(formatKeyScript({{{}, byte(200)}}), KeyScriptError);
}

}  // namespace
}  // namespace norvek
