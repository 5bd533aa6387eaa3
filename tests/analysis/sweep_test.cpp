// The sweep engine: the grid, the ordered parallel map and the optimizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "analysis/explore/optimizer.h"
#include "analysis/explore/ordered_map.h"
#include "analysis/explore/requirement.h"
#include "analysis/explore/sweep_grid.h"
#include "analysis/figures/figure_table.h"

namespace norvek::analysis {
namespace {

TEST(SweepGridTest, AxisValuesKeepTheirEndsExact) {
  struct Case {
    GridAxis axis;
    std::vector<double> expected;
  };
  const Case kCases[] = {
      {{0.1, 0.7, 7, AxisSpacing::Linear}, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7}},
      {{5, 1, 3, AxisSpacing::Linear}, {5, 3, 1}},  // downwards
      {{1e3, 1e6, 4, AxisSpacing::Log}, {1e3, 1e4, 1e5, 1e6}},
      {{0.3, 0.3, 1, AxisSpacing::Log}, {0.3}},
  };
  for (const Case& c : kCases) {
    const std::vector<double> values = axisValues(c.axis);
    ASSERT_EQ(values.size(), c.expected.size());
    EXPECT_EQ(values.front(), c.axis.from);
    EXPECT_EQ(values.back(), c.axis.to);
    for (std::size_t i = 0; i < values.size(); ++i)
      EXPECT_NEAR(values[i], c.expected[i], 1e-12 * std::abs(c.expected[i])) << i;
  }
  // 0.2 + (0.9 − 0.2)·(7/7) is 0.8999999999999999; the last value is TO itself.
  EXPECT_EQ(axisValue({0.2, 0.9, 8, AxisSpacing::Linear}, 7), 0.9);
}

TEST(SweepGridTest, PointsRunInGridOrderFirstAxisOutermost) {
  const SweepGrid grid({{0, 1, 2}, {0, 2, 3}, {0, 3, 4}});
  ASSERT_EQ(grid.size(), 24u);
  EXPECT_EQ(grid.indices(0), (GridIndices{0, 0, 0}));
  EXPECT_EQ(grid.indices(1), (GridIndices{0, 0, 1}));
  EXPECT_EQ(grid.indices(4), (GridIndices{0, 1, 0}));
  EXPECT_EQ(grid.indices(23), (GridIndices{1, 2, 3}));
  for (std::size_t p = 0; p < grid.size(); ++p) EXPECT_EQ(grid.point(grid.indices(p)), p);
  EXPECT_EQ(grid.values(13), (std::vector<double>{1, 0, 1}));
  EXPECT_EQ(SweepGrid({}).size(), 1u);
  EXPECT_THROW(SweepGrid({{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}}), std::invalid_argument);
}

// Counts whose product wraps past 2^64 (1e11 squared showed as
// 1864712049423024128) are counted as they are, and refused past 2^40.
TEST(SweepGridTest, CountsWithoutWrappingAndRefusesPastTheLimit) {
  const std::size_t mega = std::size_t{1} << 20;
  const std::vector<GridAxis> wrapping = {{1, 2, 100'000'000'000}, {1, 2, 100'000'000'000}};
  EXPECT_EQ(gridPointCount(wrapping), 1e22);
  EXPECT_THROW(SweepGrid{wrapping}, std::length_error);
  EXPECT_EQ(SweepGrid({{1, 2, mega}, {1, 2, mega}}).size(), kMostGridPoints);
  EXPECT_THROW(SweepGrid({{1, 2, mega}, {1, 2, mega}, {1, 2, 2}}), std::length_error);
}

// What a consumer writes for a run of the map: the same text whatever the
// threads, even with points of very different cost.
std::string mapText(unsigned threads, std::size_t n, OrderedMapStats* stats = nullptr) {
  std::string out;
  const auto s = orderedMap(
      n, {threads, 7, 3},
      [](std::size_t i) {
        double x = static_cast<double>(i);
        for (std::size_t k = 0; k < (i * 7919) % 2000; ++k) x = std::sqrt(x + 1.0);
        return std::to_string(i) + ':' + std::to_string(x) + '\n';
      },
      [&](std::size_t i, std::string line) {
        if (line.rfind(std::to_string(i) + ':', 0) != 0) throw std::logic_error("out of order");
        out += line;
      });
  if (stats) *stats = s;
  return out;
}

TEST(OrderedMapTest, SameOutputForAnyThreadCountWithinTheWindow) {
  OrderedMapStats stats;
  const std::string one = mapText(1, 1000);
  EXPECT_EQ(mapText(7, 1000, &stats), one);
  EXPECT_EQ(stats.chunks, 143u);
  EXPECT_GE(stats.mostChunksInFlight, 1u);
  EXPECT_LE(stats.mostChunksInFlight, 3u);
  EXPECT_EQ(mapText(7, 0), "");
  EXPECT_EQ(mapText(16, 5), mapText(1, 5));
}

TEST(OrderedMapTest, AFailingPointIsRaisedInItsTurn) {
  for (unsigned threads : {1u, 7u}) {
    std::vector<std::size_t> consumed;
    try {
      orderedMap(
          500, {threads, 8, 4},
          [](std::size_t i) {
            if (i == 123 || i == 400) throw std::runtime_error("point " + std::to_string(i));
            return i;
          },
          [&](std::size_t, std::size_t v) { consumed.push_back(v); });
      FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "point 123");
    }
    ASSERT_EQ(consumed.size(), 123u) << threads;
    for (std::size_t i = 0; i < consumed.size(); ++i) EXPECT_EQ(consumed[i], i);
  }
}

