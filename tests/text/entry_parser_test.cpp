/*
 * Checks parseEntry(), which turns one typed line into a double, a single or a 32-bit integer, or
 * says why it can't. A table row is built by accepts() or refuses() and holds the line, the type
 * asked for and the outcome; the one test body at ParseEntry runs for the rows of all the suites
 * below it. The suites divide the grammar: decimal numbers, lines that aren't one number, & forms,
 * trailing type characters, and rounding to a single or an integer. Many rows sit exactly at a
 * rounding or range limit, so their digits must not be shortened.
 */
#include "text/entry_parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <variant>

#include "../case_name.h"

namespace norvek {
namespace {

using Value = std::variant<double, float, std::int32_t>;

// The alternative held in `value` must be the one for `type`, since the test compares the
// variant's index too. A refused line carries Value{}, a double 0 that is not compared with
// anything.
struct EntryCase {
  std::string_view line;
  EntryType type;
  EntryOutcome outcome;
  Value value;  // for accepted lines
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EntryCase.
void PrintTo(const EntryCase& c, std::ostream* os) {
  // Indexed by the enum's number, so the names must stand in the order of EntryType's values.
  constexpr const char* kTypeNames[] = {"double", "single", "integer"};
  *os << caseText(c.line) << " as " << kTypeNames[static_cast<int>(c.type)];
}

constexpr auto D = EntryType::Double;
constexpr auto S = EntryType::Single;
constexpr auto I = EntryType::Integer;
constexpr auto kAccepted = EntryOutcome::Accepted;
constexpr auto kRedo = EntryOutcome::RedoFromStart;
constexpr auto kOverflow = EntryOutcome::Overflow;
constexpr auto kMismatch = EntryOutcome::TypeMismatch;

// The C++ type of the expected value picks the overload and with it the type asked of the parser:
// 11.8f asks for a single, 7.0 for a double. Where int is 32 bits wide, a bare 7 would ask for an
// integer, so the decimal point in the double rows matters.
EntryCase accepts(std::string_view line, double v) {
  return {line, D, kAccepted, v};
}
EntryCase accepts(std::string_view line, float v) {
  return {line, S, kAccepted, v};
}
EntryCase accepts(std::string_view line, std::int32_t v) {
  return {line, I, kAccepted, v};
}
// With no expected value to choose an overload by, the type has to be given.
EntryCase refuses(std::string_view line, EntryType type, EntryOutcome outcome) {
  return {line, type, outcome, Value{}};
}

class ParseEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(ParseEntry, DecidesAndConverts) {
  const EntryCase& c = GetParam();
  const EntryResult result = parseEntry(c.line, c.type);
  EXPECT_EQ(result.outcome, c.outcome);
  // A refusal is judged by its outcome alone; whatever value comes with it is left unchecked.
  if (c.outcome != kAccepted) return;
  // Stops here on a wrong alternative, so that a type mix-up is reported as such and not as a
  // difference of values.
  ASSERT_EQ(result.value.index(), c.value.index());
  // Exact, without a tolerance, because the rows test the last bit. It cannot tell -0.0 from 0.0,
  // which compare equal, hence the separate look at the sign.
  EXPECT_EQ(result.value, c.value);
  // Zero is stored without a sign.
  std::visit([](auto v) { EXPECT_FALSE(v == 0 && std::signbit(static_cast<double>(v))); },
             result.value);
}

// Blanks inside a decimal number don't count, so "1 500" is 1500 and "2 5 e 1" is 25e1 = 250.
// Exponents of twenty digits and more must be read without wrapping: leading zeros leave 2, while
// a huge one gives overflow, or zero if negative. 1e39 is fine here but overflows as a single.
INSTANTIATE_TEST_SUITE_P(
    DecimalForm, ParseEntry,
    ::testing::Values(
        accepts("1.5", 1.5), accepts("1 . 5", 1.5), accepts("+7", 7.0), accepts("- 7", -7.0),
        accepts("1 500", 1500.0), accepts("-.5", -0.5), accepts("0012.50", 12.5),
        // An exponent letter without digits is exponent 0; no digits at all is 0.
        accepts("e5", 0.0), accepts("1E", 1.0), accepts("1e+", 1.0), accepts(".", 0.0),
        accepts("-", 0.0), accepts("-0", 0.0), accepts("1D3", 1000.0), accepts("1d-3", 0.001),
        accepts("2 5 e 1", 250.0), accepts("1e0000000000000000000000002", 100.0), accepts("", 0.0),
        accepts("   ", 0.0),
        // Trailing blanks, e.g. from the cursor-right key at the end of the line.
        accepts("12 ", 12.0), accepts("  12   ", 12.0), accepts("1e39", 1e39),
        accepts("1e-400", 0.0), accepts("-1e-400", 0.0), accepts("1e-99999999999999999999", 0.0),
        accepts("0.1", 0.1),
        accepts("179769313486231570814527423731704356798070e267",
                std::numeric_limits<double>::max()),
        // Evaluated in extended precision first: 1 + 2^-53 + 2^-80 becomes the
        // tie 1 + 2^-53 there and then 1 by ties-to-even, not 1 + 2^-52.
        accepts(
            "1.00000000000000011102230328969626659539084168049072331996285356581211090087890625",
            1.0),
        // Within half an extended unit above the midpoint after 1249.574372830507,
        // a tie there; rounded once it would be the double above.
        accepts("1249.574372830507059006777126755648488039", 1249.574372830507),
        accepts("-1249.574372830507059006777126755648488039", -1249.574372830507),
        // Just above 2^-1075 it is the tie 2^-1075 in extended precision, then 0.
        accepts("2.470328229206232720949802345162548528342e-324", 0.0),
        // Just below the double overflow threshold it rounds onto it.
        refuses("1.797693134862315807912926429024534153098e308", D, kOverflow),
        refuses("1e400", D, kOverflow), refuses("1e99999999999999999999", D, kOverflow),
        refuses("1.8e308", D, kOverflow)));

// Form is judged before range and type: "1e400" alone overflows and "1.5%" alone is a type
// mismatch, yet "1e400,5" and "1.5%x" are both redone. A tab is not a blank. The literal after
// \x01 is split because the escape would otherwise take in the digit 1, and the view with a zero
// byte needs its length of 2 to keep that byte.
INSTANTIATE_TEST_SUITE_P(NotOneNumber, ParseEntry,
                         ::testing::Values(refuses("1,5", D, kRedo), refuses(",", I, kRedo),
                                           refuses("1.5,", S, kRedo), refuses("1e400,5", D, kRedo),
                                           refuses("abc", D, kRedo), refuses("12abc", D, kRedo),
                                           refuses("1.5.3", D, kRedo), refuses("1e5e5", D, kRedo),
                                           refuses("1e5.5", D, kRedo), refuses("1-2", D, kRedo),
                                           refuses("--1", D, kRedo), refuses("+-1", D, kRedo),
                                           refuses("1%%", I, kRedo), refuses("1%2", I, kRedo),
                                           refuses("1.5%x", I, kRedo),
                                           refuses("\x01"
                                                   "1",
                                                   D, kRedo),
                                           refuses(std::string_view("1\0", 2), D, kRedo),
                                           refuses("\xb1", D, kRedo), refuses("1\t", D, kRedo)));

// A value that fits 16 bits is signed as 16 bits, so &H8000 is 32768 - 65536 = -32768; a larger
// one is signed as 32 bits, so &H10000 stays 65536. The value decides, not the digit count:
// &H0000FFFF is still -1. Without a letter the digits are octal: &17 is 8 + 7 = 15. Blanks may
// surround the form but not split it. &H7FFFFFFF as a single rounds up to 2147483648.
INSTANTIATE_TEST_SUITE_P(
    AmpersandForms, ParseEntry,
    ::testing::Values(accepts("&HFFFF", -1.0), accepts("&H10000", 65536.0), accepts("&O17", 15.0),
                      accepts("&17", 15.0), accepts("&h1f", 31.0), accepts("&o177777", -1.0),
                      accepts("&H7FFF", 32767.0), accepts("&H8000", -32768.0),
                      accepts("&H0000FFFF", -1.0), accepts("&HFFFFFFFF", -1.0),
                      accepts("&H80000000", -2147483648.0), accepts(" &H10 ", 16.0),
                      accepts("&HFFFF", std::int32_t{-1}), accepts("&H7FFFFFFF", 2147483648.0f),
                      refuses("&H 1F", D, kRedo), refuses("& H1F", D, kRedo),
                      refuses("&H", D, kRedo), refuses("&", D, kRedo), refuses("&O8", D, kRedo),
                      refuses("&HG", D, kRedo), refuses("-&H10", D, kRedo),
                      refuses("&H1.5", D, kRedo), refuses("&H100000000", D, kOverflow),
                      refuses("&O77777777777777777777777", I, kOverflow)));

// The character limits which values pass, but the result still has the type asked for: "1e3%"
// gives the double 1000. % needs a whole number within 16 bits and & one within 32, with no
// rounding, so "1.5%" is a mismatch though plain "1.5" rounds to the integer 2. "1.1!" keeps the
// full double. Overflow of the number itself comes first, as in "1e400%".
INSTANTIATE_TEST_SUITE_P(
    TypeCharacters, ParseEntry,
    ::testing::Values(accepts("12%", std::int32_t{12}), accepts("12 %", std::int32_t{12}),
                      accepts("-32768%", std::int32_t{-32768}), accepts("1e3%", 1000.0),
                      accepts("2.5#", 2.5), accepts("2.5!", 2.5), accepts("1.1!", 1.1),
                      accepts("3e9#", 3e9), accepts("-2147483648&", std::int32_t{-2147483647 - 1}),
                      accepts("&HFFFF%", -1.0), accepts("&HFFFF&", -1.0), accepts("%", 0.0),
                      refuses("1.5%", I, kMismatch), refuses("40000%", I, kMismatch),
                      refuses("32768%", D, kMismatch), refuses("&H10000%", D, kMismatch),
                      refuses("3e9&", I, kMismatch), refuses("0.5&", S, kMismatch),
                      refuses("1e400%", I, kOverflow)));

// Too small is no error: 1e-50 becomes 0, and 1e-45, about 0.7 of the smallest single, rounds up
// to it.
INSTANTIATE_TEST_SUITE_P(
    Single, ParseEntry,
    ::testing::Values(
        accepts("11.8", 11.8f), accepts("0.1", 0.1f),
        accepts("3.4028235e38", std::numeric_limits<float>::max()), accepts("1e-50", 0.0f),
        accepts("-1e-50", 0.0f), accepts("1e-45", std::numeric_limits<float>::denorm_min()),
        // Through the double: 1 + 2^-24 + 2^-60 is the double 1 + 2^-24,
        // a tie between two singles that goes to the even one.
        accepts("1.000000059604644776257986737988403547205962240695953369140625", 1.0f),
        // Just above the midpoint after 1: the double 1 + 2^-24, then the tie
        // to 1; rounded to a single at once it would be the single above.
        accepts("1.000000059604644830901776231257827021182", 1.0f),
        // Within half a double unit below the single overflow threshold the
        // double is the threshold; a little further down the largest single.
        refuses("3.40282356779733652192806429718852141056e38", S, kOverflow),
        accepts("3.40282356779733633303340498240271286272e38", std::numeric_limits<float>::max()),
        refuses("1e39", S, kOverflow), refuses("3.4028236e38", S, kOverflow),
        refuses("-1e39", S, kOverflow)));

// Halves go to the even neighbour, and the range is checked after rounding: -2147483648.5 becomes
// -2147483648 and fits, while 2147483647.5 becomes 2147483648 and overflows.
INSTANTIATE_TEST_SUITE_P(
    Integer, ParseEntry,
    ::testing::Values(accepts("2.5", std::int32_t{2}), accepts("3.5", std::int32_t{4}),
                      accepts("-2.5", std::int32_t{-2}), accepts("-3.5", std::int32_t{-4}),
                      accepts("1.5", std::int32_t{2}), accepts("0.5", std::int32_t{0}),
                      accepts("-0.5", std::int32_t{0}), accepts("2.6", std::int32_t{3}),
                      accepts("1E3", std::int32_t{1000}), accepts("40000", std::int32_t{40000}),
                      accepts("2147483647", std::int32_t{2147483647}),
                      accepts("-2147483648", std::int32_t{-2147483647 - 1}),
                      accepts("-2147483648.5", std::int32_t{-2147483647 - 1}),
                      accepts("2147483646.5", std::int32_t{2147483646}),
                      refuses("2147483647.5", I, kOverflow), refuses("2147483648", I, kOverflow),
                      refuses("-2147483649", I, kOverflow), refuses("3e9", I, kOverflow)));

}  // namespace
}  // namespace norvek
