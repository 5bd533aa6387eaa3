#include "analysis/engineering_value.h"

#include <charconv>
#include <cmath>
#include <string>

namespace norvek::analysis {
namespace {

struct Suffix {
  char letter;
  int exponent;
};

constexpr Suffix kSuffixes[] = {{'p', -12}, {'n', -9}, {'u', -6}, {'m', -3}, {'k', 3}, {'M', 6}};

// Digits with at most one point and at least one digit.
bool isPlainDecimal(std::string_view s) {
  int digits = 0, points = 0;
  for (const char ch : s) {
    if (ch >= '0' && ch <= '9')
      ++digits;
    else if (ch == '.')
      ++points;
    else
      return false;
  }
  return digits > 0 && points <= 1;
}

}  // namespace

std::optional<double> parseEngineering(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::string number(text);
  for (const auto& suffix : kSuffixes) {
    if (text.back() != suffix.letter) continue;
    // The suffix becomes an exponent, so the text is read with one rounding.
    const std::string_view mantissa = text.substr(text.front() == '-' ? 1 : 0);
    if (!isPlainDecimal(mantissa.substr(0, mantissa.size() - 1))) return std::nullopt;
    number = std::string(text.substr(0, text.size() - 1)) + "e" + std::to_string(suffix.exponent);
    break;
  }
  double value = 0;
  const char* end = number.data() + number.size();
  const auto [ptr, ec] = std::from_chars(number.data(), end, value, std::chars_format::general);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace norvek::analysis
