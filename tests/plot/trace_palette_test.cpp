#include "plot/trace_palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace norvek {
namespace {

// Printed in grey, two traces must still read as two: their grey levels
// differ by at least this much (about 13 of 255 levels), and none is so
// light that it fades into the white page.
constexpr double kLeastGreyStep = 0.05;
constexpr double kLightestGrey = 0.7;

TEST(TracePalette, EveryPairDiffersInGreyAndInDash) {
  for (std::size_t i = 0; i < kTracePalette.size(); ++i) {
    const double grey = greyLevel(kTracePalette[i].colour);
    EXPECT_LE(grey, kLightestGrey) << "entry " << i;
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_GE(std::abs(grey - greyLevel(kTracePalette[j].colour)), kLeastGreyStep)
          << "entries " << j << " and " << i;
      EXPECT_NE(kTracePalette[i].dash, kTracePalette[j].dash) << "entries " << j << " and " << i;
    }
  }
}

TEST(TracePalette, ColoursAsHexAndTracesPastTheEndStartAgain) {
  EXPECT_EQ(hexColour({0x1f, 0x4e, 0x9c}), "#1f4e9c");
  EXPECT_EQ(hexColour({0, 0xff, 0x0a}), "#00ff0a");
  EXPECT_DOUBLE_EQ(greyLevel({255, 255, 255}), 1);
  EXPECT_EQ(&traceStyle(kTracePalette.size() + 1), &traceStyle(1));
}

}  // namespace
}  // namespace norvek
