// The reference for the decimal conversion where long double is the x87
// type: the C library's strtold rounds to its 64-bit significand, and the
// cast to double rounds that once more, onto the subnormal grid too.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace norvek {

inline constexpr bool kLongDoubleIsX87 = std::numeric_limits<long double>::digits == 64;

// 0.digits × 10^exponent by strtold, written as an integer and an exponent
// so that the locale's decimal point does not matter.
inline long double x87Value(const std::string& digits, std::int64_t exponent) {
  if (digits.empty()) return 0.0L;
  const std::string text =
      digits + 'e' + std::to_string(exponent - static_cast<std::int64_t>(digits.size()));
  return std::strtold(text.c_str(), nullptr);
}

// The double the entry stores; nullopt where it rounds to infinity.
inline std::optional<double> x87Double(const std::string& digits, std::int64_t exponent) {
  const long double extended = x87Value(digits, exponent);
  if (extended >= 0x1.fffffffffffff8p1023L) return std::nullopt;
  return static_cast<double>(extended);
}

}  // namespace norvek
