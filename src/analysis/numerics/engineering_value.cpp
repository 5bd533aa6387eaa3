#include "analysis/numerics/engineering_value.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <span>
#include <string>

namespace norvek::analysis {
namespace {

struct Prefix {
  std::string_view spelling;
  int exponent;
};

// m and M are milli and mega: only k has its capital as well.
constexpr Prefix kPrefixes[] = {
    {"p", -12}, {"n", -9}, {"u", -6}, {"\u00b5", -6}, {"\u03bc", -6},  // micro sign, Greek mu
    {"m", -3},  {"k", 3},  {"K", 3},  {"M", 6},
};

// A figure's value has no unit of a part to mistake f for: femto, and giga.
constexpr Prefix kFigurePrefixes[] = {
    {"f", -15}, {"p", -12}, {"n", -9}, {"u", -6}, {"\u00b5", -6}, {"\u03bc", -6},
    {"m", -3},  {"k", 3},   {"K", 3},  {"M", 6},  {"G", 9},
};

// R in place of the point: a multiplier of 1, and the value is in ohms.
constexpr Prefix kOhmPoints[] = {{"R", 0}, {"r", 0}};

struct Unit {
  std::string_view spelling;
  PartUnit unit;
  bool eitherCase;
};

constexpr Unit kUnits[] = {
    {"ohms", PartUnit::Ohm, true},    {"ohm", PartUnit::Ohm, true},
    {"\u03a9", PartUnit::Ohm, false},  // Greek capital omega
    {"\u2126", PartUnit::Ohm, false},  // ohm sign
    {"F", PartUnit::Farad, true},     {"R", PartUnit::Ohm, true},
};

bool endsWith(std::string_view text, std::string_view end, bool eitherCase) {
  if (text.size() < end.size()) return false;
  const std::string_view tail = text.substr(text.size() - end.size());
  if (!eitherCase) return tail == end;
  return std::equal(tail.begin(), tail.end(), end.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

bool allDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// Digits with at most one point and at least one digit.
bool isPlainDecimal(std::string_view s) {
  const std::size_t point = s.find('.');
  if (point == std::string_view::npos) return !s.empty() && allDigits(s);
  const std::string_view whole = s.substr(0, point), fraction = s.substr(point + 1);
  return whole.size() + fraction.size() > 0 && allDigits(whole) && allDigits(fraction);
}

// A plain decimal with an optional exponent: e or E, a sign, digits.
bool isScientific(std::string_view s) {
  const std::size_t e = s.find_first_of("eE");
  if (e == std::string_view::npos) return isPlainDecimal(s);
  std::string_view exponent = s.substr(e + 1);
  if (exponent.starts_with('+') || exponent.starts_with('-')) exponent.remove_prefix(1);
  return isPlainDecimal(s.substr(0, e)) && !exponent.empty() && allDigits(exponent);
}

// The number without sign or unit, as a decimal that from_chars reads with
// one rounding: a prefix becomes an exponent.
struct Decimal {
  std::string text;
  bool prefixed = false;
  bool inOhms = false;  // R in place of the point
};

std::optional<Decimal> readDecimal(std::string_view body, std::span<const Prefix> prefixes,
                                   bool ohmPoints) {
  if (isScientific(body)) return Decimal{std::string(body)};
  for (const Prefix& prefix : prefixes) {
    if (!body.ends_with(prefix.spelling)) continue;
    const std::string_view mantissa = body.substr(0, body.size() - prefix.spelling.size());
    if (!isPlainDecimal(mantissa)) return std::nullopt;
    return Decimal{std::string(mantissa) + "e" + std::to_string(prefix.exponent), true};
  }
  // RKM: digits, the prefix, at least one digit.
  const auto pointFor = [&](const Prefix& prefix, bool inOhms) -> std::optional<Decimal> {
    const std::size_t at = body.find(prefix.spelling);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view whole = body.substr(0, at);
    const std::string_view fraction = body.substr(at + prefix.spelling.size());
    if (fraction.empty() || !allDigits(whole) || !allDigits(fraction)) return std::nullopt;
    return Decimal{
        std::string(whole) + "." + std::string(fraction) + "e" + std::to_string(prefix.exponent),
        true, inOhms};
  };
  for (const Prefix& prefix : prefixes) {
    if (auto decimal = pointFor(prefix, false)) return decimal;
  }
  if (!ohmPoints) return std::nullopt;
  for (const Prefix& prefix : kOhmPoints) {
    if (auto decimal = pointFor(prefix, true)) return decimal;
  }
  return std::nullopt;
}

// The double nearest to a decimal, negated where asked; nothing past the
// range of a double.
std::optional<double> valueOf(const Decimal& decimal, bool negative) {
  double value = 0;
  const char* begin = decimal.text.data();
  const char* end = begin + decimal.text.size();
  const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace

std::optional<EngineeringValue> parseEngineering(std::string_view text) {
  const bool negative = text.starts_with('-');
  std::string_view body = text.substr(negative ? 1 : 0);
  EngineeringValue result;
  bool lowerCaseF = false;
  for (const Unit& unit : kUnits) {
    if (!endsWith(body, unit.spelling, unit.eitherCase)) continue;
    lowerCaseF = body.ends_with('f');
    body.remove_suffix(unit.spelling.size());
    result.unit = unit.unit;
    break;
  }
  const std::optional<Decimal> decimal = readDecimal(body, kPrefixes, true);
  if (!decimal) return std::nullopt;
  if (lowerCaseF && !decimal->prefixed) return std::nullopt;  // 100f: femto or farads?
  if (decimal->inOhms) {
    if (result.unit == PartUnit::Farad) return std::nullopt;
    result.unit = PartUnit::Ohm;
  }
  const std::optional<double> value = valueOf(*decimal, negative);
  if (!value) return std::nullopt;
  result.value = *value;
  return result;
}

std::optional<double> parseScaled(std::string_view text) {
  const bool negative = text.starts_with('-');
  const std::optional<Decimal> decimal =
      readDecimal(text.substr(negative ? 1 : 0), kFigurePrefixes, false);
  if (!decimal) return std::nullopt;
  return valueOf(*decimal, negative);
}

}  // namespace norvek::analysis
