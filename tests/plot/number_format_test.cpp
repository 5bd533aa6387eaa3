#include "plot/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace norvek {
namespace {

TEST(NumberFormat, SiPrefixesRoundBeforeChoosingThePrefix) {
  struct Case {
    double value;
    const char* unit;
    const char* text;
  };
  for (const Case c : {Case{4341.71, "Hz", "4.34 kHz"},
                       {574.97e-6, "s", "575 µs"},
                       {999.7, "Hz", "1 kHz"},  // rounds up into the next prefix
                       {200e3, "Hz", "200 kHz"},
                       {25e6, "Hz", "25 MHz"},
                       {2.5, "", "2.5"},
                       {1000, "", "1k"},
                       {-0.0315, "V", "-31.5 mV"},
                       {0, "s", "0 s"},
                       {3e-15, "F", "0.003 pF"},  // below p stays at p
                       {1.5e12, "Hz", "1500 GHz"}}) {
    EXPECT_EQ(formatSi(c.value, c.unit), c.text) << c.value;
  }
}

// Far beyond the prefixes a value keeps its significant digits in the
// scientific form; rounding neither overflows nor loses a denormal.
TEST(NumberFormat, SiTextsOfExtremeValues) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1e80, "1e+80 F"},
      {1e308, "1e+308 F"},
      {-1e300, "-1e+300 F"},
      {-std::numeric_limits<double>::max(), "-1.8e+308 F"},
      {std::numeric_limits<double>::denorm_min(), "4.94e-324 F"},
      {1.5e12, "1500 GF"},
      {2.5e-19, "2.5e-19 F"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatSi(c.value, "F"), c.text) << c.value;
}

TEST(NumberFormat, FixedAndCoordinateTexts) {
  EXPECT_EQ(formatFixed(-0.0001, 2), "0");
  EXPECT_EQ(formatFixed(-180, 1), "-180.0");
  EXPECT_EQ(formatFixed(std::nan(""), 2), "nan");
  EXPECT_EQ(formatCoordinate(12.5), "12.5");
  EXPECT_EQ(formatCoordinate(300), "300");
  EXPECT_EQ(formatCoordinate(-0.254), "-0.25");
  EXPECT_EQ(formatCoordinate(0.004), "0");
  EXPECT_EQ(formatCoordinate(-0.004), "0");
  EXPECT_EQ(formatCoordinate(-1.5), "-1.5");
  EXPECT_EQ(formatCoordinate(7.05), "7.05");
  EXPECT_EQ(formatCoordinate(640.999), "641");
  EXPECT_EQ(formatCoordinate(1e300).substr(0, 4), "1000");  // still a plain number
}

}  // namespace
}  // namespace norvek
