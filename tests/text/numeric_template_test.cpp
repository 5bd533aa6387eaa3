/*
 * Checks how a template such as "###.##n" is split into prefix, number field and suffix, and how a
 * number is written into that field. A few splits are asserted at compile time, the others in the
 * TemplateShape rows at run time. Each FormatCase row goes through format(), which unpacks the
 * variant and calls formatTemplate with the value's own type, and the whole resulting text is
 * compared. The rows also cover values too wide for their field, which come out longer than the
 * template, marked with "%", in fixed or in exponential form. Templates without exactly one field
 * and values that are not finite must raise RuntimeError.
 */
#include "text/numeric_template.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

namespace norvek {
namespace {

// Templates are read at compile time.
constexpr NumericTemplate kTs = readTemplate("-> Ts =####.### ms");
// The width counts the point: 4 integer positions + 1 + 3 decimals = 8. As kTs is constexpr,
// readTemplate has to stay usable in constant expressions, and a template it refuses would stop
// the build here.
static_assert(kTs.prefix == "-> Ts =" && kTs.integerPositions == 4 && kTs.hasPoint &&
              kTs.decimals == 3 && kTs.suffix == " ms" && kTs.fieldWidth() == 8);
// A point that no "#" follows is text, before and after the field.
constexpr NumericTemplate kB = readTemplate("5. B  =   ######.# kHz   (2.order loop BW)");
// The point of "5." is followed by a space and that of "2.order" by a letter, so neither starts a
// field and "######.#" stays the only one.
static_assert(kB.prefix == "5. B  =   " && kB.suffix == " kHz   (2.order loop BW)");
constexpr NumericTemplate kWhole = readTemplate("#### .x");
// The space ends the field after four "#", so the later point belongs to the suffix and hasPoint
// stays false.
static_assert(!kWhole.hasPoint && kWhole.decimals == 0 && kWhole.suffix == " .x");
// A field may start at its point.
constexpr NumericTemplate kFraction = readTemplate("a.##b");
// Here the point is followed by "#", so it opens the field and the prefix ends at "a". The width
// has no integer positions to count.
static_assert(kFraction.prefix == "a" && kFraction.integerPositions == 0 &&
              kFraction.decimals == 2 && kFraction.suffix == "b");

TEST(ReadTemplate, RefusesTemplatesWithoutOneField) {
  EXPECT_THROW(readTemplate("no field"), RuntimeError);
  // A second run of "#" is an error and is not taken as suffix text.
  EXPECT_THROW(readTemplate("##.# and ##"), RuntimeError);
  try {
    readTemplate("");
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), static_cast<int>(ErrorNumber::IllegalFunctionCall));
  }
}

using Item = std::variant<float, double, std::int32_t>;

// One row: a template, a value and the complete expected output, padding included. The literal's
// type selects the alternative of Item, so the f suffix matters: 0.005f must give "0.00" in
// "###.##n", but 0.005 must give "0.01".
struct FormatCase {
  const char* templateText;
  Item value;
  const char* expected;
};

// The template, and the value by its type and in its shortest form.
void PrintTo(const FormatCase& c, std::ostream* os) {
  // 32 characters hold the shortest form of every alternative: a double needs at most 24, an
  // int32_t at most 11. That is why the error code of to_chars is not looked at.
  char shortest[32];
  // to_chars writes no terminating zero, so the returned end pointer is kept and the text is
  // printed by its length.
  const char* end = std::visit(
      [&](auto v) { return std::to_chars(shortest, shortest + sizeof shortest, v).ptr; }, c.value);
  // Indexed by the variant's index, so the names must stay in the order of Item's alternatives:
  // float, double, int32_t.
  constexpr const char* kTypeNames[] = {"single", "double", "integer"};
  *os << '"' << c.templateText << "\" with " << kTypeNames[c.value.index()] << ' '
      << std::string_view(shortest, static_cast<std::size_t>(end - shortest));
}

// The generic lambda is compiled once for each alternative, so a float reaches the call as a float
// and is not widened to double first. Widening would lose the difference between the single and
// double rows.
std::string format(const FormatCase& c) {
  return std::visit([&](auto v) { return formatTemplate(c.templateText, v); }, c.value);
}

// The fixture has no state of its own and only carries the row. Every INSTANTIATE_TEST_SUITE_P
// that names it runs the same test body on its own rows.
class FormatTemplate : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTemplate, WritesTheExpectedText) {
  EXPECT_EQ(format(GetParam()), GetParam().expected);
}

