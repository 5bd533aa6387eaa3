/*
 * Checks how axes place values, choose and label their ticks, and mend ranges they cannot show.
 * Log and linear axes are built by their factory functions and then read through fraction(), the
 * title and the tick labels. Linear axes come in two forms, one that picks its own step and one
 * that is given it.
 */
#include "plot/axis.h"

#include <gtest/gtest.h>

#include <cmath>

namespace norvek {
namespace {

std::vector<std::string> labels(const Axis& axis) {
  std::vector<std::string> out;
  for (const Tick& t : axis.ticks) out.push_back(t.label);
  return out;
}

TEST(Axis, MapsValuesToFractionsOfItsLength) {
  const Axis log = makeLogAxis(100, 1e6, "f");
  EXPECT_DOUBLE_EQ(log.fraction(100), 0);
  // 1e4 lies two decades above 100 on an axis of four, hence 0.5.
  EXPECT_DOUBLE_EQ(log.fraction(1e4), 0.5);
  EXPECT_DOUBLE_EQ(log.fraction(1e6), 1);
  EXPECT_DOUBLE_EQ(log.fraction(1e7), 1.25);  // beyond the range, not clamped
  // Zero and negative values have no logarithm; they land infinitely far below the axis, while NaN
  // stays NaN.
  EXPECT_EQ(log.fraction(0), -INFINITY);
  EXPECT_EQ(log.fraction(-5), -INFINITY);
  EXPECT_TRUE(std::isnan(log.fraction(NAN)));

  const Axis linear = makeLinearAxis(-200, 100, "Magnitude", "dB");
  EXPECT_DOUBLE_EQ(linear.fraction(-200), 0);
  EXPECT_DOUBLE_EQ(linear.fraction(0), 2.0 / 3);
  EXPECT_DOUBLE_EQ(linear.fraction(-350), -0.5);
}

TEST(Axis, LogTicksAreNumberedWithSiPrefixes) {
  const Axis axis = makeLogAxis(200, 20e3, "Frequency (Hz)");
  // Ticks go 1, 2, 5 in each decade, and the prefix is chosen per label, unlike on a linear axis.
  EXPECT_EQ(labels(axis), (std::vector<std::string>{"200", "500", "1k", "2k", "5k", "10k", "20k"}));
  EXPECT_EQ(axis.title, "Frequency (Hz)");
}

TEST(Axis, LinearTicksShareOnePrefixChosenByTheLargestValue) {
  const Axis time = makeLinearAxis(0, 1.15e-3, "Time", "s", TickNumbers::siPrefix);
  EXPECT_EQ(time.title, "Time (ms)");
  // The range ends at 1.15 ms, between two steps, so the last tick is 1.0. Zero is written without
  // decimals.
  EXPECT_EQ(labels(time), (std::vector<std::string>{"0", "0.2", "0.4", "0.6", "0.8", "1.0"}));

  const Axis phase = makeLinearAxis(-270, -90, "Phase", "°");
  EXPECT_EQ(phase.title, "Phase (°)");
  // -270 is no multiple of 20, so the first tick inside the range is -260.
  EXPECT_EQ(labels(phase).front(), "-260");  // steps of 20 from zero

  const Axis fine = makeLinearAxis(0.5, 0.8, "Ratio", "");
  EXPECT_EQ(fine.title, "Ratio");
  // A step of 0.05 needs two decimals, and every label gets them.
  EXPECT_EQ(labels(fine),
            (std::vector<std::string>{"0.50", "0.55", "0.60", "0.65", "0.70", "0.75", "0.80"}));
}

// A given step numbers each multiple with the decimals the step needs.
TEST(Axis, AGivenStepNumbersEveryMultiple) {
  EXPECT_EQ(labels(makeLinearAxis(-150, 100, 50, "Magnitude (dB)")),
            (std::vector<std::string>{"-150", "-100", "-50", "0", "50", "100"}));
  EXPECT_EQ(labels(makeLinearAxis(-5, 5, 2.5, "")),
            (std::vector<std::string>{"-5.0", "-2.5", "0", "2.5", "5.0"}));
  EXPECT_EQ(labels(makeLinearAxis(0, 0.5, 0.25, "")),
            (std::vector<std::string>{"0", "0.25", "0.50"}));
  const Axis phase = makeLinearAxis(-270, -90, 45, "Phase of G (°)");
  EXPECT_EQ(labels(phase), (std::vector<std::string>{"-270", "-225", "-180", "-135", "-90"}));
  EXPECT_EQ(phase.title, "Phase of G (°)");
}

TEST(Axis, RangesThatCannotBeShownAreRepaired) {
  // A log axis needs a positive, non-empty range; a linear one a non-empty one.
  for (const auto& [min, max] :
       {std::pair{0.0, 1e3}, {-5.0, 1e3}, {1e3, 1e3}, {-2.0, -1.0}, {NAN, NAN}}) {
    // The pairs cover a zero, negative, empty, wholly negative and NaN range.
    const Axis axis = makeLogAxis(min, max, "");
    EXPECT_GT(axis.min, 0) << min << " " << max;
    EXPECT_GT(axis.max, axis.min) << min << " " << max;
    EXPECT_GE(axis.ticks.size(), 2u) << min << " " << max;
  }
  const Axis flat = makeLinearAxis(3, 3, "", "");
  EXPECT_LT(flat.min, 3);
  EXPECT_GT(flat.max, 3);
  // The lone value ends up in the middle of the widened range.
  EXPECT_DOUBLE_EQ(flat.fraction(3), 0.5);
}

}  // namespace
}  // namespace norvek
