// Decimal digits of binary floating-point values, taken from the exact value.
//
// Both the parameter file and the numeric templates round on a string of at
// most 16 significant digits of the exact binary value, rounded half-up at the
// 17th digit. Library conversions round the binary value half-to-even instead,
// which differs for values such as 0.25, 2.5 or 1 + 2^-16.
#pragma once

#include <string>

namespace norvek {

struct DecimalDigits {
  bool negative = false;
  // Significant digits without trailing zeros; "0" for zero.
  std::string digits;
  // The value is 0.d1 d2 ... × 10^exponent; 0 for zero.
  int exponent = 0;
};

// The first 16 significant digits of the exact value of x, rounded half-up
// on the 17th digit, trailing zeros dropped. x must be finite.
DecimalDigits exactDigits16(double x);

// Rounds a digit string half-up (away from zero on the magnitude) to `count`
// significant digits (count >= 1), adjusting the exponent on a carry out of
// the first digit; trailing zeros of the result are dropped.
DecimalDigits roundToSignificant(const DecimalDigits& value, int count);

}  // namespace norvek
