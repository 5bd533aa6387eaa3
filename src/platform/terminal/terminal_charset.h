// The character set the terminal works in, as the locale says: UTF-8, or an
// 8-bit set, where the page is drawn in ASCII only (ascii_stand_in.h) and a
// typed byte from 0x80 up is one character of that set.
#pragma once

#include <cstdint>
#include <string_view>

namespace norvek {

enum class TerminalCharset : std::uint8_t {
  Utf8,
  Latin1,  // any 8-bit set but the PC's own: its upper half read as ISO 8859-1
  Cp437,   // the PC character set itself (a DOS-style console)
};

// The set of a locale's codeset name (nl_langinfo(CODESET)): "UTF-8" in any
// spelling is UTF-8, "IBM437", "CP437" and "437" are the PC set; every other
// name, the C locale's "ANSI_X3.4-1968" included, is an 8-bit set.
TerminalCharset terminalCharsetFor(std::string_view codeset);

// The set of the user's locale, LC_CTYPE as the environment sets it (what
// setlocale(LC_CTYPE, "") would choose), without changing this process's
// locale. An environment naming no locale that exists gives the C locale.
TerminalCharset localeCharset();

}  // namespace norvek
