#include "platform/terminal/terminal_keys.h"

#include <array>
#include <cstdint>
#include <optional>

#include "console/font.h"
#include "console/unicode.h"
#include "text/pc_keys.h"

namespace norvek {
namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kDel = 0x7F;

// A sequence longer than this is nothing a key sends; it is dropped rather
// than waited for.
constexpr std::size_t kLongestSequence = 32;

// Modifier bits as xterm encodes them: parameter = 1 + bits.
constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;

std::string namedKey(PcKeyName key, int modifiers) {
  return pcKeyBytes(
      {key, {(modifiers & kShift) != 0, (modifiers & kCtrl) != 0, (modifiers & kAlt) != 0}});
}

template <typename Key, typename Value, std::size_t N>
std::optional<Value> lookUp(const std::array<std::pair<Key, Value>, N>& table, Key key) {
  for (const auto& [k, value] : table) {
    if (k == key) return value;
  }
  return std::nullopt;
}

// VT220-style numbers, ESC [ n ~: Home and End are 1 and 4 on the Linux
// console and in xterm's VT220 mode, 7 and 8 in rxvt.
constexpr std::array<std::pair<int, PcKeyName>, 20> kNumberedKeys{{
    {1, PcKeyName::Home},   {2, PcKeyName::Insert},   {3, PcKeyName::Delete}, {4, PcKeyName::End},
    {5, PcKeyName::PageUp}, {6, PcKeyName::PageDown}, {7, PcKeyName::Home},   {8, PcKeyName::End},
    {11, PcKeyName::F1},    {12, PcKeyName::F2},      {13, PcKeyName::F3},    {14, PcKeyName::F4},
    {15, PcKeyName::F5},    {17, PcKeyName::F6},      {18, PcKeyName::F7},    {19, PcKeyName::F8},
    {20, PcKeyName::F9},    {21, PcKeyName::F10},     {23, PcKeyName::F11},   {24, PcKeyName::F12},
}};

std::optional<PcKeyName> numberedKey(int number) {
  return lookUp(kNumberedKeys, number);
}

// Final letters after ESC [ or ESC O.
constexpr std::array<std::pair<char, PcKeyName>, 10> kLetterKeys{{
    {'A', PcKeyName::Up},
    {'B', PcKeyName::Down},
    {'C', PcKeyName::Right},
    {'D', PcKeyName::Left},
    {'H', PcKeyName::Home},
    {'F', PcKeyName::End},
    {'P', PcKeyName::F1},
    {'Q', PcKeyName::F2},
    {'R', PcKeyName::F3},
    {'S', PcKeyName::F4},
}};

std::optional<PcKeyName> letterKey(char letter) {
  return lookUp(kLetterKeys, letter);
}

// The numeric keypad in application mode, ESC O p..y and friends: the
// characters it types in normal mode.
constexpr std::array<std::pair<char, char>, 18> kKeypadCharacters{{
    {'p', '0'},
    {'q', '1'},
    {'r', '2'},
    {'s', '3'},
    {'t', '4'},
    {'u', '5'},
    {'v', '6'},
    {'w', '7'},
    {'x', '8'},
    {'y', '9'},
    {'M', '\r'},
    {'j', '*'},
    {'k', '+'},
    {'l', ','},
    {'m', '-'},
    {'n', '.'},
    {'o', '/'},
    {'X', '='},
}};

std::optional<char> keypadCharacter(char letter) {
  return lookUp(kKeypadCharacters, letter);
}

// Numbers separated by ";"; nullopt for anything else (private markers such
// as "?" or ">", sub-parameters with ":"). An empty field is 0.
std::optional<std::vector<int>> numbers(std::string_view text) {
  std::vector<int> values{0};
  for (const char c : text) {
    if (c == ';') {
      values.push_back(0);
    } else if (c >= '0' && c <= '9') {
      if (values.back() > 9999) return std::nullopt;
      values.back() = values.back() * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  return values;
}

// xterm's modifier parameter as modifier bits: 1 (or none) is no modifier.
// Past Shift+Alt+Ctrl+Meta it is no modifier but some report, nullopt.
std::optional<int> modifierBits(const std::vector<int>& values, std::size_t index) {
  if (index >= values.size() || values[index] <= 1) return 0;
  if (values[index] > 16) return std::nullopt;
  return values[index] - 1;
}

std::optional<std::string> modifiedKey(PcKeyName key, std::optional<int> modifiers) {
  if (!modifiers) return std::nullopt;
  return namedKey(key, *modifiers);
}

bool isParameterByte(unsigned char b) {
  return b >= 0x30 && b <= 0x3F;
}
bool isIntermediateByte(unsigned char b) {
  return b >= 0x20 && b <= 0x2F;
}
bool isFinalByte(unsigned char b) {
  return b >= 0x40 && b <= 0x7E;
}

// One step of the parse at an escape byte.
struct Escape {
  enum class Kind : std::uint8_t { Key, Swallowed, Incomplete, LoneEsc };
  Kind kind;
  std::size_t length = 0;
  std::string key;
};

Escape key(std::size_t length, std::string key) {
  return {Escape::Kind::Key, length, std::move(key)};
}
Escape swallowed(std::size_t length) {
  return {Escape::Kind::Swallowed, length, {}};
}
Escape incomplete() {
  return {Escape::Kind::Incomplete, 0, {}};
}

// Where the scan of a sequence stops: at its end or at the longest length
// a key's sequence can have, whichever comes first.
std::size_t scanLimit(std::string_view s) {
  return std::min(s.size(), kLongestSequence);
}

// The scan reached `limit` without finding the end of the sequence: a
// sequence too long for a key is dropped (its first kLongestSequence bytes,
// however the bytes were split into reads); a shorter one waits for more.
Escape unfinished(std::size_t limit) {
  if (limit == kLongestSequence) return swallowed(kLongestSequence);
  return incomplete();
}

// The key of a complete control sequence ESC [ parameters final.
std::optional<std::string> csiKey(std::string_view parameters, char final) {
  const std::optional<std::vector<int>> values = numbers(parameters);
  if (!values) return std::nullopt;
  const int first = values->front();
  switch (final) {
    case '~':
      if (values->size() > 2) return std::nullopt;
      if (const auto named = numberedKey(first))
        return modifiedKey(*named, modifierBits(*values, 1));
      return std::nullopt;
    case '^':  // rxvt: Ctrl
    case '$':  // rxvt: Shift
    case '@':  // rxvt: Ctrl+Shift
      if (parameters.empty() || values->size() != 1) return std::nullopt;
      if (const auto named = numberedKey(first)) {
        const int bits = final == '^' ? kCtrl : final == '$' ? kShift : kCtrl | kShift;
        return namedKey(*named, bits);
      }
      return std::nullopt;
    case 'Z':
      return namedKey(PcKeyName::Tab, kShift);
    case 'a':
    case 'b':
    case 'c':
    case 'd':  // rxvt: Shift+arrows
      if (!parameters.empty()) return std::nullopt;
      return namedKey(*letterKey(static_cast<char>(final - 'a' + 'A')), kShift);
    default:
      break;
  }
  if (const auto named = letterKey(final)) {
    // ESC [1;5D (xterm) carries the modifier second, after a 1; ESC [5D
    // (older terminals) carries it alone. More numbers make a report.
    if (values->size() > 2 || (values->size() == 2 && first > 1)) return std::nullopt;
    return modifiedKey(*named, modifierBits(*values, values->size() - 1));
  }
  return std::nullopt;
}

// ESC [ ...: parameter bytes, intermediate bytes, a final byte. rxvt ends
// its Shift variants with "$", an intermediate byte elsewhere.
Escape parseCsi(std::string_view s) {
  if (s.size() < 3) return incomplete();
  if (s[2] == '[') {  // Linux console: ESC [[A..E are F1..F5
    if (s.size() < 4) return incomplete();
    const auto b = static_cast<unsigned char>(s[3]);
    static_assert(static_cast<int>(PcKeyName::F5) - static_cast<int>(PcKeyName::F1) == 4);
    if (b >= 'A' && b <= 'E') {
      return key(4, namedKey(static_cast<PcKeyName>(static_cast<int>(PcKeyName::F1) + b - 'A'), 0));
    }
    return swallowed(isFinalByte(b) ? 4 : 3);
  }
  const std::size_t limit = scanLimit(s);
  std::size_t i = 2;
  while (i < limit && isParameterByte(static_cast<unsigned char>(s[i]))) ++i;
  const std::size_t parametersEnd = i;
  while (i < limit && s[i] != '$' && isIntermediateByte(static_cast<unsigned char>(s[i]))) ++i;
  if (i == limit) return unfinished(limit);
  const auto b = static_cast<unsigned char>(s[i]);
  if (b != '$' && !isFinalByte(b)) return swallowed(i);  // broken off: the byte starts anew
  if (i > parametersEnd) return swallowed(i + 1);        // intermediates: no key of ours
  if (auto found = csiKey(s.substr(2, parametersEnd - 2), static_cast<char>(b))) {
    return key(i + 1, std::move(*found));
  }
  return swallowed(i + 1);
}

// ESC O final, optionally with a modifier before the final (ESC O5P).
Escape parseSs3(std::string_view s) {
  const std::size_t limit = scanLimit(s);
  std::size_t i = 2;
  while (i < limit && isParameterByte(static_cast<unsigned char>(s[i]))) ++i;
  if (i == limit) return unfinished(limit);
  const auto b = static_cast<unsigned char>(s[i]);
  if (!isFinalByte(b)) return swallowed(i);
  const std::optional<std::vector<int>> values = numbers(s.substr(2, i - 2));
  if (!values) return swallowed(i + 1);
  if (values->size() > 1) return swallowed(i + 1);
  const std::optional<int> bits = modifierBits(*values, 0);
  const char final = static_cast<char>(b);
  if (final >= 'a' && final <= 'd') {  // rxvt: Ctrl+arrows
    return key(i + 1, namedKey(*letterKey(static_cast<char>(final - 'a' + 'A')), kCtrl));
  }
  if (const auto named = letterKey(final)) {
    if (auto found = modifiedKey(*named, bits)) return key(i + 1, std::move(*found));
    return swallowed(i + 1);
  }
  if (const auto c = keypadCharacter(final)) return key(i + 1, std::string(1, *c));
  return swallowed(i + 1);
}

Escape parseEscape(std::string_view s) {
  if (s.size() < 2) return incomplete();
  if (s[1] == '[') return parseCsi(s);
  if (s[1] == 'O') return parseSs3(s);
  // Esc followed by anything else is the Esc key, then that byte on its own
  // (as Alt+key arrives from most terminals).
  return {Escape::Kind::LoneEsc, 1, {}};
}

// DEL is what the Backspace key sends; byte 0 comes from Ctrl+Space, Ctrl+2
// or Ctrl+@, which is the PC's Ctrl+2.
std::string singleByteKey(unsigned char b) {
  if (b == kDel) return namedKey(PcKeyName::Backspace, 0);
  if (b == 0) return pcCtrlCharacterBytes('2');
  return std::string(1, static_cast<char>(b));
}

// The PC code of a byte from 0x80 up on an 8-bit terminal, 0 for none: the
// byte itself in the PC set; in ISO 8859-1 the character of that code
// point, if the PC set has it (the C1 controls 0x80..0x9F it has not).
std::uint8_t eightBitCharacter(unsigned char b, TerminalCharset charset) {
  if (charset == TerminalCharset::Cp437) return b;
  return cp437FromUnicode(static_cast<char32_t>(b));
}

}  // namespace

KeyParse parseTerminalKeys(std::string_view bytes, bool final, TerminalCharset charset) {
  KeyParse result;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::string_view rest = bytes.substr(pos);
    const auto b = static_cast<unsigned char>(rest[0]);
    if (b == kEsc) {
      Escape escape = parseEscape(rest);
      if (escape.kind == Escape::Kind::Incomplete) {
        if (!final) break;
        escape = {Escape::Kind::LoneEsc, 1, {}};
      }
      if (escape.kind == Escape::Kind::LoneEsc) {
        result.keys.push_back(namedKey(PcKeyName::Esc, 0));
      } else if (escape.kind == Escape::Kind::Key && !escape.key.empty()) {
        result.keys.push_back(std::move(escape.key));  // empty: a combination the PC has not
      }
      pos += escape.length;
    } else if (b >= 0x80 && charset != TerminalCharset::Utf8) {
      if (const std::uint8_t code = eightBitCharacter(b, charset); code != 0) {
        result.keys.emplace_back(1, static_cast<char>(code));
      }
      ++pos;
    } else if (b >= 0x80) {
      const Utf8Sequence decoded = decodeUtf8(rest);
      if (decoded.kind == Utf8Sequence::Kind::Incomplete && !final) break;
      if (decoded.kind == Utf8Sequence::Kind::Character) {
        if (const std::uint8_t code = cp437FromUnicode(decoded.value); code != 0) {
          result.keys.emplace_back(1, static_cast<char>(code));
        }
      }
      pos += decoded.length;
    } else {
      result.keys.push_back(singleByteKey(b));
      ++pos;
    }
  }
  result.consumed = pos;
  return result;
}

}  // namespace norvek