// Values whose exact binary expansion lies on the other side of a tie than
// its shortest decimal text, or that round up into a new digit.
INSTANTIATE_TEST_SUITE_P(
    Rounding, FormatTemplate,
    ::testing::Values(
        FormatCase{"###.##n", 2.89f, "  2.89n"}, FormatCase{"###.##n", -2.89f, " -2.89n"},
        FormatCase{"###.##n", -0.5f, " -0.50n"}, FormatCase{"###.##n", 0.004f, "  0.00n"},
        // The sign stays on a value rounded to zero.
        FormatCase{"###.##n", -0.004f, " -0.00n"},
        // The single 0.005 is 0.00499999989...
        FormatCase{"###.##n", 0.005f, "  0.00n"},
        // The double 0.005 is 0.005000000000000000104...
        FormatCase{"###.##n", 0.005, "  0.01n"},
        // No digit before the rounding place: zero even if the digit is 9.
        FormatCase{"###.##n", 0.0009f, "  0.00n"}, FormatCase{"###.##n", 999.996f, "%1000.00n"},
        FormatCase{"###.##n", 12345.6f, "%12345.60n"}, FormatCase{"###.##n", 1e10f, "% 10.00E+09n"},
        FormatCase{"###.##n", -1e10f, "%-10.00E+09n"},
        FormatCase{"7. Att =      #### dB", 0.5f, "7. Att =         1 dB"},
        FormatCase{"7. Att =      #### dB", 2.5f, "7. Att =         3 dB"},
        FormatCase{"7. Att =      #### dB", -0.4f, "7. Att =        -0 dB"},
        FormatCase{"7. Att =      #### dB", -1234.0f, "7. Att =      %-1234 dB"},
        FormatCase{"2. fr =   ######.# kHz", 0.25, "2. fr =        0.3 kHz"},
        // The 16-digit string of the double 0.15 is 15.
        FormatCase{"2. fr =   ######.# kHz", 0.15, "2. fr =        0.2 kHz"},
        // 12.45 is 12.4499999999999992..., 16 digits make it 12.45.
        FormatCase{"2. fr =   ######.# kHz", 12.45, "2. fr =       12.5 kHz"},
        FormatCase{"2. fr =   ######.# kHz", 1e11, "2. fr =   % 10000.0D+07 kHz"},
        FormatCase{"1. fv =######.#### MHz ", -0.00004, "1. fv =    -0.0000 MHz "},
        FormatCase{"1. fv =######.#### MHz ", 500.00125, "1. fv =   500.0013 MHz "},
        FormatCase{"z  =####.### ", 0.0005f, "z  =   0.001 "},
        // Negative settling time: two spaces, sign, 0.
        FormatCase{"-> Ts =####.### ms", -0.234f, "-> Ts =  -0.234 ms"},
        FormatCase{"fc =######## Hz", 123456789.0f, "fc =%123456792 Hz"},
        FormatCase{"fc =######## Hz", 331.626f, "fc =     332 Hz"},
        FormatCase{"N = ########", 40000, "N =    40000"},
        FormatCase{"N = ########", -5, "N =       -5"},
        FormatCase{"N = ########", 0, "N =        0"},
        FormatCase{"N = ########", 99999999, "N = 99999999"},
        FormatCase{"N = ########", 2147483647, "N = %2147483647"},
        FormatCase{"N = ########", std::numeric_limits<std::int32_t>::min(), "N = %-2147483648"}));

// Without room for it there is no 0 before the point.
INSTANTIATE_TEST_SUITE_P(
    LeadingZero, FormatTemplate,
    ::testing::Values(FormatCase{"#.##", 0.5f, "0.50"}, FormatCase{"#.##", -0.5f, "-.50"},
                      FormatCase{".##", 0.5f, ".50"}, FormatCase{"####", 0.0f, "   0"},
                      // A negative zero shows as zero.
                      FormatCase{"###.##n", -0.0f, "  0.00n"}, FormatCase{"####", -0.0, "   0"}));

// These rows also fix where the exponential form starts. 123456 has four digits more than "##.#"
// has integer positions and stays fixed; 1234567 has five more and becomes "% 1.2E+06". One
// integer position goes to the sign, so "###.##" leaves a four-digit mantissa: 99996000 is
// 99.996E+06, which rounds to 100.00 and is written 10.00E+07. 1e300 is 10000.0000 times ten to
// the 296, shown as "D+%6". The smallest integer is written as a subtraction because 2147483648
// does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    ExponentialForm, FormatTemplate,
    ::testing::Values(
        // Rounding the mantissa to four digits carries into a new digit.
        FormatCase{"###.##n", 99996000.0f, "% 10.00E+07n"},
        FormatCase{"###.##n", 3.4028235e38f, "% 34.03E+37n"},
        // An exponent of 100 or more shows "%" for its first digit.
        FormatCase{"1. fv =######.#### MHz ", 1e300, "1. fv =% 10000.0000D+%6 MHz "},
        FormatCase{"1. fv =######.#### MHz ", -std::numeric_limits<double>::max(),
                   "1. fv =%-17976.9313D+%4 MHz "},
        // Integers use E; without decimals there is no point.
        FormatCase{"###", 2147483647, "% 21E+08"}, FormatCase{"###", -2147483647 - 1, "%-21E+08"},
        FormatCase{"##.#", 123456, "%123456.0"}, FormatCase{"##.#", 1234567, "% 1.2E+06"},
        // One integer position: a mantissa of one digit all the same.
        FormatCase{"#", 123456, "% 1E+05"}));

