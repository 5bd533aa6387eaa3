#include "analysis/outcome/figure_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>

namespace norvek::analysis {
namespace {

// Every double reads as a number: a value too wide for the fixed form takes
// the scientific one rather than a buffer's unwritten bytes, and a value
// that fits keeps the digits the tables have always shown.
TEST(FigureTextTest, EveryDoubleReadsAsANumber) {
  const struct {
    double value;
    Unit unit;
    std::string_view text;
  } cases[] = {
      {81.5889e-12, kFarads, "81.5889 pF"},
      {37.0999, kDegrees, "37.0999°"},
      {1e30, kRatio, "1000000000000000019884624838656"},
      {1e80, kFarads, "1.00000e+71 GF"},
      {1e308, kRatio, "1.00000e+308"},
      {-1e300, kHertz, "-1.00000e+291 GHz"},
      {-1e300, kRatio, "-1.00000e+300"},
      {std::numeric_limits<double>::max(), kRatio, "1.79769e+308"},
      {std::numeric_limits<double>::denorm_min(), kRatio, "0.00000"},
      {std::numeric_limits<double>::denorm_min(), kSeconds, "0.00000 fs"},
      {-std::numeric_limits<double>::denorm_min(), kFarads, "0.00000 fF"},
  };
  for (const auto& c : cases) {
    const std::string text = valueText(c.value, c.unit);
    EXPECT_EQ(text, c.text) << c.value;
    EXPECT_EQ(text.find('\0'), std::string::npos) << c.value;
  }
}

}  // namespace
}  // namespace norvek::analysis
