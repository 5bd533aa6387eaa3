// The text inside a panel's frame: the legend of its named curves and the
// labels of its markers, placed so that none covers another, a curve or a
// marker. Any output that draws the panel at a frame writes them here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "plot/label_placement.h"
#include "plot/plot_geometry.h"
#include "plot/plot_layout.h"

namespace norvek {

// How thick things are drawn, in drawing units; the labels keep clear of
// them by these widths.
struct StrokeWidths {
  double curve = 1.6;
  double lightCurve = 0.9;  // a trace's secondary curve, beside its primary
  double line = 1.2;        // vertical and horizontal marker lines
  double segment = 2.4;     // a margin drawn as a gap
  double bandEdge = 1;
  double dotRadius = 3.5;
};
inline constexpr StrokeWidths kStrokes{};

struct LegendEntry {
  std::string name;
  Ink ink = Ink::primary;
  DataPoint swatchFrom, swatchTo;  // a short line in the curve's ink
  DataPoint text;                  // where the name starts, on its baseline
  // The curve's trace: several traces share the entry, which then shows
  // the curve's role (its stroke) rather than a colour; the key shows those.
  std::optional<std::size_t> trace{};
};

struct Legend {
  std::vector<LegendEntry> entries;
  Box box;  // swatches and names
};

struct PlacedLabel {
  std::string text;
  Ink ink = Ink::figure;
  LabelPosition at;
  Box box;
  std::optional<std::size_t> trace{};
};

struct PanelText {
  std::optional<Legend> legend;     // none without named curves; a name once
  std::vector<PlacedLabel> labels;  // the marker labels that found a place, in marker order
};

// With LegendPlace::right the legend stands in the column right of the
// frame, where nothing else is, and the labels have all of the frame.
PanelText placePanelText(const PanelGeometry& g, const Frame& f,
                         LegendPlace legendPlace = LegendPlace::inside);

}  // namespace norvek
