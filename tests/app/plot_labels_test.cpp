// The labels of the analyze plots, for a table of loops and every network
// of each: no label covers another, the legend, a curve or a marker, and
// none runs out of its frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/output/analyze_plots.h"
#include "app/report/network_report.h"
#include "calculation/calculation.h"
#include "hop_example.h"
#include "plot/panel_text.h"
#include "plot/plot_geometry.h"
#include "plot/plot_key.h"
#include "plot/plot_layout.h"

namespace norvek {
namespace {

struct Loop {
  const char* name;
  LoopParameters parameters;
};

LoopParameters loop(double fv, double fr, float Kv, float Ip, float B, float ph, float Att,
                    float fh, float fe) {
  return {fv, fr, Att, Ip, B, static_cast<std::int32_t>(std::lround(fv * 1000 / fr)),
          Kv, ph, fe,  fh};
}

const Loop kLoops[] = {
    {"hop example", testing::hopParameters()},
    {"case C", loop(1800, 1000, 50, 1, 20, 50, 20, 10000, 1)},
    {"low margin", loop(900, 200, 20, 5, 10, 15, 20, 25000, 1)},
    {"wide band", loop(2400, 1000, 60, 5, 100, 60, 10, 50000, 10)},
    {"narrow, high attenuation", loop(450, 25, 10, 0.5, 0.5, 55, 40, 1000, 0.1f)},
};

LoopReport reportOf(const LoopParameters& p) {
  Calculation calculation;
  calculation.parameters = p;
  calculation.guardPassed = synthesizeFilter(calculation.parameters, calculation.design);
  AnalyzeRequest request;
  request.sources = {NetworkSource::Classic, NetworkSource::Exact, NetworkSource::Gamma};
  request.rounding.fits = {analysis::Fit::Nearest, analysis::Fit::Best};
  return reportNetworks(request, calculation);
}

// Whether the segment p–q meets the box (Liang–Barsky clipping).
bool crosses(DataPoint p, DataPoint q, const Box& b) {
  double t0 = 0;
  double t1 = 1;
  const double d[2] = {q.x - p.x, q.y - p.y};
  const double from[2] = {p.x, p.y};
  const double low[2] = {b.left, b.top};
  const double high[2] = {b.right, b.bottom};
  for (int axis = 0; axis < 2; ++axis) {
    if (d[axis] == 0) {
      if (from[axis] <= low[axis] || from[axis] >= high[axis]) return false;
      continue;
    }
    double a = (low[axis] - from[axis]) / d[axis];
    double c = (high[axis] - from[axis]) / d[axis];
    if (a > c) std::swap(a, c);
    t0 = std::max(t0, a);
    t1 = std::min(t1, c);
    if (t0 >= t1) return false;
  }
  return true;
}

// Every line drawn in the panel, in drawing units: the curves' segments,
// the marker lines and the band's upper edge.
std::vector<std::pair<DataPoint, DataPoint>> drawnLines(const PanelGeometry& g, const Frame& f) {
  std::vector<std::pair<DataPoint, DataPoint>> lines;
  for (const Curve& c : g.curves) {
    for (const Polyline& run : c.runs) {
      for (std::size_t i = 1; i < run.size(); ++i)
        lines.push_back({f.at(run[i - 1]), f.at(run[i])});
    }
  }
  for (const Shape& s : g.shapes) {
    if (s.kind == MarkerKind::band)
      lines.push_back({f.at({s.a.x, s.b.y}), f.at(s.b)});
    else if (s.kind != MarkerKind::point)
      lines.push_back({f.at(s.a), f.at(s.b)});
  }
  return lines;
}

// The names of the labels placed; fails the test for every box that
// covers something.
std::set<std::string> checkPanel(const Panel& panel, const Frame& f) {
  const PanelGeometry g = panelGeometry(panel);
  const PanelText text = placePanelText(g, f);
  const Box frame{f.left, f.top, f.right(), f.bottom()};
  const auto lines = drawnLines(g, f);
  std::set<std::string> placed;
  for (std::size_t i = 0; i < text.labels.size(); ++i) {
    const PlacedLabel& l = text.labels[i];
    placed.insert(l.text);
    EXPECT_TRUE(frame.contains(l.box)) << l.text;
    if (text.legend) {
      EXPECT_FALSE(l.box.overlaps(text.legend->box)) << l.text << " / legend";
    }
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_FALSE(l.box.overlaps(text.labels[j].box)) << l.text << " / " << text.labels[j].text;
    // Lines are drawn with some width: the box with half the widest.
    const Box inked = l.box.grown(kStrokes.segment / 2);
    const auto crossing = std::find_if(lines.begin(), lines.end(), [&](const auto& line) {
      return crosses(line.first, line.second, inked);
    });
    EXPECT_TRUE(crossing == lines.end())
        << l.text << " is crossed at (" << crossing->first.x << ", " << crossing->first.y << ")";
    for (const Shape& s : g.shapes) {
      if (s.kind != MarkerKind::point) continue;
      const DataPoint c = f.at(s.a);
      const double dx = std::max({l.box.left - c.x, 0.0, c.x - l.box.right});
      const double dy = std::max({l.box.top - c.y, 0.0, c.y - l.box.bottom});
      EXPECT_GT(std::hypot(dx, dy), kStrokes.dotRadius) << l.text << " covers a dot";
    }
  }
  return placed;
}

// The labels of the markers of the loop and of the first network: every
// one where no trace is given.
std::set<std::string> markerLabels(const Plot& plot, bool firstOnly = false) {
  std::set<std::string> all;
  for (const Panel& p : plot.panels) {
    for (const Marker& m : p.markers) {
      if (!m.label.empty() && (!firstOnly || m.trace.value_or(0) == 0)) all.insert(m.label);
    }
  }
  return all;
}

bool isLineLabel(const std::string& label) {
  return label.starts_with("fc ") || label.starts_with("fr ") || label.starts_with("lock ") ||
         label.starts_with("Ts ") || label.starts_with("|error|");
}

// The labels placed in the plot's panels, each checked.
std::set<std::string> checkPlot(const Plot& plot) {
  const std::vector<Frame> frames = panelFrames(plot);
  std::set<std::string> placed;
  for (std::size_t i = 0; i < plot.panels.size(); ++i)
    placed.merge(checkPanel(plot.panels[i], frames[i]));
  return placed;
}

TEST(PlotLabels, CoverNothingForEachNetworkOfATableOfLoops) {
  for (const Loop& l : kLoops) {
    const LoopReport report = reportOf(l.parameters);
    for (const NetworkReport& n : report.networks) {
      if (!n.components || !n.analysis || !n.analysis->fc) continue;
      const auto response = analysis::LoopResponse::of(*n.components, report.conditions);
      if (!response) continue;
      SCOPED_TRACE(std::string(l.name) + ", " + n.name);
      const PlottedNetwork plotted{n, *response};
      for (const Plot& plot : {makeBodePlot(bodePlotData(plotted, report)),
                               makeStepPlot(stepPlotData(plotted, report))}) {
        SCOPED_TRACE(plot.title);
        const std::set<std::string> placed = checkPlot(plot);
        // Left out only where the picture leaves no room: the lines'
        // labels and the band's always find one.
        for (const std::string& label : markerLabels(plot)) {
          if (isLineLabel(label)) {
            EXPECT_TRUE(placed.contains(label)) << label << " is left out";
          }
        }
      }
    }
  }
}

// The example of the README's plots keeps every one of its labels.
TEST(PlotLabels, TheHopExampleKeepsThemAll) {
  const LoopReport report = reportOf(testing::hopParameters());
  const auto plotted = plottedNetwork(report);
  ASSERT_TRUE(plotted);
  for (const Plot& plot : {makeBodePlot(bodePlotData(*plotted, report)),
                           makeStepPlot(stepPlotData(*plotted, report))}) {
    EXPECT_EQ(checkPlot(plot), markerLabels(plot)) << plot.title;
  }
}

// Every network of each loop overlaid: no label covers anything, drawn by
// any network; the first network's line labels and the loop's always find
// a place, as alone, and the key covers no frame.
TEST(PlotLabels, CoverNothingWithEveryNetworkOverlaid) {
  for (const Loop& l : kLoops) {
    SCOPED_TRACE(l.name);
    const LoopReport report = reportOf(l.parameters);
    const std::vector<PlottedNetwork> plotted = plottedNetworks(report);
    ASSERT_GT(plotted.size(), 1u);
    for (const Plot& plot : {makeBodePlot(bodePlotData(plotted, report)),
                             makeStepPlot(stepPlotData(plotted, report))}) {
      SCOPED_TRACE(plot.title);
      ASSERT_EQ(plot.key.size(), plotted.size());
      const std::set<std::string> placed = checkPlot(plot);
      for (const std::string& label : markerLabels(plot, true)) {
        if (isLineLabel(label)) {
          EXPECT_TRUE(placed.contains(label)) << label << " is left out";
        }
      }
      for (const KeyPlace& k : keyPlaces(plot)) {
        for (const Frame& f : panelFrames(plot))
          EXPECT_FALSE(k.box.overlaps({f.left, f.top, f.right(), f.bottom()})) << k.name;
      }
    }
  }
}

// The first network's labels take their places before any other
// network's: they are the same with the others' labels taken away, and
// lose a place only to another network's ink. With the README's example,
// rounded both ways, that is every one of them but the −180° point's,
// which the rounded networks' dots and curves crowd.
TEST(PlotLabels, TheFirstNetworksLabelsComeFirst) {
  for (const Loop& l : kLoops) {
    SCOPED_TRACE(l.name);
    const LoopReport report = reportOf(l.parameters);
    const std::vector<PlottedNetwork> plotted = plottedNetworks(report);
    for (const Plot& plot : {makeBodePlot(bodePlotData(plotted, report)),
                             makeStepPlot(stepPlotData(plotted, report))}) {
      SCOPED_TRACE(plot.title);
      Plot firstLabelsOnly = plot;
      for (Panel& p : firstLabelsOnly.panels) {
        for (Marker& m : p.markers) {
          if (m.trace.value_or(0) != 0) m.label.clear();
        }
      }
      const std::set<std::string> first = markerLabels(plot, true);
      std::set<std::string> placed;
      std::ranges::set_intersection(checkPlot(plot), first, std::inserter(placed, placed.end()));
      EXPECT_EQ(placed, checkPlot(firstLabelsOnly));
      if (l.name == std::string_view("hop example")) {
        for (const std::string& label : first) {
          if (!label.starts_with("−180° at")) {
            EXPECT_TRUE(placed.contains(label)) << label << " is left out";
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace norvek
