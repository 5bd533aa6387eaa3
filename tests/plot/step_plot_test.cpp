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

}  // namespace
}  // namespace norvek
