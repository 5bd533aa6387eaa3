// The decimal conversion against the x87 one (strtold, then the cast to
// double) over random texts: short and long digit strings across the whole
// exponent range, and texts close to midpoints between doubles, where the
// two roundings matter. Natively only: elsewhere there is no reference.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "base/decimal_to_extended.h"
#include "x87_oracle.h"

namespace norvek {
namespace {

struct Text {
  std::string digits;
  std::int64_t exponent = 0;
};

// "d.ddde±x" from to_chars as 0.digits × 10^exponent, trailing zeros dropped.
Text fromScientific(std::string_view text) {
  Text t;
  const std::size_t e = text.find('e');
  for (const char c : text.substr(0, e)) {
    if (c != '.') t.digits += c;
  }
  int exponent10 = 0;
  const std::string_view power = text.substr(e + 1 + (text[e + 1] == '+'));
  std::from_chars(power.data(), power.data() + power.size(), exponent10);
  t.exponent = exponent10 + 1;
  t.digits.erase(t.digits.find_last_not_of('0') + 1);
  return t;
}

void expectAsX87(const Text& t) {
  const ExtendedValue extended = decimalToExtended(t.digits, t.exponent);
  const long double reference = x87Value(t.digits, t.exponent);
  // The intermediate, wherever a double can tell it from zero.
  if (extended.kind == ExtendedValue::Kind::Finite && reference != 0 && std::isfinite(reference)) {
    int exponent = 0;
    const long double fraction = std::frexp(reference, &exponent);
    EXPECT_EQ(extended.significand, static_cast<std::uint64_t>(std::ldexp(fraction, 64)))
        << "0." << t.digits << "e" << t.exponent;
    EXPECT_EQ(extended.exponent, exponent - 64) << "0." << t.digits << "e" << t.exponent;
  }
  const std::optional<double> got = extendedToDouble(extended);
  const std::optional<double> expected = x87Double(t.digits, t.exponent);
  ASSERT_EQ(got.has_value(), expected.has_value()) << "0." << t.digits << "e" << t.exponent;
  if (got) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*got), std::bit_cast<std::uint64_t>(*expected))
        << "0." << t.digits << "e" << t.exponent;
  }
}

class DecimalCrosscheck : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kLongDoubleIsX87) GTEST_SKIP() << "long double is not the x87 type here";
  }
  std::mt19937_64 random_{20240611};
};

TEST_F(DecimalCrosscheck, RandomDigitStrings) {
  std::uniform_int_distribution<int> length(1, 45);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> nonzero(1, 9);
  std::uniform_int_distribution<std::int64_t> exponent(-330, 316);
  for (int i = 0; i < 200'000; ++i) {
    Text t;
    const int n = length(random_);
    t.digits += static_cast<char>('0' + nonzero(random_));
    for (int k = 2; k < n; ++k) t.digits += static_cast<char>('0' + digit(random_));
    if (n > 1) t.digits += static_cast<char>('0' + nonzero(random_));
    t.exponent = exponent(random_);
    expectAsX87(t);
    if (HasFailure()) return;
  }
}

// A random double's upper midpoint, exact as an x87 value, written to 17 to
// 45 significant digits: the texts fall on both sides, inside and outside
// half an extended unit. Every fortieth the exact midpoint itself.
TEST_F(DecimalCrosscheck, TextsNearMidpointsBetweenDoubles) {
  std::uniform_int_distribution<std::uint64_t> bits(1, 0x7FEF'FFFF'FFFF'FFFEu);
  std::uniform_int_distribution<std::uint64_t> subnormalBits(1, 0x000F'FFFF'FFFF'FFFFu);
  std::uniform_int_distribution<int> precision(16, 44);
  std::string buffer(1200, '\0');
  for (int i = 0; i < 150'000; ++i) {
    const double d = std::bit_cast<double>(i % 10 == 0 ? subnormalBits(random_) : bits(random_));
    const long double next = std::nextafter(d, std::numeric_limits<double>::infinity());
    const long double midpoint = (static_cast<long double>(d) + next) / 2;
    const auto end = i % 40 == 0
                         ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), midpoint,
                                         std::chars_format::scientific, 1100)
                         : std::to_chars(buffer.data(), buffer.data() + buffer.size(), midpoint,
                                         std::chars_format::scientific, precision(random_));
    ASSERT_EQ(end.ec, std::errc{});
    expectAsX87(fromScientific(
        std::string_view(buffer.data(), static_cast<std::size_t>(end.ptr - buffer.data()))));
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace norvek
