#include "analysis/loop/standard_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/loop/loop_analysis.h"
#include "hop_example.h"

namespace norvek::analysis {
namespace {

constexpr ESeries kAll[] = {ESeries::E6, ESeries::E12, ESeries::E24, ESeries::E96};

bool contains(ESeries s, std::uint16_t mantissa) {
  const auto m = seriesMantissas(s);
  return std::find(m.begin(), m.end(), mantissa) != m.end();
}

// The tables are each decade's n values, ascending, each within a step of
// the geometric series 10^(i/n). E24 keeps eight older values that the
// rounded series does not have; E6 and E12 are every second value of the
// next.
TEST(StandardValuesTest, TablesAreThePreferredNumberSeries) {
  const std::size_t sizes[] = {6, 12, 24, 96};
  for (std::size_t i = 0; i < std::size(kAll); ++i) {
    const auto m = seriesMantissas(kAll[i]);
    ASSERT_EQ(m.size(), sizes[i]);
    const double scale = m.size() == 96 ? 100 : 10;
    EXPECT_TRUE(std::is_sorted(m.begin(), m.end()));
    std::vector<std::uint16_t> offGeometric;
    for (std::size_t k = 0; k < m.size(); ++k) {
      const double geometric = scale * std::pow(10, double(k) / double(m.size()));
      EXPECT_LT(std::abs(std::log(m[k] / geometric)), std::log(10) / double(m.size()) / 2);
      if (m[k] != std::lround(geometric)) offGeometric.push_back(m[k]);
    }
    if (kAll[i] == ESeries::E24) {
      EXPECT_EQ(offGeometric, (std::vector<std::uint16_t>{27, 30, 33, 36, 39, 43, 47, 82}));
    }
  }
  for (const std::uint16_t v : seriesMantissas(ESeries::E6)) EXPECT_TRUE(contains(ESeries::E12, v));
  for (const std::uint16_t v : seriesMantissas(ESeries::E12))
    EXPECT_TRUE(contains(ESeries::E24, v));
  EXPECT_EQ(seriesMantissas(ESeries::E96).back(), 976);
}

TEST(StandardValuesTest, NamesReadBack) {
  for (const ESeries s : kAll) EXPECT_EQ(parseSeries(seriesName(s)), s);
  EXPECT_FALSE(parseSeries("E48"));
  EXPECT_FALSE(parseSeries("e12"));
  EXPECT_FALSE(parseSeries(""));
  EXPECT_EQ(parseFit("nearest"), Fit::Nearest);
  EXPECT_EQ(parseFit("best"), Fit::Best);
  EXPECT_FALSE(parseFit("Best"));
}

TEST(StandardValuesTest, NeighboursAndNearestInTheLogSense) {
  struct Case {
    double value;
    ESeries series;
    double below, above, nearest;
  };
  const Case cases[] = {
      {4.7e-9, ESeries::E12, 4.7e-9, 4.7e-9, 4.7e-9},  // a standard value is itself
      {5.12e-9, ESeries::E12, 4.7e-9, 5.6e-9, 4.7e-9},
      // Above the geometric middle √(4.7·5.6) = 5.130 but below the linear one.
      {5.14e-9, ESeries::E12, 4.7e-9, 5.6e-9, 5.6e-9},
      {9.5e-9, ESeries::E12, 8.2e-9, 1e-8, 1e-8},  // into the next decade
      {0.99, ESeries::E24, 0.91, 1, 1},
      {1.0, ESeries::E6, 1, 1, 1},
      {1234, ESeries::E96, 1210, 1240, 1240},
      {14394.8, ESeries::E24, 13000, 15000, 15000},
      {981, ESeries::E96, 976, 1000, 976},
      {2.2e-12, ESeries::E6, 2.2e-12, 2.2e-12, 2.2e-12},
  };
  for (const Case& c : cases) {
    const auto [below, above] = standardNeighbours(c.value, c.series);
    EXPECT_EQ(below, c.below) << c.value;
    EXPECT_EQ(above, c.above) << c.value;
    EXPECT_EQ(nearestStandard(c.value, c.series), c.nearest) << c.value;
  }
  // One unit in the last place off a standard value still counts as it.
  EXPECT_EQ(standardNeighbours(std::nextafter(4.7e-9, 1.0), ESeries::E12).above, 4.7e-9);
}

class RoundingTest : public ::testing::Test {
 protected:
  const Network net = classicNetwork(norvek::testing::hopDesign());
  const LoopConditions cond = loopConditions(norvek::testing::hopParameters());
  const LoopAnalysis exact = analyzeLoop(net, cond);

  double cost(const Network& n) const {
    const auto a = analyzeLoop(n, cond);
    return std::pow(std::log(*a.fc / *exact.fc) / 0.01, 2) +
           std::pow((*a.phaseMargin - *exact.phaseMargin) / 0.5, 2);
  }
};

// Best is the cheapest of all 32 neighbour choices, found here by the full
// analysis of each, and never worse than nearest; both rounded networks are
// analysed in full.
TEST_F(RoundingTest, BestIsTheCheapestOfTheThirtyTwo) {
  const Network best = roundNetwork(net, ESeries::E12, ESeries::E24, Fit::Best, cond);
  const Network nearest = roundNetwork(net, ESeries::E12, ESeries::E24, Fit::Nearest, cond);
  const double parts[] = {net.C1, net.C2, net.R2, net.C3, net.R3};
  double cheapest = std::numeric_limits<double>::infinity();
  for (unsigned mask = 0; mask < 32; ++mask) {
    double chosen[5];
    for (int i = 0; i < 5; ++i) {
      const auto pair =
          standardNeighbours(parts[i], i == 2 || i == 4 ? ESeries::E24 : ESeries::E12);
      chosen[i] = (mask >> i & 1) ? pair.above : pair.below;
    }
    cheapest = std::min(cheapest, cost({chosen[0], chosen[1], chosen[2], chosen[3], chosen[4]}));
  }
  EXPECT_DOUBLE_EQ(cost(best), cheapest);
  EXPECT_LT(cost(best), cost(nearest));
  // The network's own analysis gives the same target.
  EXPECT_EQ(roundNetwork(net, analyzeLoop(net, cond), ESeries::E12, ESeries::E24, Fit::Best, cond),
            best);
  EXPECT_EQ(nearest, (Network{5.6e-9, 6.8e-8, 1300, 5.6e-10, 15000}));
  for (const Network& n : {best, nearest}) {
    const auto a = analyzeLoop(n, cond);
    ASSERT_TRUE(a.lock.time);
    EXPECT_GT(*a.lock.time, 500e-6);
    EXPECT_LT(*a.lock.time, 650e-6);
  }
}

TEST_F(RoundingTest, ZeroPartsStayZero) {
  Network plain = net;
  plain.R3 = 0;
  plain.C3 = 0;
  for (const Fit fit : {Fit::Nearest, Fit::Best}) {
    const Network r = roundNetwork(plain, ESeries::E6, ESeries::E96, fit, cond);
    EXPECT_EQ(r.R3, 0);
    EXPECT_EQ(r.C3, 0);
    EXPECT_GT(r.C1, 0);
  }
}

}  // namespace
}  // namespace norvek::analysis
