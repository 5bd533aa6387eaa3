#include "plot/plot_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace norvek {
namespace {

struct BodeCase {
  const char* name;
  const PlotRange& range;
  double fc, fr;
  double high;  // the last frequency
};

// From fc/100 to 10·fr, or to leastSpan times fc/100 when fr is close to or
// below fc; log-spaced with both ends exact.
TEST(PlotRangeTest, BodeFrequenciesSpanCrossoverToReference) {
  const BodeCase cases[] = {
      {"file", kFilePlotRange, 4e3, 200e3, 2e6},
      {"file, fr below fc", kFilePlotRange, 4e3, 1e3, 4e5},
      {"page", kPagePlotRange, 4e3, 200e3, 2e6},
      {"page, fr below fc", kPagePlotRange, 4e3, 1e3, 4e4},
  };
  for (const BodeCase& c : cases) {
    const auto f = bodeFrequencies(c.range, c.fc, c.fr);
    ASSERT_EQ(f.size(), std::size_t(c.range.bodeSamples)) << c.name;
    EXPECT_EQ(f.front(), c.fc / 100) << c.name;
    EXPECT_EQ(f.back(), c.high) << c.name;
    const double step = f[1] / f[0];
    for (std::size_t i = 1; i < f.size(); ++i)
      ASSERT_NEAR(f[i] / f[i - 1], step, 1e-12) << c.name << " at " << i;
  }
}

struct StepCase {
  const char* name;
  const PlotRange& range;
  std::optional<double> lock, settling;
  double end;
};

// Past the later of the lock time and Ts: the files by 1.5, the page by
// 1.25 and then to a whole tick; without either, the files show ten periods
// of fc and the page the tick grid's unit span.
TEST(PlotRangeTest, StepTimesRunPastTheLaterOfLockAndTs) {
  const double fc = 1e3;
  const StepCase cases[] = {
      {"file, lock later", kFilePlotRange, 2e-3, 1e-3, 3e-3},
      {"file, Ts later", kFilePlotRange, 1e-3, 4e-3, 6e-3},
      {"file, neither", kFilePlotRange, std::nullopt, std::nullopt, 10 / fc},
      {"file, Ts negative", kFilePlotRange, 0.0, -5e-3, 10 / fc},
      {"page, to a tick", kPagePlotRange, 0.575e-3, 0.801e-3, 1.2e-3},
      {"page, neither", kPagePlotRange, 0.0, -5e-3, 1},
  };
  for (const StepCase& c : cases) {
    const auto t = stepTimes(c.range, fc, c.lock, c.settling);
    ASSERT_EQ(t.size(), std::size_t(c.range.stepSamples)) << c.name;
    EXPECT_EQ(t.front(), 0) << c.name;
    EXPECT_NEAR(t.back(), c.end, c.end * 1e-12) << c.name;
    EXPECT_NEAR(t[1], c.end / (c.range.stepSamples - 1), c.end * 1e-12) << c.name;
  }
}

}  // namespace
}  // namespace norvek
