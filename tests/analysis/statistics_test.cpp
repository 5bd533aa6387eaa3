/*
 * Checks quantiles, the spread built on them and the interval around a proportion. Small worked
 * cases fix the interpolation rule first; that rule, applied to a sorted copy, is then the
 * reference for spreadOf on generated data. The proportion cases stand apart from both.
 */
#include "analysis/variation/statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace norvek::analysis {
namespace {

// The position is p·(n − 1), counted from 0: four values at p = 0.01 give 0.03, so 1 + 0.03·(2 −
// 1) = 1.03.
TEST(Statistics, QuantilesInterpolateBetweenOrderStatistics) {
  const struct {
    std::vector<double> values;
    double p, expected;
  } cases[] = {
      {{1, 2, 3, 4}, 0.5, 2.5}, {{1, 2, 3, 4}, 0.01, 1.03}, {{1, 2, 3, 4}, 0.99, 3.97},
      {{1, 2, 3, 4}, 0, 1},     {{1, 2, 3, 4}, 1, 4},       {{7}, 0.5, 7},
      {{0, 10, 20}, 0.25, 5},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(quantile(c.values, c.p), c.expected) << c.p;
  // Order does not matter to the spread.
  const auto s = spreadOf({4, 1, 3, 2});
  ASSERT_TRUE(s);
  EXPECT_EQ(s->min, 1);
  EXPECT_DOUBLE_EQ(s->p1, 1.03);
  EXPECT_EQ(s->median, 2.5);
  EXPECT_DOUBLE_EQ(s->p99, 3.97);
  EXPECT_EQ(s->max, 4);
  EXPECT_FALSE(spreadOf({}));
}

// The spread selects its order statistics rather than sorting: on values
// with many ties and of every small size it is what the sorted values give.
TEST(Statistics, SpreadIsThatOfTheSortedValues) {
  // The fixed seed repeats the same values on every run.
  std::mt19937 random(3);
  for (const std::size_t n : {1, 2, 3, 5, 99, 100, 101, 1000}) {
    std::vector<double> values(n);
    // Quarters are exact in binary, and 17 distinct values force ties.
    for (double& v : values) v = static_cast<double>(random() % 17) * 0.25;
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const auto s = spreadOf(values);
    ASSERT_TRUE(s);
    EXPECT_EQ(*s, (Spread{sorted.front(), quantile(sorted, 0.01), quantile(sorted, 0.5),
                          quantile(sorted, 0.99), sorted.back()}))
        << n;
  }
}

// At 0 of 10 the low end is exactly 0 and the high end z²/(10 + z²) = 0.2775 with z = 1.96.
TEST(Statistics, WilsonIntervals) {
  const struct {
    std::size_t count, trials;
    double low, high;
  } cases[] = {
      {90, 100, 0.825634, 0.944771},
      {0, 10, 0.0, 0.277533},
      {10, 10, 0.722467, 1.0},
      {5000, 10000, 0.490202, 0.509798},
  };
  for (const auto& c : cases) {
    const Proportion p = wilsonProportion(c.count, c.trials);
    EXPECT_DOUBLE_EQ(p.share, double(c.count) / double(c.trials));
    EXPECT_NEAR(p.low, c.low, 1e-6) << c.count << "/" << c.trials;
    EXPECT_NEAR(p.high, c.high, 1e-6) << c.count << "/" << c.trials;
  }
}

}  // namespace
}  // namespace norvek::analysis
