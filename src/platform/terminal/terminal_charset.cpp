#include "platform/terminal/terminal_charset.h"

#include <langinfo.h>
#include <locale.h>

#include <array>
#include <string>

namespace norvek {
namespace {

// Upper case, without the separators that spellings of a name differ in
// ("utf8", "UTF-8", "Utf_8").
std::string normalised(std::string_view name) {
  std::string out;
  for (const char c : name) {
    if (c == '-' || c == '_' || c == ' ') continue;
    out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return out;
}

constexpr std::array<std::string_view, 3> kPcSetNames{"IBM437", "CP437", "437"};

}  // namespace

TerminalCharset terminalCharsetFor(std::string_view codeset) {
  const std::string name = normalised(codeset);
  if (name == "UTF8") return TerminalCharset::Utf8;
  for (const std::string_view pc : kPcSetNames) {
    if (name == pc) return TerminalCharset::Cp437;
  }
  return TerminalCharset::Latin1;
}

TerminalCharset localeCharset() {
  // A locale object of its own rather than setlocale(), which would change
  // how the whole program classifies characters.
  const locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (user == static_cast<locale_t>(nullptr)) {
    return terminalCharsetFor(nl_langinfo(CODESET));  // as setlocale() leaves it: unchanged
  }
  const TerminalCharset charset = terminalCharsetFor(nl_langinfo_l(CODESET, user));
  freelocale(user);
  return charset;
}

}  // namespace norvek
