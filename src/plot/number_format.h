// Numbers as text for plots: fixed, locale-free and the same on every run.
#pragma once

#include <string>
#include <string_view>

namespace norvek {

// value with exactly `decimals` digits after the point; "-0" is written "0".
std::string formatFixed(double value, int decimals);

// A coordinate of the drawing: at most two decimals, trailing zeros dropped
// ("12.5", "300", "-0.25").
std::string formatCoordinate(double value);
// The same text appended to out.
void appendCoordinate(std::string& out, double value);

struct SiPrefix {
  int exponent = 0;  // the prefix stands for 10^exponent
  std::string_view symbol;
};

// The prefix from p to G that puts |value| in [1, 1000) (clamped at the
// ends); none for 0 and for values that are not finite.
SiPrefix siPrefixFor(double value);

// value with `significant` digits and an SI prefix from p to G, the prefix
// chosen so that the mantissa lies in [1, 1000): 4341.7 -> "4.34k",
// 0.000575 -> "575µ", 0 -> "0". Trailing zeros are dropped ("1k", "2.5M").
// With a unit, a space goes before the prefix: "4.34 kHz", "20 Hz".
std::string formatSi(double value, std::string_view unit = {}, int significant = 3);

}  // namespace norvek
