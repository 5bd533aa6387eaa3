/*
 * Checks where ticks fall on logarithmic and linear axes, and how a range is widened to whole
 * steps. Tick lists are reduced to plain numbers by two small helpers and compared with literal
 * expected values within a relative tolerance. The fixed-interval cases go one step further and
 * feed the grid they get back into ticksEvery, so the grid and the ticks drawn from it must agree.
 * The tests share no state and can run in any order.
 */
#include "plot/ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <span>

namespace norvek {
namespace {

std::vector<double> values(const std::vector<TickValue>& ticks) {
  std::vector<double> out;
  for (const TickValue& t : ticks) out.push_back(t.value);
  return out;
}

std::vector<double> labelled(const std::vector<TickValue>& ticks) {
  std::vector<double> out;
  for (const TickValue& t : ticks) {
    if (t.labelled) out.push_back(t.value);
  }
  return out;
}

// The size check returns from this helper alone, so it guards the indexing below while the calling
// test carries on. The tolerance scales with the expected value; for an expected 0 just 1e-300 is
// left, so a rounding residue such as 1e-17 fails.
void expectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i], expected[i], std::abs(expected[i]) * 1e-12 + 1e-300) << i;
  }
}

TEST(LogTicks, OneTwoFiveInEachDecadeWithTheDecadesMajor) {
  const std::vector<TickValue> ticks = logTicks(100, 10e3);
  expectNear(values(ticks), {100, 200, 500, 1e3, 2e3, 5e3, 1e4});
  for (const TickValue& t : ticks) {
    // The 1e-12 keeps a logarithm that lands just under a whole number from being floored a decade
    // too low, which would give 1000 a mantissa of 10 instead of 1.
    const double mantissa = t.value / std::pow(10.0, std::floor(std::log10(t.value) + 1e-12));
    EXPECT_EQ(t.major, std::abs(mantissa - 1) < 1e-9) << t.value;
    EXPECT_TRUE(t.labelled);
  }
}

TEST(LogTicks, RangesOffTheDecades) {
  struct Case {
    double min, max;
    std::vector<double> ticks;
  };
  // The ends need not be ticks: from 0.0031 to 0.047 the neighbours 0.002 and 0.05 fall outside,
  // which leaves 0.005, 0.01 and 0.02.
  for (const Case& c :
       {Case{30, 300e3, {50, 100, 200, 500, 1e3, 2e3, 5e3, 1e4, 2e4, 5e4, 1e5, 2e5}},
        Case{0.0031, 0.047, {0.005, 0.01, 0.02}},
        // Decade powers computed with rounding still count as inside.
        Case{1e-3, 1e-1, {1e-3, 2e-3, 5e-3, 1e-2, 2e-2, 5e-2, 1e-1}}, Case{4.5, 11, {5, 10}}}) {
    expectNear(values(logTicks(c.min, c.max)), c.ticks);
  }
}

TEST(LogTicks, ManyDecadesNumberOnlyTheDecades) {
  const std::vector<TickValue> ticks = logTicks(1, 1e9);
  EXPECT_EQ(ticks.size(), 28u);  // 1, 2, 5 in nine decades, and 1e9
  expectNear(labelled(ticks), {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9});
  // Five decades are still numbered in full.
  EXPECT_EQ(labelled(logTicks(100, 10e6)).size(), 16u);
}

TEST(LogTicks, ARangeNarrowerThanAStepFallsBackToLinearSteps) {
  // No 1, 2 or 5 value lies between 3 and 4.5, so the expected ticks step evenly by 0.5.
  expectNear(values(logTicks(3, 4.5)), {3, 3.5, 4, 4.5});
  expectNear(values(logTicks(1.001e6, 1.002e6)),
             {1.001e6, 1.0012e6, 1.0014e6, 1.0016e6, 1.0018e6, 1.002e6});
}

