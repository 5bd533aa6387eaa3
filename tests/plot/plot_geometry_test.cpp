/*
 * Checks how panelGeometry turns a panel's markers and axis ticks into fractions of the panel,
 * with 0 at the left or bottom and 1 at the right or top. The panel helper supplies x from 10 to
 * 1000 on a log scale and y from -10 to 10 on a linear one. Each test adds its markers and reads
 * back shapes or grid lines.
 */
#include "plot/plot_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace norvek {
namespace {

Panel panel(std::vector<Marker> markers) {
  return {makeLogAxis(10, 1000, ""), makeLinearAxis(-10, 10, "", ""), {}, std::move(markers)};
}

TEST(PanelGeometry, MarkersAtTheirFractions) {
  const PanelGeometry g = panelGeometry(
      panel({verticalLine(100, Ink::figure, "fc"), horizontalLine(5, Ink::reference, ""),
             pointMarker(1000, -10, Ink::figure, "corner"),
             segmentMarker({100, 0}, {100, 20}, Ink::figure, "PM")}));
  ASSERT_EQ(g.shapes.size(), 4u);
  EXPECT_DOUBLE_EQ(g.shapes[0].a.x, 0.5);
  EXPECT_DOUBLE_EQ(g.shapes[0].a.y, 0);
  EXPECT_DOUBLE_EQ(g.shapes[0].b.y, 1);
  EXPECT_EQ(g.shapes[0].label, "fc");
  // On the linear axis 5 lies at (5 + 10) / 20 = 0.75.
  EXPECT_DOUBLE_EQ(g.shapes[1].a.y, 0.75);
  EXPECT_DOUBLE_EQ(g.shapes[1].b.x, 1);
  // A point on the corner of the range is inside.
  EXPECT_DOUBLE_EQ(g.shapes[2].a.x, 1);
  EXPECT_DOUBLE_EQ(g.shapes[2].a.y, 0);
  // The segment is cut at the top of the panel.
  EXPECT_DOUBLE_EQ(g.shapes[3].a.y, 0.5);
  EXPECT_DOUBLE_EQ(g.shapes[3].b.y, 1);
}

TEST(PanelGeometry, MarkersOutsideTheRangesOrAbsentHaveNoShape) {
  const PanelGeometry g = panelGeometry(
      panel({verticalLine(5, Ink::figure, "below"), verticalLine(NAN, Ink::figure, "absent"),
             horizontalLine(11, Ink::reference, "above"),
             pointMarker(100, 20, Ink::figure, "above"), pointMarker(-1, 0, Ink::figure, "no log"),
             segmentMarker({5, 0}, {5, 5}, Ink::figure, "left"),
             bandMarker(20, 30, Ink::band, "above"), verticalLine(1000, Ink::figure, "edge")}));
  // A marker without a shape leaves no empty entry, so the surviving line at the upper limit moves
  // up to index 0.
  ASSERT_EQ(g.shapes.size(), 1u);
  EXPECT_EQ(g.shapes[0].label, "edge");
}

TEST(PanelGeometry, BandsAreCutToThePanel) {
  Panel p = panel({bandMarker(0, 5, Ink::band, "fe")});
  p.y = makeLogAxis(1, 100, "");
  const PanelGeometry g = panelGeometry(p);
  ASSERT_EQ(g.shapes.size(), 1u);
  // From zero (below any log range) up to 5.
  EXPECT_DOUBLE_EQ(g.shapes[0].a.y, 0);
  // Two decades make up the axis, so 5 sits at log10(5) / 2, about 0.35.
  EXPECT_NEAR(g.shapes[0].b.y, std::log10(5) / 2, 1e-12);
  EXPECT_DOUBLE_EQ(g.shapes[0].a.x, 0);
  EXPECT_DOUBLE_EQ(g.shapes[0].b.x, 1);
}

TEST(PanelGeometry, GridLinesAtTheTicks) {
  const PanelGeometry g = panelGeometry(panel({}));
  ASSERT_EQ(g.xGrid.size(), 7u);  // 10 20 50 100 200 500 1000
  EXPECT_DOUBLE_EQ(g.xGrid[3].at, 0.5);
  EXPECT_TRUE(g.xGrid[3].major);
  EXPECT_EQ(g.xGrid[3].label, "100");
  // 200 is a tick between decades, hence minor, whereas 100 starts a decade.
  EXPECT_FALSE(g.xGrid[4].major);
  EXPECT_DOUBLE_EQ(g.yGrid.front().at, 0);
  EXPECT_DOUBLE_EQ(g.yGrid.back().at, 1);
}

}  // namespace
}  // namespace norvek
