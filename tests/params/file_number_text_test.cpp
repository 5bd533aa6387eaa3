/*
 * Checks the text written for numbers and for a whole parameter line. Singles get up to seven
 * digits and an E exponent, doubles up to fifteen and a D exponent, integers plain digits, and
 * infinity or NaN is refused with a RuntimeError. Two tables feed the floating-point suites
 * through fileNumberText, whose overload follows from the type of the value; the last tests join
 * the pieces with parameterLine, where field order, commas and line end count too.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string_view>

#include "base/loop_parameters.h"
#include "base/runtime_error.h"
#include "params/file_number.h"
#include "worked_example.h"

namespace norvek {
namespace {

struct SingleCase {
  float value;
  const char* text;
};
struct DoubleCase {
  double value;
  const char* text;
};
// The value in its shortest form, then the text: -0 and 0 both write "0".
template <typename Case>
void printCase(const Case& c, std::ostream* os) {
  // The longest shortest form of a double, such as -1.7976931348623157e+308, has 24 characters, so
  // 32 are enough and the error code of to_chars need not be looked at.
  char shortest[32];
  // to_chars writes no terminating zero, so the end pointer is kept to give the length.
  const auto end = std::to_chars(shortest, shortest + sizeof shortest, c.value).ptr;
  *os << std::string_view(shortest, static_cast<std::size_t>(end - shortest)) << " as " << c.text;
}
void PrintTo(const SingleCase& c, std::ostream* os) {
  printCase(c, os);
}
void PrintTo(const DoubleCase& c, std::ostream* os) {
  printCase(c, os);
}

class SingleText : public ::testing::TestWithParam<SingleCase> {};
class DoubleText : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(SingleText, IsWrittenWithSevenDigits) {
  EXPECT_EQ(fileNumberText(GetParam().value), GetParam().text);
}

TEST_P(DoubleText, IsWrittenWithFifteenDigits) {
  EXPECT_EQ(fileNumberText(GetParam().value), GetParam().text);
}

// A value is written without exponent while seven places hold it. 0.0000001 fits as .0000001, but
// 0.00000015 would need eight places behind the point and becomes 1.5E-07; likewise 1000000 has
// seven digits and stays, and 10000000 has eight and becomes 1E+07.
INSTANTIATE_TEST_SUITE_P(
    Table, SingleText,
    ::testing::Values(SingleCase{11.8f, "11.8"}, SingleCase{0.5f, ".5"}, SingleCase{0.001f, ".001"},
                      SingleCase{-2.5f, "-2.5"}, SingleCase{1000000.0f, "1000000"},
                      SingleCase{10000000.0f, "1E+07"}, SingleCase{12345678.0f, "1.234568E+07"},
                      SingleCase{0.0000001f, ".0000001"}, SingleCase{0.00000015f, "1.5E-07"},
                      SingleCase{0.012345678f, "1.234568E-02"}, SingleCase{2.0f / 3.0f, ".6666667"},
                      // Beyond the table: zero of either sign, the limits.
                      SingleCase{0.0f, "0"}, SingleCase{-0.0f, "0"}, SingleCase{20.0f, "20"},
                      SingleCase{100.0f, "100"}, SingleCase{-0.001f, "-.001"},
                      // 9999999.5 is not a single; 99999995 rounds to 1E+08.
                      SingleCase{99999992.0f, "9.999999E+07"},
                      SingleCase{std::numeric_limits<float>::max(), "3.402823E+38"},
                      SingleCase{std::numeric_limits<float>::denorm_min(), "1.401298E-45"}));

// The same switch happens at fifteen places: .000000000000001 still fits, 1.5D-15 would need
// sixteen. Rounding comes before the choice of form, so 999999999999999.9 is first rounded to
// sixteen places before the point and then needs the exponent.
INSTANTIATE_TEST_SUITE_P(
    Table, DoubleText,
    ::testing::Values(
        DoubleCase{500.0, "500"}, DoubleCase{12.5, "12.5"}, DoubleCase{1234.5678, "1234.5678"},
        DoubleCase{1e15, "1D+15"}, DoubleCase{123456789012345.0, "123456789012345"},
        DoubleCase{1234567890123456.0, "1.23456789012346D+15"}, DoubleCase{1e100, "1D+100"},
        DoubleCase{1e20, "1D+20"}, DoubleCase{-1e-100, "-1D-100"}, DoubleCase{0.1, ".1"},
        // A carry through all fifteen digits.
        DoubleCase{999999999999999.9, "1D+15"}, DoubleCase{0.000000000000001, ".000000000000001"},
        DoubleCase{0.0000000000000015, "1.5D-15"},
        // Half up would give 1.79769313486232D+308, above the largest double:
        // the top seven doubles are written with their last digit rounded
        // toward zero, the eighth rounds half up to the same text.
        DoubleCase{std::numeric_limits<double>::max(), "1.79769313486231D+308"},
        DoubleCase{-std::numeric_limits<double>::max(), "-1.79769313486231D+308"},
        DoubleCase{1.7976931348623145e308, "1.79769313486231D+308"},
        DoubleCase{1.7976931348623143e308, "1.79769313486231D+308"},
        DoubleCase{std::numeric_limits<double>::denorm_min(), "4.94065645841247D-324"}));

TEST(IntegerText, HasNoLeadingZerosOrBlanks) {
  EXPECT_EQ(fileNumberText(std::int32_t{40000}), "40000");
  EXPECT_EQ(fileNumberText(std::int32_t{0}), "0");
  EXPECT_EQ(fileNumberText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

TEST(RealText, RefusesValuesTheFileCannotHold) {
  // Without the ADD_FAILURE a call that returns a text would pass unnoticed, as the number is
  // checked only in the handler.
  for (double bad : {std::numeric_limits<double>::infinity(), std::nan("")}) {
    try {
      fileNumberText(bad);
      ADD_FAILURE() << "no error for " << bad;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), 6);
    }
  }
  // The overload for singles is a separate call, so it gets a check of its own, with the negative
  // sign.
  EXPECT_THROW(fileNumberText(-std::numeric_limits<float>::infinity()), RuntimeError);
}

TEST(ParameterLine, OfTheDefaultsIsTheThirtySevenBytes) {
  const LoopParameters p = testing::defaultParameters();
  const unsigned char expected[] = {0x35, 0x30, 0x30, 0x2C, 0x31, 0x32, 0x2E, 0x35, 0x2C, 0x32,
                                    0x30, 0x2C, 0x33, 0x2C, 0x31, 0x2C, 0x34, 0x30, 0x30, 0x30,
                                    0x30, 0x2C, 0x31, 0x31, 0x2E, 0x38, 0x2C, 0x34, 0x35, 0x2C,
                                    0x31, 0x2C, 0x31, 0x30, 0x30, 0x0D, 0x0A};
  // The string is built from the whole range, so a missing or an extra byte fails as well as a
  // wrong one.
  EXPECT_EQ(parameterLine(p), std::string(std::begin(expected), std::end(expected)));
}

TEST(ParameterLine, KeepsTheFileOrderAndTypes) {
  // The ten values differ from each other, so two swapped fields would show. The exponent letter
  // shows the type: the double 1e20 gives 1D+20, the single 1e38f gives 1E+38, and N is written as
  // an integer.
  LoopParameters p;
  p.fv = 1e20;
  p.fr = -0.25;
  p.Att = 1e-7f;
  p.Ip = 12345678.0f;
  p.B = 0;
  p.N = -7;
  p.Kv = 2.0f / 3.0f;
  p.ph = 89;
  p.fe = 0.5f;
  p.fh = 1e38f;
  EXPECT_EQ(parameterLine(p), "1D+20,-.25,.0000001,1.234568E+07,0,-7,.6666667,89,.5,1E+38\r\n");
}

}  // namespace
}  // namespace norvek
