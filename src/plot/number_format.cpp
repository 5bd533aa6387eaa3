#include "plot/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace norvek {
namespace {

constexpr std::array<SiPrefix, 8> kPrefixes{
    {{-12, "p"}, {-9, "n"}, {-6, "µ"}, {-3, "m"}, {0, ""}, {3, "k"}, {6, "M"}, {9, "G"}}};

std::string trimZeros(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// Six decades past the last prefix at either end the mantissa would be
// mostly zeros, or digits a double does not hold.
constexpr double kLargestWithPrefix = 1e18;
constexpr double kSmallestWithPrefix = 1e-18;

// "1.8e+308", "4.94e-324": `significant` digits, trailing zeros dropped; its
// rounding is the text's, which neither overflows nor loses a denormal.
std::string scientificText(double value, int significant) {
  std::array<char, 64> buffer;
  const char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                  std::chars_format::scientific, significant - 1)
                        .ptr;
  const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
  const std::size_t e = text.find('e');
  return trimZeros(std::string(text.substr(0, e))) + std::string(text.substr(e));
}

}  // namespace

SiPrefix siPrefixFor(double value) {
  if (value == 0 || !std::isfinite(value)) return {};
  const int magnitude = static_cast<int>(std::floor(std::log10(std::abs(value))));
  const int exponent = std::clamp(static_cast<int>(std::floor(magnitude / 3.0)) * 3,
                                  kPrefixes.front().exponent, kPrefixes.back().exponent);
  return kPrefixes[static_cast<std::size_t>((exponent - kPrefixes.front().exponent) / 3)];
}

std::string formatFixed(double value, int decimals) {
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
  std::array<char, 64> buffer;
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                          std::chars_format::fixed, decimals);
  // Far beyond any drawing's coordinates: fall back to the shortest form.
  if (error != std::errc{}) return std::to_string(value);
  std::string text(buffer.data(), end);
  if (text.find_first_not_of("-0.") == std::string::npos) return "0";
  return text;
}

// The SVG of a plot is mostly coordinates: whole hundredths in integer
// arithmetic are several times faster than to_chars with a precision, and
// need no temporary string.
void appendCoordinate(std::string& out, double value) {
  if (!std::isfinite(value) || std::abs(value) >= 1e12) {
    out += trimZeros(formatFixed(value, 2));
    return;
  }
  long long hundredths = std::llround(value * 100);
  // A value that rounds to zero is written without a sign.
  if (hundredths < 0) {
    out += '-';
    hundredths = -hundredths;
  }
  std::array<char, 24> digits;
  const auto end =
      std::to_chars(digits.data(), digits.data() + digits.size(), hundredths / 100).ptr;
  out.append(digits.data(), end);
  const auto fraction = static_cast<int>(hundredths % 100);
  if (fraction == 0) return;
  out += '.';
  out += static_cast<char>('0' + fraction / 10);
  if (fraction % 10 != 0) out += static_cast<char>('0' + fraction % 10);
}

std::string formatCoordinate(double value) {
  std::string out;
  appendCoordinate(out, value);
  return out;
}

std::string formatSi(double value, std::string_view unit, int significant) {
  const std::string space = unit.empty() ? "" : " ";
  if (value == 0 || !std::isfinite(value)) return formatFixed(value, 0) + space + std::string(unit);
  if (std::abs(value) >= kLargestWithPrefix || std::abs(value) < kSmallestWithPrefix)
    return scientificText(value, significant) + space + std::string(unit);
  // Rounding first, so that 999.7 becomes "1k" rather than "1000".
  const int magnitude = static_cast<int>(std::floor(std::log10(std::abs(value))));
  const double scale = std::pow(10.0, significant - 1 - magnitude);
  const double rounded = std::round(value * scale) / scale;
  const int roundedMagnitude = static_cast<int>(std::floor(std::log10(std::abs(rounded))));
  const SiPrefix prefix = siPrefixFor(rounded);
  const double mantissa = rounded / std::pow(10.0, prefix.exponent);
  const int decimals = std::max(0, significant - 1 - (roundedMagnitude - prefix.exponent));
  return trimZeros(formatFixed(mantissa, decimals)) + space + std::string(prefix.symbol) +
         std::string(unit);
}

}  // namespace norvek
