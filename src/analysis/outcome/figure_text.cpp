/*
 * Writes figures as text, and takes the unit off the end of a written value. For output,
 * numberFormat picks one prefix and one count of decimals from the largest finite magnitude of a
 * set, and numberText then writes each value in that format, so the values of a set share one
 * scale. valueText runs both on a single value and adds the prefixed unit. In the other direction
 * splitUnit only cuts the text; it does not parse the number.
 */
#include "analysis/outcome/figure_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace norvek::analysis {
namespace {

constexpr int kSignificant = 6;
constexpr int kMostDecimals = 9;

struct Prefix {
  int exponent;
  std::string_view symbol;
};
// Must hold every multiple of 3 between its ends, in ascending order: numberFormat takes its
// limits from the first and last rows and uses the row it finds without checking that there is
// one.
constexpr std::array<Prefix, 9> kPrefixes{{{-15, "f"},
                                           {-12, "p"},
                                           {-9, "n"},
                                           {-6, "µ"},
                                           {-3, "m"},
                                           {0, ""},
                                           {3, "k"},
                                           {6, "M"},
                                           {9, "G"}}};

struct Spelling {
  std::string_view text;
  Unit unit;
  // When false the case must match, so "10f" is not read as farads.
  bool eitherCase = false;
};

// A longer spelling before any that ends it: dBc/Hz before Hz, ohms before s.
constexpr Spelling kSpellings[] = {
    {"dBc/Hz", kDbcPerHz}, {"dBc", kDbc},        {"dB", kDecibels}, {"Hz", kHertz},
    {"ohms", kOhms, true}, {"ohm", kOhms, true}, {"\u03a9", kOhms}, {"\u2126", kOhms},
    {"F", kFarads},        {"rad", kRadians},    {"deg", kDegrees}, {"\u00b0", kDegrees},
    {"s", kSeconds},
};

bool endsWith(std::string_view text, std::string_view end, bool eitherCase) {
  // Without this the subtraction below would wrap around and substr would throw.
  if (text.size() < end.size()) return false;
  const std::string_view tail = text.substr(text.size() - end.size());
  const auto lower = [](char c) {
    // tolower is undefined for negative values, which the bytes of Ω can be where char is signed.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  };
  return std::equal(tail.begin(), tail.end(), end.begin(), end.end(),
                    [&](char a, char b) { return eitherCase ? lower(a) == lower(b) : a == b; });
}

}  // namespace

// The first spelling that fits wins. The number is a view into text, which must outlive it, and
// spaces stay: "10 s" gives "10 " and seconds.
WrittenValue splitUnit(std::string_view text) {
  for (const Spelling& s : kSpellings)
    if (endsWith(text, s.text, s.eitherCase))
      return {text.substr(0, text.size() - s.text.size()), s.unit};
  return {text, std::nullopt};
}

std::string wrongUnitText(const Unit& written, std::string_view taker, const Unit& wanted,
                          std::string_view examples) {
  // A unit without a symbol has no measure or spelling to fill the sentence below.
  if (wanted.symbol.empty()) return "a plain number is asked for, without a unit";
  return std::string(written.measure) + "; " + std::string(taker) + " takes " +
         std::string(wanted.measure) + ", in " + std::string(wanted.spelled) + " (" +
         std::string(examples) + ")";
}

NumberFormat numberFormat(Unit unit, std::span<const std::optional<double>> values) {
  double largest = 0;
  // An infinity let through here would have no magnitude that fits an int.
  for (const std::optional<double>& v : values)
    if (v && std::isfinite(*v)) largest = std::max(largest, std::abs(*v));
  NumberFormat f;
  // Zero has no logarithm; the default format writes it as "0".
  if (unit.scaling == Scaling::YesNo || unit.scaling == Scaling::Category || largest == 0) return f;
  const int magnitude = static_cast<int>(std::floor(std::log10(largest)));
  if (unit.scaling == Scaling::SiPrefix) {
    // Rounds down to a multiple of 3, also below zero: 8.15889e-11 has magnitude -11, and
    // floor(-3.67) * 3 = -12 gives p, where integer division would give -9. Values beyond the
    // table keep its outermost prefix.
    const int wanted = std::clamp(static_cast<int>(std::floor(magnitude / 3.0)) * 3,
                                  kPrefixes.front().exponent, kPrefixes.back().exponent);
    const Prefix& p = *std::ranges::find(kPrefixes, wanted, &Prefix::exponent);
    f.exponent = p.exponent;
    f.prefix = p.symbol;
  }
  // For 81.5889 p this is -11 + 12 + 1 = 2, leaving 4 decimals. A value below 1 counts its leading
  // zero as one digit, so 0.00403 gets 5.
  const int digitsBeforePoint = std::max(1, magnitude - f.exponent + 1);
  f.decimals = std::clamp(kSignificant - digitsBeforePoint, 0, kMostDecimals);
  return f;
}

std::string numberText(Unit unit, const NumberFormat& format, std::optional<double> value) {
  if (!value) return "-";
  if (unit.scaling == Scaling::YesNo) return *value != 0 ? "yes" : "no";
  if (unit.scaling == Scaling::Category) {
    // Tested before the cast to an index; NaN fails both comparisons and gives "-".
    const bool named = *value >= 0 && *value < static_cast<double>(unit.names.size());
    return named ? std::string(unit.names[static_cast<std::size_t>(*value)]) : "-";
  }
  if (!std::isfinite(*value)) return std::isnan(*value) ? "nan" : (*value > 0 ? "inf" : "-inf");
  const double scaled = *value / std::pow(10.0, format.exponent);
  std::array<char, 64> buffer{};
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), scaled,
                                    std::chars_format::fixed, format.decimals);
  // Beyond 1e60 or so the digits before the point fill a column; the
  // scientific form says the same in a width that fits.
  if (error != std::errc{})
    end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), scaled,
                        std::chars_format::scientific, kSignificant - 1)
              .ptr;
  std::string text(buffer.data(), end);
  // A small negative value can round to "-0.0000"; with no other digit in the text, its sign is
  // dropped.
  if (text.find_first_not_of("-0.") == std::string::npos) text.erase(0, text[0] == '-');
  return text;
}

std::string valueText(double value, Unit unit) {
  const std::optional<double> values[] = {value};
  const NumberFormat format = numberFormat(unit, values);
  std::string text = numberText(unit, format, value);
  const std::string symbol = std::string(format.prefix) + std::string(unit.symbol);
  // Infinities and NaN are written without a unit.
  if (symbol.empty() || !std::isfinite(value)) return text;
  // A degree sign follows its number; other units stand apart.
  return text + (unit.symbol == kDegrees.symbol ? "" : " ") + symbol;
}

}  // namespace norvek::analysis
