#include "screen/page_axes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "hop_example.h"
#include "painting_support.h"
#include "screen/analysis_page_layout.h"
#include "screen/analysis_report.h"

namespace norvek {
namespace {

// How many text rows from the area's bottom line a fraction of its axis
// lies: a whole number for a line on a row centre.
double rowsUp(const PlotArea& area, double fraction) {
  return fraction * rowIntervals(area);
}

bool onARow(const PlotArea& area, double fraction) {
  const double rows = rowsUp(area, fraction);
  return std::abs(rows - std::round(rows)) < 1e-6;
}

// Whole rows for each decade, the spare ones as decades at both ends or a
// fraction of one on top; axes whose decades cannot all sit on rows stay.
TEST(PageAxes, ALogAxisTakesWholeRowsPerDecade) {
  struct Case {
    const char* name;
    double min, max;
    double fittedMin, fittedMax;
  };
  const Case cases[] = {
      {"three decades, three rows each, a third on top", 10, 1e4, 10, 1e4 * std::cbrt(10.0)},
      {"four, two rows each, one decade spare", 10, 1e5, 10, 1e6},
      {"seven, one row each, three spare", 10, 1e8, 1, 1e10},
      {"ten fill the rows", 0.01, 1e8, 0.01, 1e8},
      {"twelve do not fit", 1e-3, 1e9, 1e-3, 1e9},
      {"ends that are not decades", 3, 3000, 3, 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Axis fitted = logAxisOnRows(makeLogAxis(c.min, c.max, "|e| (Hz)"), 10);
    EXPECT_NEAR(fitted.min / c.fittedMin, 1, 1e-12);
    EXPECT_NEAR(fitted.max / c.fittedMax, 1, 1e-12);
    EXPECT_EQ(fitted.title, "|e| (Hz)");
  }
  // Three rows from decade to decade.
  const Axis three = logAxisOnRows(makeLogAxis(10, 1e4, ""), 10);
  for (const Tick& t : three.ticks) {
    if (t.major) {
      EXPECT_NEAR(three.fraction(t.value) * 10, 3 * std::log10(t.value / 10), 1e-9);
    }
  }
}

// For a table of loops, each y axis of the page has its every grid line on
// a row centre, holds its curves, and has lines at 0 dB and −180°.
TEST(PageAxes, EveryGridLineOfThePageIsOnARowCentre) {
  const std::pair<const char*, void (*)(LoopParameters&)> changes[] = {
      {"as given", [](LoopParameters&) {}},
      {"ph 30", [](LoopParameters& p) { p.ph = 30; }},
      {"ph 60", [](LoopParameters& p) { p.ph = 60; }},
      {"Att 40", [](LoopParameters& p) { p.Att = 40; }},
      {"Att 5", [](LoopParameters& p) { p.Att = 5; }},
      {"fe a tenth", [](LoopParameters& p) { p.fe /= 10; }},
      {"fh 100", [](LoopParameters& p) { p.fh = 100; }},
  };
  for (const auto& [loop, parameters] :
       {std::pair{"hop", testing::hopParameters()}, {"defaults", testing::defaultInputs()}}) {
    for (const auto& [name, change] : changes) {
      SCOPED_TRACE(std::string(loop) + ", " + name);
      LoopParameters p = parameters;
      change(p);
      const AnalysisReport r = analyseInputs(p);
      ASSERT_FALSE(r.failure) << *r.failure;
      ASSERT_TRUE(r.step);
      const std::pair<const PlotArea*, const Panel*> panels[] = {
          {&kMagnitudeArea, &r.bode.panels[0]},
          {&kPhaseArea, &r.bode.panels[1]},
          {&kStepArea, &r.step->panels[0]}};
      for (const auto& [area, panel] : panels) {
        const Axis& y = panel->y;
        for (const Tick& t : y.ticks) {
          // A log axis draws its decades as lines, the rest as stubs.
          if (y.scale == AxisScale::logarithmic && !t.major) continue;
          EXPECT_TRUE(onARow(*area, y.fraction(t.value)))
              << t.label << " is " << rowsUp(*area, y.fraction(t.value)) << " rows up";
        }
        for (const DataPoint& d : panel->series.front().points) {
          if (y.scale == AxisScale::linear) {
            EXPECT_GE(d.y, y.min);
            EXPECT_LE(d.y, y.max);
          }
        }
      }
      EXPECT_TRUE(onARow(kMagnitudeArea, r.bode.panels[0].y.fraction(0)));
      EXPECT_TRUE(onARow(kPhaseArea, r.bode.panels[1].y.fraction(-180)));
    }
  }
}

}  // namespace
}  // namespace norvek
