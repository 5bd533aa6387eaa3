#include "plot/step_plot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace norvek {
namespace {

StepPlotData sample() {
  StepPlotData d;
  d.title = "Step";
  d.time = {0, 100e-6, 200e-6, 300e-6, 600e-6};
  d.frequencyError = {25e6, -3e6, 4e5, -2e3, 10};
  d.allowedError = 1e3;
  d.lockTime = 574.97e-6;
  d.settlingEstimate = 800.54e-6;
  return d;
}

TEST(StepPlot, TheErrorMagnitudeOnALogAxisOverLinearTime) {
  const Plot plot = makeStepPlot(sample());
  ASSERT_EQ(plot.panels.size(), 1u);
  const Panel& p = plot.panels[0];
  EXPECT_EQ(p.x.scale, AxisScale::linear);
  EXPECT_EQ(p.y.scale, AxisScale::logarithmic);
  EXPECT_EQ(p.x.title, "Time (µs)");
  // Two decades below fe's, up to the decade above the largest error.
  EXPECT_DOUBLE_EQ(p.y.min, 10);
  EXPECT_DOUBLE_EQ(p.y.max, 1e8);
  // The time axis reaches Ts even where the samples stop before it.
  EXPECT_EQ(p.x.min, 0);
  EXPECT_EQ(p.x.max, 800.54e-6);
  ASSERT_EQ(p.series.size(), 1u);
  const std::vector<DataPoint>& points = p.series[0].points;
  ASSERT_EQ(points.size(), 5u);
  EXPECT_EQ(points[1].y, 3e6);
  EXPECT_EQ(points[3].y, 2e3);
}

TEST(StepPlot, MarksTheBandTheLockTimeAndTs) {
  const Panel p = makeStepPlot(sample()).panels[0];
  ASSERT_EQ(p.markers.size(), 3u);
  EXPECT_EQ(p.markers[0].kind, MarkerKind::band);
  EXPECT_EQ(p.markers[0].from, 0);
  EXPECT_EQ(p.markers[0].to, 1e3);
  EXPECT_EQ(p.markers[0].label, "|error| ≤ fe = 1 kHz");
  EXPECT_EQ(p.markers[1].kind, MarkerKind::verticalLine);
  EXPECT_EQ(p.markers[1].at, 574.97e-6);
  EXPECT_EQ(p.markers[1].label, "lock 575 µs");
  EXPECT_EQ(p.markers[1].ink, Ink::figure);
  EXPECT_EQ(p.markers[2].at, 800.54e-6);
  EXPECT_EQ(p.markers[2].label, "Ts 801 µs");
  EXPECT_EQ(p.markers[2].ink, Ink::reference);
}

TEST(StepPlot, AbsentFiguresAreLeftOut) {
  StepPlotData d = sample();
  d.lockTime.reset();
  d.settlingEstimate.reset();
  d.allowedError = 0;
  const Panel p = makeStepPlot(d).panels[0];
  EXPECT_TRUE(p.markers.empty());
  EXPECT_EQ(p.x.max, 600e-6);
  // Without a band the axis spans six decades under the largest error.
  EXPECT_DOUBLE_EQ(p.y.max, 1e8);
  EXPECT_DOUBLE_EQ(p.y.min, 100);

  const Plot empty = makeStepPlot({});
  EXPECT_GT(empty.panels[0].y.max, empty.panels[0].y.min);
  EXPECT_GT(empty.panels[0].y.min, 0);
}

// Compared networks: the first is marked as alone, the others' lock
// times by dots where their error enters the band; the time axis reaches
// the latest.
TEST(StepPlot, ComparedNetworksEachGetATrace) {
  StepPlotData d = sample();
  d.name = "classic";
  d.overlaid = {{"gamma", {25e6, 1e6, 1e4, 500, 10}, 300e-6},
                {"slow", {25e6, 2e6, 1e5, 9e3, 2e3}, 900e-6}};
  const Plot plot = makeStepPlot(d);
  ASSERT_EQ(plot.key.size(), 3u);
  EXPECT_EQ(plot.key[1].name, "gamma");
  const Panel& p = plot.panels[0];
  EXPECT_EQ(p.x.max, 900e-6);
  ASSERT_EQ(p.series.size(), 3u);
  EXPECT_EQ(p.series.back().trace, 0u) << "the first network over the others";
  EXPECT_EQ(p.series[0].points[4].y, 2e3) << "magnitudes";
  ASSERT_EQ(p.markers.size(), 5u);
  EXPECT_EQ(p.markers[0].trace, std::nullopt) << "the band is the loop's";
  EXPECT_EQ(p.markers[1].kind, MarkerKind::verticalLine);
  EXPECT_EQ(p.markers[1].trace, 0u);
  EXPECT_EQ(p.markers[2].trace, std::nullopt) << "Ts is the loop's";
  for (std::size_t i = 3; i < 5; ++i) {
    EXPECT_EQ(p.markers[i].kind, MarkerKind::point);
    EXPECT_EQ(p.markers[i].trace, i - 2);
    EXPECT_EQ(p.markers[i].y, 1e3);
  }
  EXPECT_EQ(p.markers[4].label, "lock 900 µs");
}

}  // namespace
}  // namespace norvek
