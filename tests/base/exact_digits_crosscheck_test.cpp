// exactDigits16 takes quick paths for most values; they must give
// the same digits as the full expansion of the exact value. This compares
// them over random and structured doubles.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/decimal_digits.h"

namespace norvek {
namespace {

// From the complete expansion: 17 digits cut off, then half-up to 16.
DecimalDigits referenceDigits(double x) {
  if (x == 0) return exactDigits16(x);
  std::array<char, 800> text{};
  // One digit before the point and 766 after it cover the 767 significant digits that the longest
  // double needs, so the text is exact. With the point and the exponent it stays below 800
  // characters.
  const auto end = std::to_chars(text.data(), text.data() + text.size(), std::fabs(x),
                                 std::chars_format::scientific, 766)
                       .ptr;
  DecimalDigits exact{x < 0, "", 0};
  const char* p = text.data();
  // Digits past the 17th are cut, not rounded, since half-up needs only the 17th. Were they
  // rounded, a tail of 496 after the 16th digit would become 5 and wrongly push that digit up.
  for (; *p != 'e'; ++p) {
    if (*p != '.' && exact.digits.size() < 17) exact.digits.push_back(*p);
  }
  int exponent10 = 0;
  // from_chars takes a minus sign but no plus, so a plus is stepped over.
  std::from_chars(p + 1 + (p[1] == '+'), end, exponent10);
  // d.ddd × 10^x is 0.dddd × 10^(x+1).
  exact.exponent = exponent10 + 1;
  return roundToSignificant(exact, 16);
}

void expectSameDigits(double x) {
  const DecimalDigits got = exactDigits16(x);
  const DecimalDigits want = referenceDigits(x);
  // A fatal failure leaves only this helper; the loops in the tests go on to the next value.
  ASSERT_TRUE(got.negative == want.negative && got.digits == want.digits &&
              got.exponent == want.exponent)
      << std::hexfloat << x << ": " << got.digits << "e" << got.exponent << " instead of "
      << want.digits << "e" << want.exponent;
}

TEST(ExactDigits16CrossCheck, RandomBitPatterns) {
  // The fixed seed makes a failure repeat with the same values.
  std::mt19937_64 random(20240611);
  for (int i = 0; i < 100000; ++i) {
    const double x = std::bit_cast<double>(random());
    if (std::isfinite(x)) expectSameDigits(x);
    // A float widens to double exactly, so these values have at most 24 significant bits.
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (std::isfinite(f)) expectSameDigits(f);
  }
}

TEST(ExactDigits16CrossCheck, StructuredValues) {
  std::vector<double> values = {std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<float>::max(),
                                std::numeric_limits<float>::denorm_min(),
                                0x1p64,
                                0x1.fffffffffffffp63,
                                18446744073709549568.0,
                                1e20,
                                1e22,
                                1e23,
                                9007199254740993.0,
                                0.1,
                                0.15,
                                2.5};
  for (int e = -1074; e <= 1023; ++e) values.push_back(std::ldexp(1.0, e));
  for (int e = -323; e <= 308; ++e) values.push_back(std::pow(10.0, e));
  // Binary fractions with short and long expansions, and their neighbours.
  for (int n = 1; n <= 70; ++n) {
    for (double k : {1.0, 3.0, 5.0, 999.0, 123456789.0, 9007199254740991.0}) {
      values.push_back(std::ldexp(k, -n));
      values.push_back(std::ldexp(k, n));
    }
  }
  // The loop walks a copy because push_back may reallocate values and invalidate its iterators.
  for (double v : std::vector<double>(values)) {
    values.push_back(std::nextafter(v, 0.0));
    values.push_back(std::nextafter(v, INFINITY));
  }
  for (double v : values) {
    // Stepping up from the largest double gives infinity, which has no digits to compare.
    if (!std::isfinite(v)) continue;
    expectSameDigits(v);
    expectSameDigits(-v);
  }
}

}  // namespace
}  // namespace norvek
