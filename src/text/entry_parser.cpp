#include "text/entry_parser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "base/decimal_to_extended.h"

namespace norvek {
namespace {

// From this magnitude on, rounding to a single gives infinity: the largest
// finite single plus half a unit in its last place.
constexpr double kSingleOverflowThreshold = 0x1.ffffffp127;

// Typed exponent digits saturate here; larger exponents mean the same.
constexpr std::int64_t kExponentSaturation = 1'000'000'000;

// The decimal form as typed: 0.digits × 10^exponent, digits without leading
// or trailing zeros (empty for zero).
struct DecimalNumber {
  bool negative = false;
  std::string digits;
  std::int64_t exponent = 0;
};

// One number of the line, before the conversion to the variable's type.
struct ScannedNumber {
  bool ampersandForm = false;
  DecimalNumber decimal;
  // The &-form value as written, and whether it needs more than 32 bits.
  std::uint64_t bits = 0;
  bool tooWide = false;
  char typeCharacter = 0;
};

class LineCursor {
 public:
  explicit LineCursor(std::string_view line) : line_(line) {}

  bool done() const { return pos_ == line_.size(); }
  char peek() const { return done() ? '\0' : line_[pos_]; }
  void advance() { ++pos_; }
  void skipBlanks() {
    while (!done() && line_[pos_] == ' ') ++pos_;
  }