// The chunks cover the points once, in order, the last one short; a
// failing chunk is raised after the chunks before it were consumed.
TEST(OrderedMapTest, ChunksArriveWholeAndInOrder) {
  for (unsigned threads : {1u, 5u}) {
    std::vector<std::pair<std::size_t, std::size_t>> consumed;
    const auto stats = orderedChunkMap(
        100, {threads, 16, 2},
        [](std::size_t first, std::size_t last) {
          return std::pair{first, last};
        },
        [&](std::size_t first, std::pair<std::size_t, std::size_t> chunk) {
          EXPECT_EQ(first, chunk.first);
          consumed.push_back(chunk);
        });
    EXPECT_EQ(stats.chunks, 7u);
    ASSERT_EQ(consumed.size(), 7u) << threads;
    for (std::size_t c = 0; c < 7; ++c)
      EXPECT_EQ(consumed[c], (std::pair{c * 16, std::min<std::size_t>(100, c * 16 + 16)}));

    std::size_t before = 0;
    EXPECT_THROW(orderedChunkMap(
                     100, {threads, 16, 2},
                     [](std::size_t first, std::size_t) {
                       if (first == 48) throw std::runtime_error("chunk 3");
                       return first;
                     },
                     [&](std::size_t, std::size_t) { ++before; }),
                 std::runtime_error);
    EXPECT_EQ(before, 3u) << threads;
  }
}

// A constrained figure of the tests, such as x + y, standing in for a
// quantity.
Requirement on(std::string text, Relation relation, double limit) {
  return {&figureNamed("fc"), relation, limit, std::move(text)};
}

Requirement sum(Relation relation, double limit) {
  return on("sum", relation, limit);
}

PointFigures bowl(const std::vector<double>& x) {
  // (x − 3)² + (y − 3)², with x + y as the constrained figure.
  return {std::pow(x[0] - 3, 2) + std::pow(x[1] - 3, 2), {x[0] + x[1]}};
}

TEST(OptimizerTest, QuadraticBowlWithAnActiveLinearConstraint) {
  OptimizerProblem problem;
  problem.ranges = {{0.1, 10}, {0.1, 10}};
  problem.requirements = {sum(Relation::AtMost, 4)};
  problem.evaluate = bowl;
  const OptimizerResult r = optimize(problem);
  ASSERT_TRUE(r.feasible);
  EXPECT_NEAR(r.inputs[0], 2, 2e-3);
  EXPECT_NEAR(r.inputs[1], 2, 2e-3);
  EXPECT_NEAR(r.objective, 2, 1e-3);
  EXPECT_LE(r.inputs[0] + r.inputs[1], 4);
  EXPECT_GE(r.inputs[0] + r.inputs[1], 4 * (1 - 1e-4));  // on the boundary
  EXPECT_EQ(r.active, (std::vector<std::size_t>{0}));
  EXPECT_GT(r.evaluations, 441u);  // the sweep, then the refinement

  // Without the constraint, the free minimum at (3, 3), nothing active.
  problem.requirements = {sum(Relation::AtMost, 100)};
  const OptimizerResult free = optimize(problem);
  EXPECT_NEAR(free.inputs[0], 3, 3e-4 * 3);
  EXPECT_NEAR(free.inputs[1], 3, 3e-4 * 3);
  EXPECT_TRUE(free.active.empty());
}

TEST(OptimizerTest, OneInputAgreesWithADenseSweep) {
  // A maximum of x·exp(−x/7)·(1 + 0.1 sin x) on a log range.
  auto f = [](double x) { return x * std::exp(-x / 7) * (1 + 0.1 * std::sin(x)); };
  OptimizerProblem problem;
  problem.ranges = {{0.5, 40}};
  problem.goal = Goal::Maximize;
  problem.evaluate = [&](const std::vector<double>& x) { return PointFigures{f(x[0]), {}}; };
  const OptimizerResult r = optimize(problem);
  ASSERT_TRUE(r.feasible);
  double bestX = 0, best = -1;
  for (int i = 0; i <= 2000000; ++i) {
    const double x = 0.5 * std::pow(80.0, i / 2000000.0);
    if (f(x) > best) best = f(x), bestX = x;
  }
  EXPECT_NEAR(r.inputs[0], bestX, 2e-4 * bestX);
  EXPECT_GE(r.objective, best * (1 - 1e-8));
}

