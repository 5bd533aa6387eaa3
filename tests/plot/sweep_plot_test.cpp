#include "plot/sweep_plot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "plot/heat_map.h"

namespace norvek {
namespace {

using ::testing::HasSubstr;

// Every segment of a level of the plane v = x + 2y lies on x + 2y = level,
// and they join into one line across the grid.
TEST(Contours, FollowTheLevelOfAPlane) {
  const std::vector<double> f = {0, 0.25, 0.5, 0.75, 1};
  std::vector<double> values;
  for (const double x : f)
    for (const double y : f) values.push_back(x + 2 * y);
  for (const double level : {0.3, 1.0, 2.2}) {
    SCOPED_TRACE(level);
    const auto segments = contourSegments(f, f, values, level);
    ASSERT_FALSE(segments.empty());
    for (const ContourSegment& s : segments)
      for (const DataPoint p : {s.a, s.b}) EXPECT_NEAR(p.x + 2 * p.y, level, 1e-12);
  }
  EXPECT_TRUE(contourSegments(f, f, values, 3.5).empty()) << "above every value";
}

// A square with a corner without a value has no segment; a saddle gets two.
TEST(Contours, SkipBlankCornersAndSplitSaddles) {
  const std::vector<double> f = {0, 1};
  EXPECT_TRUE(contourSegments(f, f, {0, 1, NAN, 1}, 0.5).empty());
  // v(0,0) = 1, v(1,0) = 0, v(1,1) = 1, v(0,1) = 0: high corners opposite.
  EXPECT_EQ(contourSegments(f, f, {1, 0, 0, 1}, 0.5).size(), 2u);
}

TEST(HeatMap, LeavesPointsWithoutAValueBlankAndCountsThem) {
  HeatMapData d;
  d.x = {1, 2, 3};
  d.y = {10, 100};
  d.logY = true;
  d.values = {1, 2, 3, 4, NAN, NAN};
  d.valueTitle = "lock";
  d.unit = "s";
  // A blank cell is a failure only where its point failed.
  const std::pair<std::size_t, std::string_view> legends[] = {
      {0, "no value: 2 points<"}, {1, "no value: 2 points, 1 failed<"}, {2, "failed: 2 points<"}};
  for (const auto& [failed, legend] : legends) {
    d.failedPoints = failed;
    const std::string svg = writeHeatMapSvg(d);
    std::size_t cells = 0;
    for (std::size_t at = 0; (at = svg.find("class=\"cell\"", at)) != std::string::npos; ++at)
      ++cells;
    EXPECT_EQ(cells, 4u);
    EXPECT_THAT(svg, HasSubstr(legend));
    EXPECT_THAT(svg, HasSubstr("class=\"contour\""));
  }
}

TEST(SweepPlot, APanelPerFigureOverOneAxisWithTheGapsInTheLegend) {
  SweepPlotData d;
  d.x = {1, 2, 3, 4};
  d.xTitle = "B";
  d.xUnit = "kHz";
  d.panels = {{"fc", "Hz", true, {{"classic", {100, NAN, 300, 400}}}},
              {"PM", "°", false, {{"classic", {40, NAN, 42, 43}}, {"exact", {45, 45, 45, 45}}}}};
  d.failedPoints = 1;
  const Plot plot = makeSweepPlot(d);
  ASSERT_EQ(plot.panels.size(), 2u);
  EXPECT_EQ(plot.panels[0].x.min, plot.panels[1].x.min);
  EXPECT_TRUE(std::isnan(plot.panels[1].series[0].points[1].y));
  EXPECT_EQ(plot.panels[1].series[1].name, "exact");
  EXPECT_EQ(plot.panels[0].series.back().name, "failed: 1 point, blank");
}

}  // namespace
}  // namespace norvek
