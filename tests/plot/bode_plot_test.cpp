/*
 * Checks how loop data becomes a plot of two panels, magnitude over phase, with curves, markers,
 * bands and a key. The tests build on one sample loop, remove or add parts of it, and look at the
 * plot that makeBodePlot returns, without drawing it. A network alone carries no trace number;
 * once others are overlaid, the first is trace 0 and the others follow in their order, and that
 * number ties curves, markers, bands and key lines together.
 */
#include "plot/bode_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "plot/plot_key.h"
#include "plot/plot_layout.h"

namespace norvek {
namespace {

// Five samples, one per decade, with every optional figure set. The figures are given, not worked
// out from the samples, so the tests can look for these exact numbers in the markers.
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
    // rfind from position 0 can match only at the start, so this is a prefix test. The first match
    // in marker order wins, and the pointer is good only as long as the panel's markers are.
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
  // The third point of |T| is the sample at 1e4 Hz, 2 dB.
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
  // The label is rounded to three digits while the position keeps the full value.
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
  // The segment ends at -135.158, the phase that the margin implies, not one read from the sampled
  // curve.
  EXPECT_DOUBLE_EQ(pm->y2, -180 + 44.842);

  const Marker* f180 = find(phase, MarkerKind::point, "−180°");
  ASSERT_NE(f180, nullptr);
  EXPECT_EQ(f180->x, 20189);
  EXPECT_EQ(f180->y, -180);
  const Marker* gm = find(magnitude, MarkerKind::segment, "GM");
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->x, 20189);
  EXPECT_EQ(gm->y, 0);
  // The segment runs from 0 dB down to the loop's gain at the −180° frequency, so a positive
  // margin gives a negative end.
  EXPECT_EQ(gm->y2, -19.24);

  const Marker* peak = find(magnitude, MarkerKind::point, "peak");
  ASSERT_NE(peak, nullptr);
  EXPECT_EQ(peak->x, 3000);
  EXPECT_EQ(peak->y, 3.16);
  const Marker* halfPower = find(magnitude, MarkerKind::point, "−3 dB");
  ASSERT_NE(halfPower, nullptr);
  EXPECT_EQ(halfPower->x, 7816);
  // The dot sits at -3 dB itself, whatever the samples nearby say.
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
  // Without closed-loop samples the |T| curve is left out too, which leaves one series.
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
  // Both panels still hold just their guide line: a margin's figure alone gives no frequency to
  // draw it at.
  EXPECT_EQ(makeBodePlot(d).panels[1].markers.size(), 1u);
  EXPECT_EQ(makeBodePlot(d).panels[0].markers.size(), 1u);
}

TEST(BodePlot, UnevenOrMissingSamplesDoNotBreakIt) {
  BodePlotData d = sample();
  d.openLoopPhase.resize(2);  // drawn over the common length
  d.frequency[0] = 0;         // no place on a log axis
  const Plot plot = makeBodePlot(d);
  // The point at 0 Hz stays in the series, so two points remain, but the axis starts at the first
  // positive frequency, 1e3.
  EXPECT_EQ(plot.panels[1].series[0].points.size(), 2u);
  EXPECT_EQ(plot.panels[0].x.min, 1e3);

  // Data with no samples at all must still give two panels with a usable axis.
  const Plot empty = makeBodePlot({});
  ASSERT_EQ(empty.panels.size(), 2u);
  EXPECT_GT(empty.panels[0].x.max, empty.panels[0].x.min);
}

// The sample's network compared with two others: one crossing over
// later with more gain, one without a −180° point.
BodePlotData compared() {
  BodePlotData d = sample();
  d.name = "classic";
  BodeNetwork later;
  later.name = "gamma";
  later.openLoopDb = {90, 40, 5, -30, -70};
  later.openLoopPhase = {-179, -150, -135, -185, -250};
  later.closedLoopDb = {0, 0.2, 1, -30, -70};
  later.crossover = 9000;
  later.phaseMargin = 46;
  later.phaseCrossover = 40e3;
  later.gainMargin = 18;
  // Copied from the second network, so its curves and its fc and PM are the same; it differs in
  // name and in lacking the −180° figures.
  BodeNetwork unstable = later;
  unstable.name = "given";
  unstable.phaseCrossover.reset();
  unstable.gainMargin.reset();
  // The order here fixes the trace numbers: "gamma" is 1 and "given" is 2.
  d.overlaid = {later, unstable};
  return d;
}

