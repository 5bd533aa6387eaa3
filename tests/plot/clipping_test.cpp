#include "plot/clipping.h"

#include <gtest/gtest.h>

#include <cmath>

namespace norvek {
namespace {

// Both axes from 0 to 10, so fractions are the values divided by ten.
const Axis kLinear = makeLinearAxis(0, 10, "", "");
const Axis kLog = makeLogAxis(1, 100, "");

void expectRun(const Polyline& run, const std::vector<DataPoint>& expected) {
  ASSERT_EQ(run.size(), expected.size());
  for (std::size_t i = 0; i < run.size(); ++i) {
    EXPECT_NEAR(run[i].x, expected[i].x, 1e-12) << i;
    EXPECT_NEAR(run[i].y, expected[i].y, 1e-12) << i;
  }
}

TEST(ClipSeries, AnInsideSeriesIsOneRunOfItsPoints) {
  const auto runs = clipSeries({{0, 0}, {5, 2}, {10, 10}}, kLinear, kLinear);
  ASSERT_EQ(runs.size(), 1u);
  expectRun(runs[0], {{0, 0}, {0.5, 0.2}, {1, 1}});
}

TEST(ClipSeries, LeavingAndReenteringTheRangeSplitsTheRunAtTheBorder) {
  // Up through the top at x = 3, above the range, back down at x = 7.
  const auto runs = clipSeries({{1, 5}, {4, 15}, {6, 15}, {9, 5}}, kLinear, kLinear);
  ASSERT_EQ(runs.size(), 2u);
  expectRun(runs[0], {{0.1, 0.5}, {0.25, 1}});
  expectRun(runs[1], {{0.75, 1}, {0.9, 0.5}});
}

TEST(ClipSeries, ASegmentCrossingTheWholePanelIsCutAtBothEnds) {
  const auto runs = clipSeries({{-10, 5}, {20, 5}}, kLinear, kLinear);
  ASSERT_EQ(runs.size(), 1u);
  expectRun(runs[0], {{0, 0.5}, {1, 0.5}});
  EXPECT_TRUE(clipSeries({{-10, 20}, {20, 20}}, kLinear, kLinear).empty());
  // A diagonal that passes beside a corner.
  EXPECT_TRUE(clipSeries({{-1, 9.5}, {1, 11.5}}, kLinear, kLinear).empty());
}

TEST(ClipSeries, AbsentSamplesBreakTheLine) {
  const auto runs =
      clipSeries({{1, 1}, {2, 2}, {3, NAN}, {4, 4}, {5, 5}, {NAN, 6}, {7, 7}}, kLinear, kLinear);
  // The lone sample at 7 has no neighbour to join and is not drawn.
  ASSERT_EQ(runs.size(), 2u);
  expectRun(runs[0], {{0.1, 0.1}, {0.2, 0.2}});
  expectRun(runs[1], {{0.4, 0.4}, {0.5, 0.5}});
}

TEST(ClipSeries, OnALogAxisZeroDropsVerticallyToTheBottom) {
  // y = 10 is halfway up; 0 has no logarithm and lies below any range.
  const auto runs = clipSeries({{2, 10}, {4, 0}, {6, 10}}, kLinear, kLog);
  ASSERT_EQ(runs.size(), 2u);
  expectRun(runs[0], {{0.2, 0.5}, {0.2, 0}});
  expectRun(runs[1], {{0.6, 0}, {0.6, 0.5}});
  // Negative x has no place on a log x axis at all.
  EXPECT_TRUE(clipSeries({{-1, 5}, {-2, 6}}, kLog, kLinear).empty());
}

TEST(ClipSeries, ALogAxisKeepsSegmentsStraightInItsOwnScale) {
  // From (1, 1) to (100, 100) on log-log is the diagonal; it leaves the top
  // of a panel up to y = 10 at x = 10, the middle of the x axis.
  const Axis low = makeLogAxis(1, 10, "");
  const auto runs = clipSeries({{1, 1}, {100, 100}}, kLog, low);
  ASSERT_EQ(runs.size(), 1u);
  expectRun(runs[0], {{0, 0}, {0.5, 1}});
}

// Every point of an outline lies in the unit square.
void expectInside(const Polyline& outline) {
  for (const DataPoint& p : outline) {
    EXPECT_GE(p.x, 0);
    EXPECT_LE(p.x, 1);
    EXPECT_GE(p.y, 0);
    EXPECT_LE(p.y, 1);
  }
}

TEST(ClipArea, AnInsideAreaIsItsUpperEdgeThenItsLowerEdgeBack) {
  const Area a{Ink::primary, std::nullopt, {0, 5, 10}, {1, 2, 3}, {4, 5, 6}};
  const auto outlines = clipArea(a, kLinear, kLinear);
  ASSERT_EQ(outlines.size(), 1u);
  expectRun(outlines[0], {{0, 0.4}, {0.5, 0.5}, {1, 0.6}, {1, 0.3}, {0.5, 0.2}, {0, 0.1}});
}

// An edge beyond the range is cut onto the border where it crosses it; an
// absent sample splits the area; a low edge off a log scale (≤ 0) runs
// along the bottom.
TEST(ClipArea, EdgesAreCutToTheSquareAndGapsSplitIt) {
  const Area over{Ink::primary, std::nullopt, {0, 10}, {2, 2}, {5, 15}};
  const auto cut = clipArea(over, kLinear, kLinear);
  ASSERT_EQ(cut.size(), 1u);
  expectInside(cut[0]);
  bool corner = false;  // where the high edge leaves through the top
  for (const DataPoint& p : cut[0]) corner |= std::abs(p.x - 0.5) < 1e-12 && p.y == 1;
  EXPECT_TRUE(corner);

  const double nan = std::nan("");
  const Area gap{Ink::primary, std::nullopt, {0, 2, 4, 6, 8}, {1, 1, nan, 1, 1}, {3, 3, 3, 3, 3}};
  EXPECT_EQ(clipArea(gap, kLinear, kLinear).size(), 2u);

  const Area toZero{Ink::primary, std::nullopt, {1, 10, 100}, {0, 0, 0}, {10, 10, 10}};
  const auto low = clipArea(toZero, kLog, kLog);
  ASSERT_EQ(low.size(), 1u);
  expectInside(low[0]);
  for (const DataPoint& p : low[0]) EXPECT_TRUE(p.y == 0 || p.y == 0.5) << p.y;

  const Area outside{Ink::primary, std::nullopt, {0, 10}, {12, 12}, {14, 14}};
  EXPECT_TRUE(clipArea(outside, kLinear, kLinear).empty());
}

}  // namespace
}  // namespace norvek
