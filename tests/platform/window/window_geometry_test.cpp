#include "platform/window/window_geometry.h"

#include <gtest/gtest.h>

#include <ostream>

namespace norvek {

void PrintTo(const PixelRect& r, std::ostream* out) {
  *out << r.width << "x" << r.height << " at (" << r.x << ", " << r.y << ")";
}

namespace {

TEST(LetterboxTest, WholeScalesCentredWithBars) {
  struct Case {
    int width, height;
    PixelRect expected;
  };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}},       {1280, 960, {0, 0, 1280, 960}},
      {1279, 960, {319, 240, 640, 480}},   // one pixel short of 2×
      {1920, 1080, {320, 60, 1280, 960}},  // bars on all sides
      {2000, 960, {360, 0, 1280, 960}},    // bars left and right only
      {1920, 1440, {0, 0, 1920, 1440}},    // 3×
      {600, 400, {0, 0, 640, 480}},        // too small: the top-left part
  };
  for (const Case& c : cases) {
    EXPECT_EQ(letterboxRect(c.width, c.height), c.expected) << c.width << "x" << c.height;
  }
}

TEST(InitialScaleTest, TwiceWhereTheDesktopHasRoom) {
  EXPECT_EQ(initialScale(1600, 1200), 2);
  EXPECT_EQ(initialScale(1920, 1040), 2);  // a 1080-line screen less its panel
  EXPECT_EQ(initialScale(1280, 1024), 1);  // no room for the frame beside 1280
  EXPECT_EQ(initialScale(1366, 768), 1);
  EXPECT_EQ(initialScale(800, 600), 1);
}

}  // namespace
}  // namespace norvek