 private:
  std::string_view line_;
  std::size_t pos_ = 0;
};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isExponentLetter(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}
bool isTypeCharacter(char c) {
  return c == '#' || c == '!' || c == '%' || c == '&';
}

// The value of c as a digit of `base` (8 or 16), or -1.
int digitValue(char c, int base) {
  int value = -1;
  if (isDigit(c)) value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  return value < base ? value : -1;
}

// Sign, mantissa and exponent, skipping blanks between any two characters.
// Stops at the first character that cannot continue the form.
DecimalNumber scanDecimal(LineCursor& cursor) {
  DecimalNumber number;
  cursor.skipBlanks();
  if (cursor.peek() == '+' || cursor.peek() == '-') {
    number.negative = cursor.peek() == '-';
    cursor.advance();
  }
  enum class Part { Mantissa, ExponentSign, ExponentDigits };
  Part part = Part::Mantissa;
  std::string mantissa;
  std::int64_t integerDigits = 0;
  bool point = false;
  bool exponentNegative = false;
  std::int64_t exponent = 0;
  for (;; cursor.advance()) {
    cursor.skipBlanks();
    const char c = cursor.peek();
    if (part == Part::Mantissa) {
      if (isDigit(c)) {
        mantissa += c;
        if (!point) ++integerDigits;
      } else if (c == '.' && !point) {
        point = true;
      } else if (isExponentLetter(c)) {
        part = Part::ExponentSign;
      } else {
        break;
      }
    } else if (part == Part::ExponentSign && (c == '+' || c == '-')) {
      exponentNegative = c == '-';
      part = Part::ExponentDigits;
    } else if (isDigit(c)) {
      part = Part::ExponentDigits;
      exponent = std::min(exponent * 10 + (c - '0'), kExponentSaturation);
    } else {
      break;
    }
  }

  const std::size_t first = mantissa.find_first_not_of('0');
  if (first == std::string::npos) return number;  // no digit, or only zeros: 0
  const std::size_t last = mantissa.find_last_not_of('0');
  number.digits = mantissa.substr(first, last - first + 1);
  number.exponent =
      integerDigits - static_cast<std::int64_t>(first) + (exponentNegative ? -exponent : exponent);
  return number;
}

// &H, &O or & and at least one digit; no blanks inside.
bool scanAmpersand(LineCursor& cursor, ScannedNumber& number) {
  cursor.advance();  // the "&"
  int base = 8;
  if (cursor.peek() == 'H' || cursor.peek() == 'h') {
    base = 16;
    cursor.advance();
  } else if (cursor.peek() == 'O' || cursor.peek() == 'o') {
    cursor.advance();
  }
  bool anyDigit = false;
  for (int d; (d = digitValue(cursor.peek(), base)) >= 0; cursor.advance()) {
    anyDigit = true;
    number.bits = number.bits * base + d;
    if (number.bits > 0xFFFF'FFFFu) {
      number.tooWide = true;
      number.bits = 0;  // keeps the arithmetic in range; the value is refused anyway
    }
  }
  return anyDigit;
}

// The syntax of the whole line; nullopt when it does not hold exactly one
// number.
std::optional<ScannedNumber> scanLine(std::string_view line) {
  LineCursor cursor(line);
  ScannedNumber number;
  cursor.skipBlanks();
  if (cursor.peek() == '&') {
    number.ampersandForm = true;
    if (!scanAmpersand(cursor, number)) return std::nullopt;
  } else {
    number.decimal = scanDecimal(cursor);
  }
  cursor.skipBlanks();
  if (isTypeCharacter(cursor.peek())) {
    number.typeCharacter = cursor.peek();
    cursor.advance();
    cursor.skipBlanks();
  }
  if (!cursor.done()) return std::nullopt;
  return number;
}

// 16 bits and less are a signed 16-bit number, up to 32 bits a signed
// 32-bit one.
std::int32_t ampersandValue(std::uint64_t bits) {
  if (bits <= 0xFFFF) return static_cast<std::int16_t>(static_cast<std::uint16_t>(bits));
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
}

// The decimal text evaluated in extended precision and rounded to the
// nearest double; nullopt beyond the double range. The same exact rounding
// on every target, whatever its long double is.
std::optional<double> evaluateDecimal(const DecimalNumber& number) {
  const std::optional<double> magnitude =
      extendedToDouble(decimalToExtended(number.digits, number.exponent));
  if (!magnitude) return std::nullopt;
  if (*magnitude == 0) return 0.0;
  return number.negative ? -*magnitude : *magnitude;
}

bool isWhole(double value) {
  return std::trunc(value) == value;
}

bool fitsTypeCharacter(double value, char typeCharacter) {
  switch (typeCharacter) {
    case '%':
      return isWhole(value) && value >= -32768.0 && value <= 32767.0;
    case '&':
      return isWhole(value) && value >= -2147483648.0 && value <= 2147483647.0;
    default:
      return true;
  }
}

// Nearest integer, halves to the even neighbour.
double roundHalfEven(double value) {
  double whole = std::floor(value);
  const double fraction = value - whole;  // exact
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return whole;
}

EntryResult rejected(EntryOutcome outcome, EntryType type) {
  EntryResult result;
  result.outcome = outcome;
  switch (type) {
    case EntryType::Double:
      result.value = 0.0;
      break;
    case EntryType::Single:
      result.value = 0.0f;
      break;
    case EntryType::Integer:
      result.value = std::int32_t{0};
      break;
  }
  return result;
}

EntryResult accepted(std::variant<double, float, std::int32_t> value) {
  return EntryResult{EntryOutcome::Accepted, value};
}

EntryResult convert(double value, EntryType type) {
  switch (type) {
    case EntryType::Double:
      return accepted(value);
    case EntryType::Single: {
      if (std::fabs(value) >= kSingleOverflowThreshold)
        return rejected(EntryOutcome::Overflow, type);
      const float single = static_cast<float>(value);
      return accepted(single == 0 ? 0.0f : single);
    }
    case EntryType::Integer: {
      const double whole = roundHalfEven(value);
      if (whole < -2147483648.0 || whole > 2147483647.0) {
        return rejected(EntryOutcome::Overflow, type);
      }
      return accepted(static_cast<std::int32_t>(whole));
    }
  }
  return rejected(EntryOutcome::RedoFromStart, type);
}

}  // namespace

EntryResult parseEntry(std::string_view line, EntryType type) {
  const std::optional<ScannedNumber> number = scanLine(line);
  if (!number) return rejected(EntryOutcome::RedoFromStart, type);

  std::optional<double> value;
  if (number->ampersandForm) {
    if (!number->tooWide) value = ampersandValue(number->bits);
  } else {
    value = evaluateDecimal(number->decimal);
  }
  if (!value) return rejected(EntryOutcome::Overflow, type);
  if (!fitsTypeCharacter(*value, number->typeCharacter)) {
    return rejected(EntryOutcome::TypeMismatch, type);
  }
  return convert(*value, type);
}

}  // namespace norvek
