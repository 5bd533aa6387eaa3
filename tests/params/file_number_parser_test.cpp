/*
 * Checks that the text of a field becomes the right number, or raises the right error, for
 * doubles, singles and 32-bit integers. Tables of text and result feed four parameterized suites
 * that call parseFileNumber with the target type: three compare the value, the fourth expects a
 * RuntimeError with a given number. The two floating-point suites compare through sameValue, so
 * the sign of a zero counts. A last test drives FileNumberParser itself and shows that its state
 * carries over from one feed to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "../case_name.h"
#include "base/runtime_error.h"
#include "params/file_number.h"

namespace norvek {
namespace {

using namespace std::string_literals;

template <typename T>
struct ParseCase {
  std::string text;
  T value;
};
// gtest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase. Without it a failing case would be shown as the raw bytes of the struct.
template <typename T>
void PrintTo(const ParseCase<T>& c, std::ostream* os) {
  *os << caseText(c.text);
}

struct ErrorCase {
  std::string text;
  char type;  // 's' single, 'd' double, 'i' 32-bit integer
  int error;
};
void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << c.type << ' ' << caseText(c.text);
}

// Bitwise, so that -0 and 0 differ.
template <typename T>
::testing::AssertionResult sameValue(T expected, T actual) {
  // The == alone takes -0 and 0 as equal, so the sign bits must agree as well: for the text "-"
  // the expected -0.0 does not match a plain 0. A NaN on either side equals nothing and fails.
  if (std::signbit(expected) == std::signbit(actual) && expected == actual) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "expected " << expected << ", got " << actual;
}

class ParseDouble : public ::testing::TestWithParam<ParseCase<double>> {};
class ParseSingle : public ::testing::TestWithParam<ParseCase<float>> {};
class ParseInteger : public ::testing::TestWithParam<ParseCase<std::int32_t>> {};
class ParseError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ParseDouble, GivesTheNearestDouble) {
  EXPECT_TRUE(sameValue(GetParam().value, parseFileNumber<double>(GetParam().text)));
}

TEST_P(ParseSingle, GivesTheNearestSingle) {
  EXPECT_TRUE(sameValue(GetParam().value, parseFileNumber<float>(GetParam().text)));
}

// Integers have no signed zero, so plain equality is enough here.
TEST_P(ParseInteger, GivesTheInteger) {
  EXPECT_EQ(GetParam().value, parseFileNumber<std::int32_t>(GetParam().text));
}

TEST_P(ParseError, RaisesTheError) {
  const ErrorCase& c = GetParam();
  try {
    // One of the three calls runs, and it has to throw, which skips the ADD_FAILURE below. A type
    // letter other than these three calls nothing and is therefore reported as "no error" too.
    if (c.type == 's') parseFileNumber<float>(c.text);
    if (c.type == 'd') parseFileNumber<double>(c.text);
    if (c.type == 'i') parseFileNumber<std::int32_t>(c.text);
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), c.error);
  }
}

// Puts a last digit far behind what a double can hold, so that a parser which drops late digits
// would give the wrong side of a tie.
const std::string kZeros900(900, '0');

// At 2^53 doubles lie 2 apart, so 9007199254740993 is halfway between ...992 and ...994 and goes
// to the even ...992; a 1 after 900 zeros lifts it to ...994. The place of an ampersand decides
// its meaning: "&17" is octal and gives 15, "&18" stops at the 8 and gives 1, while in "5&17" the
// ampersand is a type mark after the 5. "-1D-400" and "-" keep their sign and give -0.
INSTANTIATE_TEST_SUITE_P(
    Forms, ParseDouble,
    ::testing::Values(
        ParseCase<double>{"500", 500}, ParseCase<double>{"12.5", 12.5},
        ParseCase<double>{"-2.5", -2.5}, ParseCase<double>{"+7", 7}, ParseCase<double>{".5", 0.5},
        ParseCase<double>{"5.", 5}, ParseCase<double>{"0.1", 0.1}, ParseCase<double>{"1D+20", 1e20},
        ParseCase<double>{"1d20", 1e20}, ParseCase<double>{"1e-3", 0.001},
        ParseCase<double>{"2E+", 2}, ParseCase<double>{"2E-", 2},
        // An exponent letter without sign or digit is not part of the number.
        ParseCase<double>{"2E", 2}, ParseCase<double>{"2Ex5", 2}, ParseCase<double>{"2DD5", 2},
        // Blanks, tabs, LFs and CRs vanish, so the digits around them join.
        ParseCase<double>{"1 2", 12}, ParseCase<double>{"1\t2", 12}, ParseCase<double>{"1\n2", 12},
        ParseCase<double>{"1\r2", 12}, ParseCase<double>{" \t- 1 . 5 E \n1", -15},
        // The first byte that does not fit ends the number.
        ParseCase<double>{"1.2.3", 1.2}, ParseCase<double>{"12abc", 12},
        ParseCase<double>{"1e5.5", 1e5}, ParseCase<double>{"+-5", 0},
        // No digit at all is 0.
        ParseCase<double>{"", 0}, ParseCase<double>{"abc", 0}, ParseCase<double>{"-", -0.0},
        ParseCase<double>{".", 0}, ParseCase<double>{"E5", 0}, ParseCase<double>{"-0", -0.0},
        // Radix forms, with no blanks inside and no sign in front.
        ParseCase<double>{"&HFF", 255}, ParseCase<double>{"&hff", 255},
        ParseCase<double>{"&O17", 15}, ParseCase<double>{"&o17", 15}, ParseCase<double>{"&17", 15},
        ParseCase<double>{"&18", 1}, ParseCase<double>{"&H", 0}, ParseCase<double>{"&H F", 0},
        ParseCase<double>{"&H1 0", 1}, ParseCase<double>{"-&H10", -0.0},
        ParseCase<double>{"\t&H10", 16},
        ParseCase<double>{"&H10000000000000000", 18446744073709551616.0},
        // Type marks: read as usual, the rest of the field ignored.
        ParseCase<double>{"5!", 5}, ParseCase<double>{"5#", 5}, ParseCase<double>{"5%", 5},
        ParseCase<double>{"5&", 5}, ParseCase<double>{"5&17", 5}, ParseCase<double>{"2.5!", 2.5},
        ParseCase<double>{"&HFF%", 255}, ParseCase<double>{"1E3%", 1000},
        ParseCase<double>{"-32768%", -32768},
        // Range ends: the largest double, the smallest subnormal, and below
        // it (silently zero).
        ParseCase<double>{"1.7976931348623157E308", std::numeric_limits<double>::max()},
        ParseCase<double>{"4.9406564584124654D-324", std::numeric_limits<double>::denorm_min()},
        ParseCase<double>{"1D-400", 0}, ParseCase<double>{"-1D-400", -0.0},
        ParseCase<double>{"0E99999999999999999999", 0},
        ParseCase<double>{"1E-99999999999999999999999", 0},
        ParseCase<double>{"0.0000000000000000000001E+22", 1},
        // 2^53 + 1 is a tie that goes to even; any non-zero digit however
        // far behind it breaks the tie upwards.
        ParseCase<double>{"9007199254740993", 9007199254740992.0},
        ParseCase<double>{"9007199254740993." + kZeros900, 9007199254740992.0},
        ParseCase<double>{"9007199254740993." + kZeros900 + "1", 9007199254740994.0},
        ParseCase<double>{"9007199254740993" + kZeros900 + "E-900", 9007199254740992.0},
        ParseCase<double>{"9007199254740993" + kZeros900 + "1E-901", 9007199254740994.0},
        ParseCase<double>{"&H20000000000001", 9007199254740992.0},
        ParseCase<double>{"&H20000000000001" + std::string(20, '0') + "1",
                          9007199254740994.0 * 0x1p84}));

INSTANTIATE_TEST_SUITE_P(
    Forms, ParseSingle,
    ::testing::Values(ParseCase<float>{"11.8", 11.8f}, ParseCase<float>{"1E+07", 1e7f},
                      ParseCase<float>{"1.234568E+07", 12345680.0f},
                      ParseCase<float>{"-.001", -0.001f},
                      ParseCase<float>{"3.402823E+38", 3.402823e38f},
                      ParseCase<float>{"3.4028235E38", std::numeric_limits<float>::max()},
                      ParseCase<float>{"1.401298E-45", std::numeric_limits<float>::denorm_min()},
                      ParseCase<float>{"1E-46", 0.0f}, ParseCase<float>{"1D+20", 1e20f},
                      // Straight to the nearest single, not through a double: the double
                      // nearest to this text is the tie 1 + 2^-24, which would go to 1.
                      ParseCase<float>{"1.00000005960464477539062500001", 1.0f + 0x1p-23f},
                      ParseCase<float>{"1.000000059604644775390625", 1.0f},
                      ParseCase<float>{"&H1000001", 16777216.0f},
                      ParseCase<float>{"&H1000001" + std::string(16, '0') + "1",
                                       16777218.0f * 0x1p68f},
                      ParseCase<float>{"&HFFFFFFFFFFFFFFFFF", 0x1p68f}));

// Rounding comes before the range check, so a text outside the range can still be accepted:
// -2147483648.5 is a tie that goes to the even -2147483648, which fits. The smallest value is
// spelled -2147483647 - 1 because 2147483648 does not fit an int before the minus is applied.
INSTANTIATE_TEST_SUITE_P(
    Forms, ParseInteger,
    ::testing::Values(
        ParseCase<std::int32_t>{"40000", 40000},
        // Through a double, ties to even.
        ParseCase<std::int32_t>{"40000.5", 40000}, ParseCase<std::int32_t>{"40001.5", 40002},
        ParseCase<std::int32_t>{"-40000.5", -40000}, ParseCase<std::int32_t>{"12.3", 12},
        ParseCase<std::int32_t>{"-0.5", 0}, ParseCase<std::int32_t>{"0.5000001", 1},
        ParseCase<std::int32_t>{"1E3", 1000}, ParseCase<std::int32_t>{"4.00005E4", 40000},
        ParseCase<std::int32_t>{"2147483647", 2147483647},
        ParseCase<std::int32_t>{"-2147483648", -2147483647 - 1},
        ParseCase<std::int32_t>{"-2147483648.5", -2147483647 - 1},
        ParseCase<std::int32_t>{"2147483646.5", 2147483646},
        ParseCase<std::int32_t>{"0000000000000000000040000", 40000},
        ParseCase<std::int32_t>{"&H7FFFFFFF", 2147483647}, ParseCase<std::int32_t>{"&17", 15},
        ParseCase<std::int32_t>{"abc", 0}, ParseCase<std::int32_t>{"32767%", 32767},
        ParseCase<std::int32_t>{"2147483647&", 2147483647}));

// Error 6 is for values out of range and 13 for a type mark that does not suit the value.
// 2147483647.5 rounds to the even 2147483648 and is out of range, and &H80000000 counts as
// positive 2147483648, not as a negative number. "1E40%" as a single gives 13 although it is also
// too large. The last row is 1 plus a digit 901 places behind the point: no double shows that
// fraction, yet the mark must still refuse it.
INSTANTIATE_TEST_SUITE_P(
    Errors, ParseError,
    ::testing::Values(
        // Too large for the type.
        ErrorCase{"1E+39", 's', 6}, ErrorCase{"3.40282357E38", 's', 6}, ErrorCase{"-1E39", 's', 6},
        ErrorCase{"1.8D308", 'd', 6}, ErrorCase{"1"s + std::string(400, '0'), 'd', 6},
        ErrorCase{"1E99999999999999999999", 'd', 6},
        ErrorCase{"&H1"s + std::string(32, '0'), 's', 6},
        ErrorCase{"&H1"s + std::string(256, '0'), 'd', 6}, ErrorCase{"3000000000", 'i', 6},
        ErrorCase{"2147483648", 'i', 6}, ErrorCase{"-2147483649", 'i', 6},
        ErrorCase{"2147483647.5", 'i', 6}, ErrorCase{"1E10", 'i', 6},
        ErrorCase{"&H80000000", 'i', 6}, ErrorCase{"99999999999999999999999", 'i', 6},
        ErrorCase{"1D400", 'i', 6},
        // Type marks that do not fit the value, checked before the range.
        ErrorCase{"32768%", 'd', 13}, ErrorCase{"-32769%", 'd', 13}, ErrorCase{"1.5%", 'd', 13},
        ErrorCase{"1.5&", 's', 13}, ErrorCase{"3000000000&", 'd', 13},
        ErrorCase{"&HFFFF%", 'd', 13}, ErrorCase{"1E40%", 's', 13}, ErrorCase{"40000%", 'i', 13},
        ErrorCase{"1"s + std::string(900, '0') + "1E-901&", 'd', 13}));

TEST(FileNumberParser, ReadsTheSameFedInPieces) {
  // With the blanks, the tab and the LF gone this reads -12.50E+01%, which is -125; the text after
  // the mark is ignored. The percent mark is accepted because the value is whole and small enough.
  const std::string text = " -1 2.5\t0E\n+0 1%junk";
  // The cut runs from 0 to the full length inclusive, so the first or the second piece is empty at
  // the ends, and in between it falls inside the digits, the exponent and the ignored tail.
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    FileNumberParser parser;
    parser.feed(std::string_view(text).substr(0, cut));
    parser.feed(std::string_view(text).substr(cut));
    // The value is asked for straight after the last feed; the parser needs no call that closes
    // the input.
    EXPECT_EQ(parser.doubleValue(), -125) << cut;
  }
}

}  // namespace
}  // namespace norvek