TEST(LinearTicks, NiceStepsOverTheRange) {
  struct Case {
    double min, max;
    std::vector<double> ticks;
  };
  for (const Case& c : {Case{0, 1.15e-3, {0, 2e-4, 4e-4, 6e-4, 8e-4, 1e-3}},
                        Case{-273, -135, {-260, -240, -220, -200, -180, -160, -140}},
                        Case{-200, 100, {-200, -150, -100, -50, 0, 50, 100}},
                        // Zero is exactly zero, not a rounding residue of the step.
                        Case{-0.3, 0.3, {-0.3, -0.2, -0.1, 0, 0.1, 0.2, 0.3}},
                        // An empty range is widened around its value.
                        Case{5, 5, {4.6, 4.8, 5, 5.2, 5.4}}, Case{0, 0, {-1, -0.5, 0, 0.5, 1}}}) {
    const std::vector<TickValue> ticks = linearTicks(c.min, c.max);
    expectNear(values(ticks), c.ticks);
    for (const TickValue& t : ticks) {
      // Negative zero compares equal to zero and passes expectNear, so its sign bit needs a check
      // of its own.
      if (std::abs(t.value) < 1e-12) {
        EXPECT_FALSE(std::signbit(t.value));
      }
    }
  }
}

TEST(LinearTicks, NiceRangeWidensToWholeSteps) {
  const Range r = niceRange(-182.4, -131.7);
  EXPECT_DOUBLE_EQ(r.min, -190);
  EXPECT_DOUBLE_EQ(r.max, -130);
  const Range exact = niceRange(-200, 100);
  EXPECT_DOUBLE_EQ(exact.min, -200);
  EXPECT_DOUBLE_EQ(exact.max, 100);
  // For a NaN end just a usable range is required, finite and not empty; its values are left open.
  const Range bad = niceRange(std::nan(""), 3);
  EXPECT_TRUE(std::isfinite(bad.min) && std::isfinite(bad.max) && bad.max > bad.min);
}

// Exactly the asked number of steps, of the first step that can cover the
// range, with the spare steps split between both ends.
TEST(GridOfIntervals, TheFirstStepThatCoversTheRangeInThatMany) {
  constexpr double kDecibels[] = {1, 2, 2.5, 5, 10, 20, 25, 50, 100};
  constexpr double kDegrees[] = {10, 15, 20, 30, 45, 60, 90};
  struct Case {
    const char* name;
    Range range;
    int intervals;
    std::span<const double> steps;
    std::optional<StepGrid> grid;
  };
  // For -48 to 70 in 5 intervals, steps of 20 would need seven, from -60 to 80, while 25 needs
  // exactly five, from -50 to 75. For -258 to -145, 45 covers the range in three, -270 to -135,
  // and the spare fourth moves the top to -90.
  const Case cases[] = {
      {"fits exactly", {-148, 83}, 5, kDecibels, StepGrid{-150, 100, 50}},
      {"25 is the first that fits", {-48, 70}, 5, kDecibels, StepGrid{-50, 75, 25}},
      {"one spare, on top", {-258, -145}, 4, kDegrees, StepGrid{-270, -90, 45}},
      {"two spare, one each end", {0, 18}, 4, kDegrees, StepGrid{-10, 30, 10}},
      {"an empty range", {7, 7}, 2, kDecibels, StepGrid{6, 8, 1}},
      {"ends on multiples count once", {-200, 100}, 3, kDecibels, StepGrid{-200, 100, 100}},
      {"no step is large enough", {0, 1000}, 5, kDecibels, std::nullopt},
      {"not finite", {NAN, 3}, 5, kDecibels, std::nullopt},
      {"reversed", {3, -3}, 5, kDecibels, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<StepGrid> grid = gridOfIntervals(c.range, c.intervals, c.steps);
    EXPECT_EQ(grid, c.grid);
    // Cases that expect no grid stop here. Otherwise both ends must come back as ticks, one more
    // than the intervals: -50 to 75 by 25 gives six.
    if (grid && c.grid) {
      EXPECT_EQ(values(ticksEvery(grid->min, grid->max, grid->step)).size(),
                std::size_t(c.intervals) + 1);
    }
  }
}

}  // namespace
}  // namespace norvek
