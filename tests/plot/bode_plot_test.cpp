#include "plot/bode_plot.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace norvek {
namespace {

BodePlotData sample() {
  BodePlotData d;
  d.title = "Loop";
  d.frequency = {100, 1e3, 1e4, 1e5, 1e6};
  d.openLoopDb = {60, 30, -5, -40, -80};
  d.openLoopPhase = {-178, -160, -140, -200, -260};
  d.closedLoopDb = {0, 0.5, 2, -40, -80};
  d.crossover = 4341.71;
  d.phaseMargin = 44.842;
  d.phaseCrossover = 20189;
  d.gainMargin = 19.24;
  d.reference = 200e3;
  d.closedLoopPeak = DataPoint{3000, 3.16};
  d.closedLoop3dB = 7816;
  return d;
}

const Marker* find(const Panel& p, MarkerKind kind, const std::string& labelStart) {
  for (const Marker& m : p.markers) {
    if (m.kind == kind && m.label.rfind(labelStart, 0) == 0) return &m;
  }
  return nullptr;
}

TEST(BodePlot, TwoPanelsOverOneLogFrequencyAxis) {
  const Plot plot = makeBodePlot(sample());
  EXPECT_EQ(plot.title, "Loop");
  ASSERT_EQ(plot.panels.size(), 2u);
  for (const Panel& p : plot.panels) {
    EXPECT_EQ(p.x.scale, AxisScale::logarithmic);
    EXPECT_EQ(p.x.min, 100);
    EXPECT_EQ(p.x.max, 1e6);
  }
  const Panel& magnitude = plot.panels[0];
  ASSERT_EQ(magnitude.series.size(), 2u);
  EXPECT_EQ(magnitude.series[0].name, "|G|");
  EXPECT_EQ(magnitude.series[1].name, "|T|");
  EXPECT_EQ(magnitude.series[1].points[2].y, 2);
  // The ranges hold every sample in whole ticks.
  EXPECT_LE(magnitude.y.min, -80);
  EXPECT_GE(magnitude.y.max, 60);
  const Panel& phase = plot.panels[1];
  ASSERT_EQ(phase.series.size(), 1u);
  EXPECT_LE(phase.y.min, -260);
  EXPECT_GE(phase.y.max, -140);
}

TEST(BodePlot, MarksTheLoopFigures) {
  const Plot plot = makeBodePlot(sample());
  const Panel& magnitude = plot.panels[0];
  const Panel& phase = plot.panels[1];

  const Marker* fc = find(magnitude, MarkerKind::verticalLine, "fc");
  ASSERT_NE(fc, nullptr);
  EXPECT_EQ(fc->at, 4341.71);
  EXPECT_EQ(fc->label, "fc 4.34 kHz");
  const Marker* fr = find(magnitude, MarkerKind::verticalLine, "fr");
  ASSERT_NE(fr, nullptr);
  EXPECT_EQ(fr->at, 200e3);

  // The margin: at fc, from −180° up to the phase there.
  const Marker* pm = find(phase, MarkerKind::segment, "PM");
  ASSERT_NE(pm, nullptr);
  EXPECT_EQ(pm->label, "PM 44.8°");
  EXPECT_EQ(pm->x, 4341.71);
  EXPECT_EQ(pm->x2, 4341.71);
  EXPECT_EQ(pm->y, -180);
  EXPECT_DOUBLE_EQ(pm->y2, -180 + 44.842);

  const Marker* f180 = find(phase, MarkerKind::point, "−180°");
  ASSERT_NE(f180, nullptr);
  EXPECT_EQ(f180->x, 20189);
  EXPECT_EQ(f180->y, -180);
  const Marker* gm = find(magnitude, MarkerKind::segment, "GM");
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->x, 20189);
  EXPECT_EQ(gm->y, 0);
  EXPECT_EQ(gm->y2, -19.24);

  const Marker* peak = find(magnitude, MarkerKind::point, "peak");
  ASSERT_NE(peak, nullptr);
  EXPECT_EQ(peak->x, 3000);
  EXPECT_EQ(peak->y, 3.16);
  const Marker* halfPower = find(magnitude, MarkerKind::point, "−3 dB");
  ASSERT_NE(halfPower, nullptr);
  EXPECT_EQ(halfPower->x, 7816);
  EXPECT_EQ(halfPower->y, -3);
}

TEST(BodePlot, FiguresThatDoNotExistAreNotMarked) {
  BodePlotData d = sample();
  d.crossover.reset();
  d.phaseMargin.reset();
  d.phaseCrossover.reset();
  d.gainMargin.reset();
  d.reference.reset();
  d.closedLoopPeak.reset();
  d.closedLoop3dB.reset();
  d.closedLoopDb.clear();
  const Plot plot = makeBodePlot(d);
  // Only the 0 dB and −180° guides are left.
  for (const Panel& p : plot.panels) {
    ASSERT_EQ(p.markers.size(), 1u);
    EXPECT_EQ(p.markers[0].kind, MarkerKind::horizontalLine);
  }
  EXPECT_EQ(plot.panels[0].series.size(), 1u);

  // A margin without its crossover has nowhere to be drawn.
  d.phaseMargin = 45;
  d.gainMargin = 10;
  EXPECT_EQ(makeBodePlot(d).panels[1].markers.size(), 1u);
  EXPECT_EQ(makeBodePlot(d).panels[0].markers.size(), 1u);
}

TEST(BodePlot, UnevenOrMissingSamplesDoNotBreakIt) {
  BodePlotData d = sample();
  d.openLoopPhase.resize(2);  // drawn over the common length
  d.frequency[0] = 0;         // no place on a log axis
  const Plot plot = makeBodePlot(d);
  EXPECT_EQ(plot.panels[1].series[0].points.size(), 2u);
  EXPECT_EQ(plot.panels[0].x.min, 1e3);

  const Plot empty = makeBodePlot({});
  ASSERT_EQ(empty.panels.size(), 2u);
  EXPECT_GT(empty.panels[0].x.max, empty.panels[0].x.min);
}

}  // namespace
}  // namespace norvek