TEST(BodePlot, ComparedNetworksEachGetATraceAndALineInTheKey) {
  const Plot alone = makeBodePlot(sample());
  const Plot plot = makeBodePlot(compared());
  ASSERT_EQ(plot.key.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(plot.key[i].trace, i);
  EXPECT_EQ(plot.key[0].name, "classic");
  EXPECT_EQ(plot.key[2].name, "given");
  // The key is added under the panels, which keep their size.
  EXPECT_EQ(plot.height, alone.height + keyHeight(plot.key, plot.width));
  // The added key must make the plot taller rather than squeeze the panels.
  EXPECT_EQ(panelFrames(plot)[1].height, panelFrames(alone)[1].height);

  const Panel& magnitude = plot.panels[0];
  std::set<std::size_t> traced;
  // value() throws when a curve has no trace, so this also requires one on each curve.
  for (const Series& s : magnitude.series) traced.insert(s.trace.value());
  EXPECT_EQ(traced, (std::set<std::size_t>{0, 1, 2}));
  EXPECT_EQ(magnitude.series.size(), 6u) << "|G| and |T| of each";
  // The last series is drawn on top, so the first network comes at the end of the list though its
  // trace number is 0.
  EXPECT_EQ(magnitude.series.back().trace, 0u) << "the first network over the others";
  EXPECT_GE(magnitude.y.max, 90) << "room for every network's curves";
}

// The first network is marked as it is alone; the others by dots on their
// curves where each figure is read.
TEST(BodePlot, TheFirstNetworkIsMarkedAsAloneTheOthersByDots) {
  const Plot alone = makeBodePlot(sample());
  const Plot plot = makeBodePlot(compared());
  for (std::size_t p = 0; p < 2; ++p) {
    const std::vector<Marker>& lone = alone.panels[p].markers;
    const std::vector<Marker>& all = plot.panels[p].markers;
    // The first network's markers and the guides come first, in the same order as alone, and the
    // dots of the others follow; the two loops below rely on that.
    ASSERT_GT(all.size(), lone.size());
    for (std::size_t i = 0; i < lone.size(); ++i) {
      EXPECT_EQ(all[i].label, lone[i].label);
      EXPECT_EQ(all[i].kind, lone[i].kind);
      EXPECT_EQ(all[i].x, lone[i].x);
      EXPECT_EQ(all[i].at, lone[i].at);
      // fr, 0 dB and −180° are the loop's, not a network's.
      const bool shared = lone[i].ink == Ink::reference;
      EXPECT_EQ(all[i].trace, shared ? std::nullopt : std::optional<std::size_t>(0))
          << lone[i].label;
    }
    for (std::size_t i = lone.size(); i < all.size(); ++i) {
      EXPECT_EQ(all[i].kind, MarkerKind::point) << all[i].label;
      // value_or(0) makes a dot without a trace fail as well as one given to the first network.
      EXPECT_NE(all[i].trace.value_or(0), 0u) << all[i].label;
    }
  }
  struct Dot {
    std::size_t panel;
    const char* label;
    double x, y;
  };
  // The heights follow from the second network's figures: 0 dB at fc, 0 - 18 for the gain margin,
  // -180 + 46 = -134 for the phase margin.
  const Dot kDots[] = {{0, "fc 9 kHz", 9000, 0},
                       {0, "GM 18.00 dB", 40e3, -18},
                       {1, "PM 46.0°", 9000, -134},
                       {1, "−180° at 40 kHz", 40e3, -180}};
  for (const Dot& dot : kDots) {
    const Marker* m = find(plot.panels[dot.panel], MarkerKind::point, dot.label);
    ASSERT_NE(m, nullptr) << dot.label;
    // The third network has the same fc and PM, so its dots carry the same labels; find returns
    // the earlier one, which must belong to trace 1.
    EXPECT_EQ(m->trace, 1u) << dot.label;
    EXPECT_DOUBLE_EQ(m->x, dot.x) << dot.label;
    EXPECT_DOUBLE_EQ(m->y, dot.y) << dot.label;
  }
  // The network without a −180° point has no GM dot.
  std::size_t gainMargins = 0;
  for (const Marker& m : plot.panels[0].markers) gainMargins += m.label.starts_with("GM");
  // One is the first network's segment, the other the second network's dot.
  EXPECT_EQ(gainMargins, 2u);
}

TEST(BodePlot, AnEnvelopeIsABandUnderItsNetworksCurves) {
  BodePlotData d = compared();
  // The four lists are the low and high magnitude, then the low and high phase, one value per
  // frequency.
  d.envelope = BodeEnvelope{{50, 25, -10, -45, -85},
                            {70, 35, 0, -35, -75},
                            {-179, -165, -150, -210, -265},
                            {-177, -155, -130, -190, -255}};
  // Only the first and third networks get a band, so the areas below must carry traces 0 and 2,
  // not their places in the list.
  d.overlaid[1].envelope = d.envelope;
  const Plot plot = makeBodePlot(d);
  const Panel& magnitude = plot.panels[0];
  ASSERT_EQ(magnitude.areas.size(), 2u);
  EXPECT_EQ(magnitude.areas[0].trace, 0u);
  EXPECT_EQ(magnitude.areas[1].trace, 2u);
  EXPECT_EQ(magnitude.areas[0].x, d.frequency);
  EXPECT_EQ(magnitude.areas[0].high[0], 70);
  EXPECT_EQ(magnitude.areas[0].low[4], -85);
  // -85 lies below every curve's lowest sample, -80, so the range must take in the band as well.
  EXPECT_LE(magnitude.y.min, -85) << "the axis holds the band";
  const Panel& phase = plot.panels[1];
  ASSERT_EQ(phase.areas.size(), 2u);
  EXPECT_EQ(phase.areas[0].low[3], -210);
  EXPECT_LE(phase.y.min, -265);

  // A network alone: its band has no trace either.
  BodePlotData lone = sample();
  lone.envelope = d.envelope;
  const Plot one = makeBodePlot(lone);
  ASSERT_EQ(one.panels[0].areas.size(), 1u);
  EXPECT_FALSE(one.panels[0].areas[0].trace);
  EXPECT_TRUE(one.key.empty());
}

}  // namespace
}  // namespace norvek
