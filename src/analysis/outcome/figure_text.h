// A figure's unit, and how its values are written as text: the analyze
// table's engineering format, which the warnings use too, so that a value
// reads the same in a cell and in a sentence.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace norvek::analysis {

// How a view writes a figure's unit: with the SI prefix that suits its
// values, as it is, as yes or no (a flag is 1 or 0), or as the name of the
// category whose index it is.
enum class Scaling : std::uint8_t { SiPrefix, Plain, YesNo, Category };

struct Unit {
  std::string_view symbol;
  Scaling scaling;
  std::span<const std::string_view> names{};  // a category's, by index
};

inline constexpr Unit kFarads{"F", Scaling::SiPrefix};
inline constexpr Unit kOhms{"Ω", Scaling::SiPrefix};
inline constexpr Unit kHertz{"Hz", Scaling::SiPrefix};
inline constexpr Unit kSeconds{"s", Scaling::SiPrefix};
inline constexpr Unit kDegrees{"°", Scaling::Plain};
inline constexpr Unit kDecibels{"dB", Scaling::Plain};
inline constexpr Unit kRadians{"rad", Scaling::Plain};
inline constexpr Unit kRatio{"", Scaling::Plain};
inline constexpr Unit kFlag{"", Scaling::YesNo};
inline constexpr Unit kDbcPerHz{"dBc/Hz", Scaling::Plain};
inline constexpr Unit kDbc{"dBc", Scaling::Plain};

// How a set of values of one unit is written: each divided by the prefix's
// power of ten, with the decimals that give the largest of them six
// significant digits.
struct NumberFormat {
  int exponent = 0;
  std::string_view prefix;  // "f" … "G", empty for none
  int decimals = 0;
};

NumberFormat numberFormat(Unit unit, std::span<const std::optional<double>> values);

// One value in a format, without its unit: "81.5889", "yes", "inf"; "-"
// for a missing one.
std::string numberText(Unit unit, const NumberFormat& format, std::optional<double> value);

// One value in its own format with its prefixed unit: "81.5889 pF",
// "37.0999°", "8.63956 dB", "0.00403".
std::string valueText(double value, Unit unit);

}  // namespace norvek::analysis
