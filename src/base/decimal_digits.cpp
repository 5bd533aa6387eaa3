#include "base/decimal_digits.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace norvek {
namespace {

// Digits taken from the exact value before the rounding: 16 plus the one
// that decides it.
constexpr std::size_t kLeadingDigits = 17;

// A double's exact decimal expansion has at most 767 significant digits, so
// 766 digits after the first make the scientific form exact.
constexpr int kExactPrecision = 766;

// The quick conversion writes 25 significant digits, rounded at the 26th.
// Its first 17 digits are the exact ones unless the rounding carried through
// digits 18 to 25, which then all read 0.
constexpr int kQuickPrecision = 24;

void dropTrailingZeros(std::string& digits) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// The digits of "d.ddd…e±XXX" and the exponent of 0.dddd × 10^exponent.
DecimalDigits scientificDigits(double magnitude, int precision) {
  // 1 + 1 + 766 + 6 characters at most.
  std::array<char, 800> text{};
  auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                 std::chars_format::scientific, precision);
  if (ec != std::errc{}) std::abort();  // the buffer is large enough for any double

  DecimalDigits result;
  const char* p = text.data();
  for (; p != end && *p != 'e'; ++p) {
    if (*p != '.') result.digits.push_back(*p);
  }
  int exponent10 = 0;
  std::from_chars(p + 1 + (p[1] == '+'), end, exponent10);
  result.exponent = exponent10 + 1;  // d.ddd × 10^E is 0.dddd × 10^(E+1)
  return result;
}

// magnitude = 0.digits × 10^exponent exactly, when the digits are those of
// an integer that fits 64 bits: magnitude = m × 2^q is that integer for
// q >= 0 and (m × 5^-q) × 10^q otherwise. Covers every integer below 2^64
// and every other double whose exact expansion has at most 19 significant
// digits (m × 5^-q is odd, so it has no trailing zeros).
bool shortExactDigits(double magnitude, DecimalDigits& result) {
  int binaryExponent = 0;
  const double fraction = std::frexp(magnitude, &binaryExponent);
  std::uint64_t m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  int q = binaryExponent - 53;
  const int zeros = std::countr_zero(m);
  m >>= zeros;
  q += zeros;

  int decimalShift = 0;
  if (q >= 0) {
    if (std::bit_width(m) + q > 64) return false;
    m <<= q;
  } else {
    for (; q < 0; ++q, --decimalShift) {
      if (m > std::numeric_limits<std::uint64_t>::max() / 5) return false;
      m *= 5;
    }
  }
  std::array<char, 20> text{};
  const auto end = std::to_chars(text.data(), text.data() + text.size(), m).ptr;
  result.digits.assign(text.data(), end);
  result.exponent = static_cast<int>(result.digits.size()) + decimalShift;
  return true;
}

// The first 17 significant digits of the exact value, cut off, not rounded.
DecimalDigits leadingDigits(double magnitude) {
  DecimalDigits result;
  if (!shortExactDigits(magnitude, result)) {
    result = scientificDigits(magnitude, kQuickPrecision);
    if (result.digits.find_first_not_of('0', kLeadingDigits) == std::string::npos) {
      result = scientificDigits(magnitude, kExactPrecision);
    }
  }
  if (result.digits.size() > kLeadingDigits) result.digits.resize(kLeadingDigits);
  return result;
}

}  // namespace

DecimalDigits roundToSignificant(const DecimalDigits& value, int count) {
  DecimalDigits result = value;
  if (static_cast<int>(result.digits.size()) > count) {
    const bool up = result.digits[count] >= '5';
    result.digits.resize(count);
    if (up) {
      int i = count - 1;
      while (i >= 0 && result.digits[i] == '9') result.digits[i--] = '0';
      if (i >= 0) {
        ++result.digits[i];
      } else {
        result.digits.insert(result.digits.begin(), '1');
        result.digits.pop_back();
        ++result.exponent;
      }
    }
  }
  dropTrailingZeros(result.digits);
  return result;
}

DecimalDigits exactDigits16(double x) {
  DecimalDigits result;
  if (x == 0) {
    result.negative = std::signbit(x);
    result.digits.assign(1, '0');
    return result;
  }
  result.negative = x < 0;
  const DecimalDigits rounded = roundToSignificant(leadingDigits(std::fabs(x)), 16);
  result.digits = rounded.digits;
  result.exponent = rounded.exponent;
  return result;
}

}  // namespace norvek
