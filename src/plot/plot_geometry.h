// What a panel shows, in axis fractions ((0, 0) lower left, (1, 1) upper
// right): its grid lines, its curves cut to the ranges and the markers that
// fall inside them. Any output maps these onto its own frame; this is where
// the decisions about what is visible are made, once.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "plot/clipping.h"
#include "plot/plot_model.h"

namespace norvek {

struct Gridline {
  double at = 0;  // fraction along its axis
  bool major = false;
  std::string label;
};

struct Curve {
  std::string name;
  Ink ink = Ink::primary;
  std::vector<Polyline> runs;
  std::optional<std::size_t> trace{};
};

struct Fill {
  Ink ink = Ink::primary;
  std::optional<std::size_t> trace{};
  std::vector<Polyline> outlines;  // closed
};

// A marker as drawn: a line from a to b (vertical and horizontal lines,
// segments), a dot at a (points) or a rectangle with corners a and b (bands).
struct Shape {
  MarkerKind kind = MarkerKind::point;
  Ink ink = Ink::figure;
  DataPoint a;
  DataPoint b;
  std::string label;
  std::optional<std::size_t> trace{};
};

struct PanelGeometry {
  std::vector<Gridline> xGrid;
  std::vector<Gridline> yGrid;
  std::vector<Curve> curves;
  std::vector<Shape> shapes;  // in the order of the markers
  std::vector<Fill> fills{};  // the areas that show
};

// A marker outside the ranges (or with an absent value) has no shape; a band
// or segment partly outside is cut to the panel.
PanelGeometry panelGeometry(const Panel& panel);

}  // namespace norvek
