#include "plot/label_placement.h"

#include <gtest/gtest.h>

#include <vector>

namespace norvek {
namespace {

const Box kArea{0, 0, 400, 300};

TEST(LabelPlacer, ALabelTakesTheFirstFreeCandidateOrIsLeftOut) {
  LabelPlacer placer(kArea);
  const LabelPosition above{{100, 50}, Anchor::start};
  const LabelPosition below{{100, 70}, Anchor::start};
  const std::vector<LabelPosition> both{above, below};
  EXPECT_EQ(placer.place(both, "peak 3.16 dB")->at.y, 50);
  // Same place: the next free candidate.
  EXPECT_EQ(placer.place(both, "−3 dB at 7.82 kHz")->at.y, 70);
  // Every candidate taken: left out, and holding nothing.
  EXPECT_FALSE(placer.place(both, "third"));
  // Ending to the left of the first label's start: free.
  const std::vector<LabelPosition> left{{{96, 50}, Anchor::end}};
  EXPECT_EQ(placer.place(left, "fc")->anchor, Anchor::end);
  // Text that runs out of the area is refused like a taken place.
  const std::vector<LabelPosition> edge{{{396, 120}, Anchor::start}, {{396, 120}, Anchor::end}};
  EXPECT_EQ(placer.place(edge, "0 dB")->anchor, Anchor::end);
}

TEST(LabelPlacer, ObstaclesAndBoxesAreKeptClearOf) {
  LabelPlacer placer(kArea);
  placer.avoid({150, 0, 152, 300});  // a vertical line at x 150..152
  const std::vector<LabelPosition> across{{{120, 100}, Anchor::start}, {{148, 100}, Anchor::end}};
  const auto at = placer.place(across, "lock 575 µs");
  ASSERT_TRUE(at);
  EXPECT_EQ(at->at.x, 148);
  EXPECT_LE(textBox(*at, "lock 575 µs").right, 150);
  // A legend's box takes the first free of its corners and then holds it.
  const std::vector<Box> corners{{140, 90, 200, 110}, {10, 10, 60, 40}};
  EXPECT_EQ(placer.takeFirstFree(corners), 1u);
  EXPECT_FALSE(placer.takeFirstFree(std::vector<Box>{{30, 30, 50, 50}}));
}

// The estimate never falls short of the text: wider for capitals and
// symbols than for the narrow letters, measured in whole characters.
TEST(TextBox, GrowsWithTheTextAndSitsOnItsAnchor) {
  const Box digits = textBox({{0, 20}, Anchor::start}, "1000");
  const Box narrow = textBox({{0, 20}, Anchor::start}, "i.l|");
  const Box wide = textBox({{0, 20}, Anchor::start}, "GM−≤");
  EXPECT_GT(digits.right, narrow.right);
  EXPECT_GT(wide.right, digits.right);
  EXPECT_GE(digits.right, 4 * 7.6) << "four digits of DejaVu Sans at 12";
  EXPECT_LT(digits.top, 20 - 8.7) << "the height of a capital";
  EXPECT_GT(digits.bottom, 20);
  const Box middle = textBox({{100, 20}, Anchor::middle}, "1000");
  const Box end = textBox({{100, 20}, Anchor::end}, "1000");
  EXPECT_DOUBLE_EQ(middle.left + middle.right, 200);
  EXPECT_DOUBLE_EQ(end.right, 100);
}

}  // namespace
}  // namespace norvek
