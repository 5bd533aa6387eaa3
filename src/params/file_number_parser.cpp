#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <system_error>

#include "base/runtime_error.h"
#include "params/file_number.h"

namespace norvek {
namespace {

bool isIgnored(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isExponentLetter(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}
bool isTypeMark(char c) {
  return c == '!' || c == '#' || c == '%' || c == '&';
}

// The value of a hexadecimal (bits = 4) or octal (bits = 3) digit, or
// nothing for a byte that is not one.
std::optional<unsigned> radixDigit(char c, unsigned bits) {
  if (c >= '0' && c <= '7') return static_cast<unsigned>(c - '0');
  if (bits == 3) return std::nullopt;
  if (c == '8' || c == '9') return static_cast<unsigned>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  return std::nullopt;
}

[[noreturn]] void raise(ErrorNumber number) {
  throw RuntimeError(number);
}

// A decimal number whose first digit stands this far above or below the
// point is beyond the double range (1.8E+308) or below its smallest
// subnormal (4.9E-324), and so beyond or below that of the single as well.
constexpr std::int64_t kBeyondEveryType = 400;

}  // namespace

void FileNumberParser::feed(char byte) {
  switch (state_) {
    case State::Done:
      return;
    case State::Ampersand:
    case State::Radix:
      feedRadix(byte);
      return;
    default:
      feedDecimal(byte);
  }
}

void FileNumberParser::feedDecimal(char c) {
  if (isIgnored(c)) return;
  switch (state_) {
    case State::Start:
      if (c == '+' || c == '-') {
        negative_ = c == '-';
        state_ = State::Sign;
        return;
      }
      if (c == '&') {
        radix_ = true;
        state_ = State::Ampersand;
        return;
      }
      [[fallthrough]];
    case State::Sign:
      if (isDigit(c)) {
        addDigit(c, false);
        state_ = State::Whole;
      } else if (c == '.') {
        pointOrExponent_ = true;
        state_ = State::Fraction;
      } else {
        end(c);
      }
      return;
    case State::Whole:
    case State::Fraction:
      if (isDigit(c)) {
        addDigit(c, state_ == State::Fraction);
      } else if (c == '.' && state_ == State::Whole) {
        pointOrExponent_ = true;
        state_ = State::Fraction;
      } else if (isExponentLetter(c)) {
        state_ = State::ExponentMark;
      } else {
        end(c);
      }
      return;
    case State::ExponentMark:
      if (c == '+' || c == '-') {
        pointOrExponent_ = true;
        exponentNegative_ = c == '-';
        state_ = State::ExponentSign;
      } else if (isDigit(c)) {
        pointOrExponent_ = true;
        addExponentDigit(c);
        state_ = State::ExponentDigits;
      } else {
        // The letter is not part of the number, so nothing follows the
        // number directly: no type mark either.
        state_ = State::Done;
      }
      return;
    case State::ExponentSign:
    case State::ExponentDigits:
      if (isDigit(c)) {
        addExponentDigit(c);
        state_ = State::ExponentDigits;
      } else {
        end(c);
      }
      return;
    default:
      return;
  }
}

void FileNumberParser::feedRadix(char c) {
  if (state_ == State::Ampersand) {
    if (c == 'H' || c == 'h' || c == 'O' || c == 'o') {
      radixBitsPerDigit_ = (c == 'H' || c == 'h') ? 4 : 3;
      state_ = State::Radix;
      return;
    }
    state_ = State::Radix;  // & directly followed by octal digits
  }
  if (auto digit = radixDigit(c, radixBitsPerDigit_)) {
    addRadixBits(*digit, static_cast<int>(radixBitsPerDigit_));
  } else {
    end(c);
  }
}

void FileNumberParser::addDigit(char digit, bool afterPoint) {
  anyDigit_ = true;
  if (digitCount_ == 0 && digit == '0') {
    // A leading zero only moves the point.
    if (afterPoint) --pointPosition_;
    return;
  }
  if (digitCount_ < kKeptDigits) {
    digits_[digitCount_++] = digit;
  } else if (digit != '0') {
    droppedNonZero_ = true;
  }
  if (!afterPoint) ++pointPosition_;
}

void FileNumberParser::addExponentDigit(char digit) {
  exponent_ = std::min(exponent_ * 10 + (digit - '0'), kExponentLimit);
}

void FileNumberParser::addRadixBits(unsigned digit, int bits) {
  anyDigit_ = true;
  for (int i = bits - 1; i >= 0; --i) {
    const unsigned bit = (digit >> i) & 1u;
    if ((radixBits_ >> 63) == 0) {
      radixBits_ = (radixBits_ << 1) | bit;
    } else {
      ++radixExtraBits_;
      radixSticky_ = radixSticky_ || bit != 0;
    }
  }
}

void FileNumberParser::end(char byte) {
  if (isTypeMark(byte)) typeMark_ = byte;
  state_ = State::Done;
}

std::int64_t FileNumberParser::leadingPower() const {
  return pointPosition_ + (exponentNegative_ ? -exponent_ : exponent_);
}

std::optional<std::int64_t> FileNumberParser::wholeValue() const {
  if (radix_) {
    if (radixExtraBits_ > 0 ||
        radixBits_ > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return std::nullopt;
    }
    return static_cast<std::int64_t>(radixBits_);
  }
  if (digitCount_ == 0) return 0;
  if (droppedNonZero_) return std::nullopt;  // over 800 digits: a fraction or huge
  int significant = digitCount_;
  while (digits_[significant - 1] == '0') --significant;
  const std::int64_t lead = leadingPower();
  // A fraction, or more than ten digits before the point.
  if (lead < significant || lead > 10) return std::nullopt;
  std::int64_t value = 0;
  for (int i = 0; i < lead; ++i) value = value * 10 + (i < significant ? digits_[i] - '0' : 0);
  return negative_ ? -value : value;
}

void FileNumberParser::checkTypeMark() const {
  auto fits = [this](std::int64_t lowest, std::int64_t highest) {
    const auto value = wholeValue();
    return value && *value >= lowest && *value <= highest;
  };
  if (typeMark_ == '%' && !fits(-32768, 32767)) raise(ErrorNumber::TypeMismatch);
  if (typeMark_ == '&' &&
      !fits(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())) {
    raise(ErrorNumber::TypeMismatch);
  }
}

template <typename T>
T FileNumberParser::toFloating() const {
  const T zero = negative_ ? -T(0) : T(0);
  if (radix_) {
    if (radixBits_ == 0) return zero;
    // Bit 0 stands for every set bit dropped: far below the rounding
    // position of either type, it breaks a false tie upwards.
    const T mantissa = static_cast<T>(radixBits_ | (radixSticky_ ? 1u : 0u));
    const T value =
        std::ldexp(mantissa, static_cast<int>(std::min<std::int64_t>(radixExtraBits_, 4096)));
    if (std::isinf(value)) raise(ErrorNumber::Overflow);
    return value;
  }
  if (digitCount_ == 0) return zero;
  const std::int64_t lead = leadingPower();
  if (lead > kBeyondEveryType) raise(ErrorNumber::Overflow);
  if (lead < -kBeyondEveryType) return zero;

  // The kept digits, a 1 for the dropped ones, and the power of ten of the
  // last digit: "d...d1e-123".
  std::array<char, kKeptDigits + 32> text{};
  char* out = std::copy_n(digits_.data(), digitCount_, text.data());
  std::int64_t lastPower = lead - digitCount_;
  if (droppedNonZero_) {
    *out++ = '1';
    --lastPower;
  }
  *out++ = 'e';
  out = std::to_chars(out, text.data() + text.size(), lastPower).ptr;

  T value{};
  const auto [end, error] = std::from_chars(text.data(), out, value);
  if (error == std::errc::result_out_of_range) {
    if (lead > 0) raise(ErrorNumber::Overflow);
    return zero;  // below the smallest subnormal
  }
  if (error != std::errc{} || end != out) std::abort();  // the text is well formed
  return negative_ ? -value : value;
}

float FileNumberParser::singleValue() const {
  checkTypeMark();
  return toFloating<float>();
}

double FileNumberParser::doubleValue() const {
  checkTypeMark();
  return toFloating<double>();
}

std::int32_t FileNumberParser::integerValue() const {
  checkTypeMark();
  constexpr auto kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr auto kHighest = std::numeric_limits<std::int32_t>::max();
  if (radix_ || !pointOrExponent_) {
    // A whole number as written: exact.
    const auto value = wholeValue();
    if (!value || *value < kLowest || *value > kHighest) raise(ErrorNumber::Overflow);
    return static_cast<std::int32_t>(*value);
  }
  // 40000.5 is 40000 and 40001.5 is 40002.
  const double rounded = std::nearbyint(toFloating<double>());
  if (!(rounded >= kLowest && rounded <= kHighest)) raise(ErrorNumber::Overflow);
  return static_cast<std::int32_t>(rounded);
}

template <>
float parseFileNumber<float>(std::string_view text) {
  FileNumberParser parser;
  parser.feed(text);
  return parser.singleValue();
}

template <>
double parseFileNumber<double>(std::string_view text) {
  FileNumberParser parser;
  parser.feed(text);
  return parser.doubleValue();
}

template <>
std::int32_t parseFileNumber<std::int32_t>(std::string_view text) {
  FileNumberParser parser;
  parser.feed(text);
  return parser.integerValue();
}

}  // namespace norvek
