/*
 * Checks how a codeset name or the user's locale selects the terminal's character set, and which
 * plain ASCII takes the place of characters outside it. The locale test expects sets that the name
 * table also gives, but reaches them through LC_ALL, the one piece of process state changed here,
 * and puts it back. The remaining tests compare results for fixed inputs, the last one for the
 * terminal types that are refused.
 */
#include "platform/terminal/terminal_charset.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "console/font.h"
#include "platform/terminal/ascii_stand_in.h"
#include "platform/terminal/terminal_backend.h"

namespace norvek {
namespace {

TEST(TerminalCharset, ComesFromTheCodesetName) {
  struct Case {
    const char* codeset;
    TerminalCharset charset;
  };
  // A name that is neither UTF-8 nor code page 437 falls back to Latin1, even KOI8-R, which is a
  // different 8-bit set.
  const Case cases[] = {
      {"UTF-8", TerminalCharset::Utf8},
      {"utf8", TerminalCharset::Utf8},
      {"ANSI_X3.4-1968", TerminalCharset::Latin1},  // the C locale
      {"ISO-8859-1", TerminalCharset::Latin1},
      {"ISO-8859-15", TerminalCharset::Latin1},
      {"KOI8-R", TerminalCharset::Latin1},
      {"IBM437", TerminalCharset::Cp437},
      {"cp437", TerminalCharset::Cp437},
      {"", TerminalCharset::Latin1},
  };
  for (const Case& c : cases) EXPECT_EQ(terminalCharsetFor(c.codeset), c.charset) << c.codeset;
}

// The user's locale from the environment, read without switching the
// program's own locale, which stays "C".
TEST(TerminalCharset, OfTheLocaleLeavesTheProgramsLocaleAlone) {
  struct Case {
    const char* lcAll;
    TerminalCharset charset;
  };
  const Case cases[] = {
      {"C.UTF-8", TerminalCharset::Utf8},
      {"C", TerminalCharset::Latin1},
      {"no_SUCH.locale", TerminalCharset::Latin1},
  };
  const char* before = std::getenv("LC_ALL");
  // Copied because setenv may invalidate the pointer from getenv; nullopt keeps an unset variable
  // apart from an empty one.
  const std::optional<std::string> saved =
      before ? std::optional<std::string>(before) : std::nullopt;
  for (const Case& c : cases) {
    setenv("LC_ALL", c.lcAll, 1);
    EXPECT_EQ(localeCharset(), c.charset) << c.lcAll;
    // A null second argument only queries the locale.
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C") << c.lcAll;
  }
  if (saved) {
    setenv("LC_ALL", saved->c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
}

TEST(AsciiStandIn, GivesAPrintableCharacterForEveryGlyph) {
  for (int code = 0; code < 256; ++code) {
    const char c = asciiStandIn(glyphUnicode(static_cast<std::uint8_t>(code)));
    EXPECT_TRUE(c >= ' ' && c <= '~' && (c != '?' || code == '?')) << code;
  }
  struct Case {
    char32_t character;
    char ascii;
  };
  const Case cases[] = {
      {U'x', 'x'},  {U'?', '?'}, {U'é', 'e'}, {U'Ç', 'C'}, {U'ñ', 'n'}, {U'µ', 'u'}, {U'Ω', 'O'},
      {U'°', 'o'},  {U'±', '+'}, {U'─', '-'}, {U'═', '='}, {U'│', '|'}, {U'║', '|'}, {U'┌', '+'},
      {U'╬', '+'},  {U'┤', '+'}, {U'▔', '-'}, {U'▏', '|'}, {U'▕', '|'}, {U'░', ':'}, {U'█', '#'},
      {U'▘', '\''}, {U'→', '>'}, {U'↑', '^'}, {U'☺', 'o'}, {U'€', '#'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(asciiStandIn(c.character), c.ascii) << static_cast<std::uint32_t>(c.character);
  }
}

TEST(TerminalCharset, TheNoteOfATooSmallTerminalIsAsciiWhereTheSetIsNot) {
  EXPECT_EQ(terminalTooSmallNote({60, 20}, TerminalCharset::Latin1),
            "Norvek needs a terminal of at least 80x30; this one is 60x20.");
  EXPECT_EQ(terminalTooSmallNote({60, 20}, TerminalCharset::Utf8),
            "Norvek needs a terminal of at least 80\u00D730; this one is 60\u00D720.");
}

TEST(TerminalType, DumbAndUnsetAreRefused) {
  struct Case {
    const char* term;
    bool usable;
  };
  const Case cases[] = {
      {nullptr, false}, {"", false},      {"dumb", false}, {"xterm-256color", true},
      {"linux", true},  {"screen", true}, {"vt100", true}, {"dumb-emacs-ansi", true},
  };
  for (const Case& c : cases) {
    // The result holds a value when the type is refused, hence the negation; dumb-emacs-ansi
    // passes, so merely starting with dumb does not refuse a name.
    EXPECT_EQ(!unusableTerminalType(c.term).has_value(), c.usable) << (c.term ? c.term : "unset");
  }
}

}  // namespace
}  // namespace norvek