// Every template of the program with a typical value: the fitting output is
// exactly as long as the template.
INSTANTIATE_TEST_SUITE_P(
    ProgramTemplates, FormatTemplate,
    ::testing::Values(
        FormatCase{"1. fv =######.#### MHz   (VCO)", 500.0, "1. fv =   500.0000 MHz   (VCO)"},
        FormatCase{"2. fr =   ######.# kHz   (ref.)", 12.5, "2. fr =       12.5 kHz   (ref.)"},
        FormatCase{"3. Kv =   ######.# MHz/V", 11.8f, "3. Kv =       11.8 MHz/V"},
        FormatCase{"4. Ip =   ######.# mA    (current output)", 3.0f,
                   "4. Ip =        3.0 mA    (current output)"},
        FormatCase{"5. B  =   ######.# kHz   (2.order loop BW)", 1.0f,
                   "5. B  =        1.0 kHz   (2.order loop BW)"},
        FormatCase{"6. ph =      ###.# deg   (phase margin)", 45.0f,
                   "6. ph =       45.0 deg   (phase margin)"},
        FormatCase{"7. Att =      #### dB    (fr att. by R3C3)", 20.0f,
                   "7. Att =        20 dB    (fr att. by R3C3)"},
        FormatCase{"8. fh = ####### kHz   ", 100.0f, "8. fh =     100 kHz   "},
        FormatCase{"9. fe = ####### kHz   ", 1.0f, "9. fe =       1 kHz   "},
        FormatCase{"N = ########", 40000, "N =    40000"},
        // The single 0.25 is exact: half away from zero.
        FormatCase{"4. Ip =   ######.# mA ", 0.25f, "4. Ip =        0.3 mA "},
        // The single 1.05 is 1.04999995...
        FormatCase{"5. B  =   ######.# kHz", 1.05f, "5. B  =        1.0 kHz"},
        FormatCase{"6. ph =      ###.# ", 89.0f, "6. ph =       89.0 "},
        FormatCase{"7. Att =      #### dB", -3.0f, "7. Att =        -3 dB"},
        FormatCase{"1. fv =######.#### MHz ", 500.0125, "1. fv =   500.0125 MHz "},
        FormatCase{"2. fr =   ######.# kHz", 12.5, "2. fr =       12.5 kHz"},
        FormatCase{"#####.##n", 28.9f, "   28.90n"},
        // C2 at B = 0.01: two characters longer than the template.
        FormatCase{"#####.##n", 473153.03f, "%473153.03n"},
        FormatCase{"####.##k", 495.33f, " 495.33k"}, FormatCase{"###.##n", 2.89f, "  2.89n"},
        FormatCase{"z  =####.### ", 0.775f, "z  =   0.775 "},
        FormatCase{"fc =######## Hz", 332.0f, "fc =     332 Hz"},
        FormatCase{"fn =######## Hz", 206.0f, "fn =     206 Hz"},
        FormatCase{"-> Ts =####.### ms", 5.044f, "-> Ts =   5.044 ms"}));

// The expected split of one template. The prefix is given by its length, which is also the index
// where the field begins.
struct ShapeCase {
  const char* templateText;
  std::size_t prefixLength;
  int integerPositions;
  int decimals;  // -1: no point
  // Written out in each row and not computed from the other columns, so fieldWidth() is held
  // against an independent number: "######.####" is 6 + 1 + 4 = 11, while "####" without a point
  // is 4.
  int fieldWidth;
  const char* suffix;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside
// ShapeCase. It makes a failing row show its template.
void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << '"' << c.templateText << '"';
}

class TemplateShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(TemplateShape, SplitsIntoPrefixFieldAndSuffix) {
  const ShapeCase& c = GetParam();
  const NumericTemplate t = readTemplate(c.templateText);
  EXPECT_EQ(t.prefix.size(), c.prefixLength);
  EXPECT_EQ(t.integerPositions, c.integerPositions);
  // A row's -1 stands for two expectations: hasPoint is false, and decimals is 0, not -1.
  EXPECT_EQ(t.hasPoint, c.decimals >= 0);
  EXPECT_EQ(t.decimals, c.decimals >= 0 ? c.decimals : 0);
  EXPECT_EQ(t.fieldWidth(), c.fieldWidth);
  EXPECT_EQ(t.suffix, c.suffix);
}

// Several of these texts hold points outside the field. In the "7. Att" template both "7." and
// "att." are followed by a space, so the prefix runs to 14 characters and the suffix keeps its
// point.
INSTANTIATE_TEST_SUITE_P(
    ProgramTemplates, TemplateShape,
    ::testing::Values(ShapeCase{"1. fv =######.#### MHz   (VCO)", 7, 6, 4, 11, " MHz   (VCO)"},
                      ShapeCase{"2. fr =   ######.# kHz   (ref.)", 10, 6, 1, 8, " kHz   (ref.)"},
                      ShapeCase{"3. Kv =   ######.# MHz/V", 10, 6, 1, 8, " MHz/V"},
                      ShapeCase{"4. Ip =   ######.# mA    (current output)", 10, 6, 1, 8,
                                " mA    (current output)"},
                      ShapeCase{"5. B  =   ######.# kHz   (2.order loop BW)", 10, 6, 1, 8,
                                " kHz   (2.order loop BW)"},
                      ShapeCase{"6. ph =      ###.# deg   (phase margin)", 13, 3, 1, 5,
                                " deg   (phase margin)"},
                      ShapeCase{"7. Att =      #### dB    (fr att. by R3C3)", 14, 4, -1, 4,
                                " dB    (fr att. by R3C3)"},
                      ShapeCase{"8. fh = ####### kHz   ", 8, 7, -1, 7, " kHz   "},
                      ShapeCase{"9. fe = ####### kHz   ", 8, 7, -1, 7, " kHz   "},
                      ShapeCase{"N = ########", 4, 8, -1, 8, ""},
                      ShapeCase{"4. Ip =   ######.# mA ", 10, 6, 1, 8, " mA "},
                      ShapeCase{"5. B  =   ######.# kHz", 10, 6, 1, 8, " kHz"},
                      ShapeCase{"6. ph =      ###.# ", 13, 3, 1, 5, " "},
                      ShapeCase{"7. Att =      #### dB", 14, 4, -1, 4, " dB"},
                      ShapeCase{"1. fv =######.#### MHz ", 7, 6, 4, 11, " MHz "},
                      ShapeCase{"2. fr =   ######.# kHz", 10, 6, 1, 8, " kHz"},
                      ShapeCase{"#####.##n", 0, 5, 2, 8, "n"},
                      ShapeCase{"####.##k", 0, 4, 2, 7, "k"}, ShapeCase{"###.##n", 0, 3, 2, 6, "n"},
                      ShapeCase{"z  =####.### ", 4, 4, 3, 8, " "},
                      ShapeCase{"fc =######## Hz", 4, 8, -1, 8, " Hz"},
                      ShapeCase{"fn =######## Hz", 4, 8, -1, 8, " Hz"},
                      ShapeCase{"-> Ts =####.### ms", 7, 4, 3, 8, " ms"}));

// Compares lengths only: a number that fits is padded to the full field, so text printed after it
// stays in its column.
TEST(FormatTemplate, FittingNumbersKeepTheTemplateLength) {
  for (const char* t : {"1. fv =######.#### MHz   (VCO)", "6. ph =      ###.# ", "N = ########",
                        "-> Ts =####.### ms"}) {
    // Each value has to fit the narrowest field here, "###.#". The tightest is -9.99, which rounds
    // to -10.0 and fills all five characters with its sign. A wider value would gain a "%" and
    // break the equality.
    for (double v : {0.0, -0.5, 1.0, -9.99, 12.345}) {
      EXPECT_EQ(formatTemplate(t, v).size(), std::string_view(t).size()) << t << " " << v;
      // The same values as singles, so both floating types are held to the same length.
      EXPECT_EQ(formatTemplate(t, static_cast<float>(v)).size(), std::string_view(t).size());
    }
  }
}

// Infinity goes in as a single and NaN as a double, since std::nan returns a double; each must
// raise the error and give no text.
TEST(FormatTemplate, RefusesValuesThatAreNotFinite) {
  EXPECT_THROW(formatTemplate("###.##n", std::numeric_limits<float>::infinity()), RuntimeError);
  EXPECT_THROW(formatTemplate("###.##n", std::nan("")), RuntimeError);
}

}  // namespace
}  // namespace norvek
