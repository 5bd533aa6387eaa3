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
  std::string_view measure{};                 // what it measures, as a sentence says it
  std::string_view spelled{};                 // the symbol as a sentence writes it
};

inline constexpr Unit kFarads{"F", Scaling::SiPrefix, {}, "a capacitance", "F"};
inline constexpr Unit kOhms{"Ω", Scaling::SiPrefix, {}, "a resistance", "ohms"};
inline constexpr Unit kHertz{"Hz", Scaling::SiPrefix, {}, "a frequency", "Hz"};
inline constexpr Unit kSeconds{"s", Scaling::SiPrefix, {}, "a time", "s"};
inline constexpr Unit kDegrees{"°", Scaling::Plain, {}, "an angle in degrees", "°"};
inline constexpr Unit kDecibels{"dB", Scaling::Plain, {}, "a ratio in dB", "dB"};
inline constexpr Unit kRadians{"rad", Scaling::Plain, {}, "an angle in radians", "rad"};
inline constexpr Unit kRatio{"", Scaling::Plain};
inline constexpr Unit kFlag{"", Scaling::YesNo};
inline constexpr Unit kDbcPerHz{"dBc/Hz", Scaling::Plain, {}, "a noise density", "dBc/Hz"};
inline constexpr Unit kDbc{"dBc", Scaling::Plain, {}, "a level below the carrier", "dBc"};

// A value as it is written: its number and the unit after it, "15kHz" as
// 15k in Hz, "-90dBc/Hz" as -90 in dBc/Hz, "10kohm" as 10k in Ω. A text
// without a unit is all number. The units are the figures' symbols, and
// ohm, ohms (in either case), Ω and deg.
struct WrittenValue {
  std::string_view number;
  std::optional<Unit> unit;
};

WrittenValue splitUnit(std::string_view text);

// Why a value written in one unit is refused where another is taken, in
// the words of the part options: "a resistance; this option takes a
// capacitance, in F (4.7n, 4.7nF)". `taker` says what refuses it,
// `examples` how the value would be taken. A wanted unit of none: "a plain
// number is asked for, without a unit".
std::string wrongUnitText(const Unit& written, std::string_view taker, const Unit& wanted,
                          std::string_view examples);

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
