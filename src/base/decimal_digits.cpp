#include "base/decimal_digits.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace norvek {
namespace {

// A double's exact decimal expansion has at most 767 significant digits, so
// 766 digits after the first make the scientific form exact.
constexpr int kExactPrecision = 766;

void dropTrailingZeros(std::string& digits) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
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
  // "d.ddd…e±XXX": 1 + 1 + 766 + 6 characters at most.
  std::array<char, 800> text{};
  auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), std::fabs(x),
                                 std::chars_format::scientific, kExactPrecision);
  if (ec != std::errc{}) std::abort();  // the buffer is large enough for any double

  const char* p = text.data();
  DecimalDigits exact;
  exact.digits.reserve(17);
  for (; p != end && *p != 'e'; ++p) {
    if (*p == '.') continue;
    if (exact.digits.size() < 17) exact.digits.push_back(*p);
  }
  int exponent10 = 0;
  std::from_chars(p + 1 + (p[1] == '+'), end, exponent10);
  exact.exponent = exponent10 + 1;  // d.ddd × 10^E is 0.dddd × 10^(E+1)

  const DecimalDigits rounded = roundToSignificant(exact, 16);
  result.digits = rounded.digits;
  result.exponent = rounded.exponent;
  return result;
}

}  // namespace norvek