TEST(OptimizerTest, ReportsTheRequirementThatCannotBeMet) {
  OptimizerProblem problem;
  problem.ranges = {{0.1, 10}, {0.1, 10}};
  problem.requirements = {sum(Relation::AtMost, 100), sum(Relation::AtLeast, 30)};
  problem.evaluate = [](const std::vector<double>& x) {
    PointFigures f = bowl(x);
    f.constrained.push_back(f.constrained[0]);
    return f;
  };
  const OptimizerResult r = optimize(problem);
  EXPECT_FALSE(r.feasible);
  EXPECT_TRUE(r.inputs.empty());
  ASSERT_EQ(r.requirements.size(), 2u);
  EXPECT_TRUE(r.requirements[0].met);
  EXPECT_FALSE(r.requirements[1].met);
  EXPECT_DOUBLE_EQ(*r.requirements[1].best, 20);  // the most x + y reaches

  // Points that fail give no figure at all.
  problem.evaluate = [](const std::vector<double>&) { return PointFigures{}; };
  const OptimizerResult none = optimize(problem);
  EXPECT_FALSE(none.feasible);
  EXPECT_FALSE(none.requirements[1].best.has_value());
}

// x + y least, where the constrained figure is at most 0.004: the distance
// from a disc about (6, 6) or from the line y = 2.05, whichever is less.
// The disc holds grid points, the strip about the line none, and the best
// of the strip, x + y = 3.046 at (1, 2.046), is four times as good as the
// disc's.
PointFigures discOrStrip(const std::vector<double>& x) {
  const double disc = std::max(std::hypot(x[0] - 6, x[1] - 6) - 2, 0.0);
  return {x[0] + x[1], {std::min(disc, std::abs(x[1] - 2.05))}};
}

TEST(OptimizerTest, SearchesFromSeparateBasinsIntoAStripTheGridMisses) {
  OptimizerProblem problem;
  problem.ranges = {{1, 10}, {1, 10}};
  problem.requirements = {on("gap", Relation::AtMost, 0.004)};
  problem.evaluate = discOrStrip;
  std::optional<OptimizerResult> first;
  for (const unsigned threads : {1u, 3u, 8u}) {
    problem.threads = threads;
    const OptimizerResult r = optimize(problem);
    ASSERT_TRUE(r.feasible);
    EXPECT_EQ(r.inputs[0], 1);
    // On the strip's edge, to 1e-4 of the inputs.
    EXPECT_LE(*discOrStrip(r.inputs).constrained[0], 0.004);
    EXPECT_NEAR(r.inputs[1], 2.046, 1e-4 * 2.046);
    EXPECT_EQ(r.active, (std::vector<std::size_t>{0}));
    // The same search whatever the number of threads.
    if (!first) first = r;
    EXPECT_EQ(r.inputs, first->inputs) << threads;
    EXPECT_EQ(r.evaluations, first->evaluations) << threads;
  }
}

TEST(OptimizerTest, BestReachedIsTheConstraintsOwnLeastViolation) {
  // The figure is least, 1, at (3.3, 4.7), between the grid's points.
  OptimizerProblem problem;
  problem.ranges = {{0.1, 10}, {0.1, 10}};
  problem.requirements = {on("x", Relation::AtLeast, 0), on("bowl", Relation::AtMost, 0.5)};
  problem.evaluate = [](const std::vector<double>& x) {
    return PointFigures{x[0], {x[0], std::pow(x[0] - 3.3, 2) + std::pow(x[1] - 4.7, 2) + 1}};
  };
  const OptimizerResult r = optimize(problem);
  EXPECT_FALSE(r.feasible);
  EXPECT_TRUE(r.requirements[0].met);
  EXPECT_FALSE(r.requirements[1].met);
  EXPECT_NEAR(*r.requirements[1].best, 1, 1e-7);
}

TEST(OptimizerTest, ParetoFrontKeepsThePointsNothingBeats) {
  const std::vector<std::pair<double, double>> points = {{1, 9},   {2, 7}, {2, 8}, {3, 8}, {4, 3},
                                                         {NAN, 0}, {5, 3}, {6, 1}, {1, 9}};
  EXPECT_EQ(paretoFront(points), (std::vector<std::size_t>{0, 1, 4, 7}));
}

}  // namespace
}  // namespace norvek::analysis
