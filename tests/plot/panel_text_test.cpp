#include "plot/panel_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace norvek {
namespace {

// 800 × 300: the frame is x 76..776, y 40..248; a decade is 350 units.
Panel decades() {
  return {makeLogAxis(10, 1000, "Frequency (Hz)"), makeLinearAxis(-10, 10, "Level", "dB"), {}, {}};
}

PanelText placed(const Panel& p) {
  const Plot plot{"", 800, 300, {p}};
  return placePanelText(panelGeometry(p), panelFrames(plot)[0]);
}

const PlacedLabel* find(const PanelText& t, const std::string& text) {
  for (const PlacedLabel& l : t.labels) {
    if (l.text == text) return &l;
  }
  return nullptr;
}

// A line's label that would run into the legend goes to the other side
// of its line.
TEST(PanelText, ALineLabelMakesWayForTheLegend) {
  Panel p = decades();
  p.series.push_back({"|G|", Ink::primary, {{10, -9}, {1000, -9}}});
  p.series.push_back({"|T|", Ink::secondary, {{10, -8}, {1000, -8}}});
  p.markers.push_back(verticalLine(400, Ink::reference, "fr 400 Hz"));
  const PanelText t = placed(p);
  ASSERT_TRUE(t.legend);
  EXPECT_EQ(t.legend->entries.size(), 2u);
  EXPECT_EQ(t.legend->entries[0].swatchFrom.x, 776 - 110) << "in the upper right corner";
  const PlacedLabel* fr = find(t, "fr 400 Hz");
  ASSERT_TRUE(fr);
  EXPECT_FALSE(fr->box.overlaps(t.legend->box));
  const double line = 76 + 700 * std::log10(40.0) / 2;
  EXPECT_NEAR(fr->box.right, line - 4, 1e-9) << "to the left of its line";
  EXPECT_EQ(fr->at.at.y, 40 + 16) << "in the top row";
}

// A curve through a label's first place sends it to the next; a legend
// whose corner a curve takes goes to the next corner.
TEST(PanelText, CurvesSendLabelsAndTheLegendElsewhere) {
  Panel p = decades();
  // Over the right half: across the upper right corner and the band's
  // right end.
  p.series.push_back({"high", Ink::primary, {{100, 9}, {1000, 9}}});
  p.series.push_back({"", Ink::secondary, {{100, -1.5}, {1000, -1.5}}});
  p.markers.push_back(bandMarker(-20, 0, Ink::band, "|error| ≤ fe"));
  const PanelText t = placed(p);
  ASSERT_TRUE(t.legend);
  EXPECT_LT(t.legend->entries[0].swatchFrom.x, 200) << "upper left";
  const PlacedLabel* band = find(t, "|error| ≤ fe");
  ASSERT_TRUE(band);
  EXPECT_EQ(band->at.anchor, Anchor::start) << "the left end of the band, not the right";
}

// Where every place is crossed, the label is left out rather than drawn
// over the lines.
TEST(PanelText, ALabelWithNoRoomIsLeftOut) {
  Panel p = decades();
  for (int level = -10; level <= 10; ++level) {
    p.series.push_back({"", Ink::primary, {{10, double(level)}, {1000, double(level)}}});
  }
  p.markers.push_back(pointMarker(100, 0.5, Ink::figure, "peak"));
  p.markers.push_back(verticalLine(100, Ink::figure, "fc 100 Hz"));
  const PanelText t = placed(p);
  EXPECT_FALSE(t.legend) << "no named curve";
  EXPECT_TRUE(t.labels.empty());
}

}  // namespace
}  // namespace norvek
