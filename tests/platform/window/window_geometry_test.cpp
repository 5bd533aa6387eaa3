#include "platform/window/window_geometry.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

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

// Only a scale asked for by name is said to be cut; the automatic one just
// falls back to what fits.
TEST(OpeningScaleTest, AskedOrAutomaticButNeverLargerThanTheDesktop) {
  struct Case {
    int requested;
    std::optional<PixelSize> usable;
    int expected;
    bool cut = false;
  };
  const Case cases[] = {
      {0, PixelSize{1600, 1200}, 2},        // automatic: 2 where there is room
      {0, PixelSize{1920, 1040}, 2},        // a 1080-line screen less its panel
      {0, PixelSize{1280, 1024}, 1},        // no room for the frame beside 1280
      {0, PixelSize{1366, 768}, 1},         // a laptop
      {0, PixelSize{3840, 2160}, 2},        // automatic stays at 2 on a big desktop
      {0, PixelSize{600, 400}, 1},          // smaller than the page: still 1
      {0, std::nullopt, 1},                 // desktop unknown
      {3, PixelSize{3840, 2160}, 3},        // asked for, and it fits
      {8, PixelSize{3840, 2160}, 4, true},  // 8 does not fit: the largest that does
      {3, PixelSize{1920, 1040}, 2, true},  // 3 does not fit a 1080-line screen
      {2, PixelSize{1280, 1024}, 1, true},  // nor 2 beside 1280
      {2, PixelSize{1288, 1000}, 2},        // 2 with exactly the frame's room
      {1, PixelSize{600, 400}, 1},          // 1 is never cut
      {1, PixelSize{3840, 2160}, 1},        // 1 asked on a big desktop
      {5, std::nullopt, 5},                 // desktop unknown: as asked
  };
  for (const Case& c : cases) {
    const OpeningScale opening = openingScale(c.requested, c.usable);
    const std::string on =
        c.usable ? std::to_string(c.usable->width) + "x" + std::to_string(c.usable->height)
                 : "an unknown desktop";
    EXPECT_EQ(opening.scale, c.expected) << "asked " << c.requested << " on " << on;
    EXPECT_EQ(opening.cut, c.cut) << "asked " << c.requested << " on " << on;
  }
  EXPECT_EQ(scaleCutWarning(2, 1, {1280, 1024}),
            "norvek: NORVEK_WINDOW_SCALE=2 does not fit the 1280x1024 desktop with the window's "
            "frame; the window opens at scale 1");
}

TEST(WindowScaleTextTest, WholeNumbersFromOneToEightOnly) {
  struct Case {
    std::string_view text;
    std::optional<int> expected;
  };
  const Case cases[] = {
      {"1", 1},           {"8", 8},    {"3", 3},   {"03", 3},                // digits
      {"0", {}},          {"9", {}},   {"-2", {}}, {"+2", {}},               // out of range, signs
      {"2.5", {}},        {"2.0", {}}, {" 2", {}}, {"2 ", {}}, {"two", {}},  // not digits only
      {"", {}},                                                              // nothing
      {"4294967298", {}},  // 2 after wrapping to 32 bits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseWindowScale(c.text), c.expected) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace norvek
