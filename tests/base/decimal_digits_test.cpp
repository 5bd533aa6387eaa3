/*
 * Checks how a double becomes at most 16 decimal digits with a sign and an exponent, and how a
 * digit string is rounded on its own. Each table row states its result as 0.digits × 10^exponent
 * without trailing zeros, so 500 is "5" with exponent 3 and 0.25 is "25" with exponent 0.
 */
#include "base/decimal_digits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace norvek {
namespace {

struct DigitsCase {
  double value;
  bool negative;
  const char* digits;
  int exponent;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DigitsCase.
void PrintTo(const DigitsCase& c, std::ostream* os) {
  *os << c.value;
}

class ExactDigits16 : public ::testing::TestWithParam<DigitsCase> {};

TEST_P(ExactDigits16, MatchesTheExactValueRoundedHalfUp) {
  const DigitsCase& c = GetParam();
  const DecimalDigits d = exactDigits16(c.value);
  // The sign needs its own check: 0.0 and -0.0 share digits and exponent.
  EXPECT_EQ(d.negative, c.negative);
  EXPECT_EQ(d.digits, c.digits);
  EXPECT_EQ(d.exponent, c.exponent);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExactDigits16,
    ::testing::Values(
        DigitsCase{0.0, false, "0", 0}, DigitsCase{-0.0, true, "0", 0},
        DigitsCase{500.0, false, "5", 3}, DigitsCase{12.5, false, "125", 2},
        DigitsCase{0.25, false, "25", 0},
        // 0.15 is 0.1499999999999999944...: the 17th digit 4 keeps "15".
        DigitsCase{0.15, false, "15", 0},
        // 0.1 is 0.1000000000000000055...
        DigitsCase{0.1, false, "1", 0},
        // A tie on the 17th digit goes up, not to even: 1.0000152587890625.
        DigitsCase{1.0 + 1.0 / 65536, false, "1000015258789063", 1},
        DigitsCase{-2.5, true, "25", 1},
        // The single 0.005 widened exactly is 0.004999999888241291...
        DigitsCase{static_cast<double>(0.005f), false, "4999999888241291", -2},
        // 16 nines that round up carry into a new digit.
        DigitsCase{0.99999999999999999, false, "1", 1}, DigitsCase{1e100, false, "1", 101},
        DigitsCase{std::numeric_limits<double>::denorm_min(), false, "4940656458412465", -323},
        DigitsCase{std::numeric_limits<double>::max(), false, "1797693134862316", 309}));

TEST(RoundToSignificant, RoundsHalfUpAndCarries) {
  EXPECT_EQ(roundToSignificant({false, "1234565", 1}, 6).digits, "123457");
  EXPECT_EQ(roundToSignificant({false, "1234564", 1}, 6).digits, "123456");
  // Rounding 99996 to four digits gives 10000: the digits shrink to "1" and the exponent grows
  // from 3 to 4.
  const DecimalDigits carried = roundToSignificant({false, "99996", 3}, 4);
  EXPECT_EQ(carried.digits, "1");
  EXPECT_EQ(carried.exponent, 4);
  // Fewer digits than asked for come back without padding.
  EXPECT_EQ(roundToSignificant({false, "12", 1}, 7).digits, "12");
}

}  // namespace
}  // namespace norvek
