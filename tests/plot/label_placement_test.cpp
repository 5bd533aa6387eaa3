#include "plot/label_placement.h"

#include <gtest/gtest.h>

namespace norvek {
namespace {

TEST(LabelPlacer, ALabelMovesOnlyWhenItsPlaceIsTaken) {
  LabelPlacer placer;
  const LabelPosition above{{100, 50}, Anchor::start};
  const LabelPosition below{{100, 70}, Anchor::start};
  const LabelPosition left{{96, 50}, Anchor::end};
  EXPECT_EQ(placer.place({above, below}, "peak 3.16 dB").at.y, 50);
  // Same place: the next free candidate.
  EXPECT_EQ(placer.place({above, below}, "−3 dB at 7.82 kHz").at.y, 70);
  // Every candidate taken: the first one all the same.
  EXPECT_EQ(placer.place({below, above}, "third").at.y, 70);
  // To the left of the first label's start, ending before it: free.
  const LabelPosition chosen = placer.place({left}, "fc");
  EXPECT_EQ(chosen.anchor, Anchor::end);
  // A short label clear to the right of a long one is left where it is.
  EXPECT_EQ(placer.place({{{200, 50}, Anchor::start}, below}, "x").at.x, 200);
}

}  // namespace
}  // namespace norvek
