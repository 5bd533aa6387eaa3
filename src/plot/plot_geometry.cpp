/*
 * Turns a panel's model into fractions of its axes. Grid lines and most markers are tested or cut
 * here against the range 0 to 1, while curves, areas and segments go through the clipping
 * functions. Markers with nothing to show are dropped, so a shape's index need not match its
 * marker's.
 */
#include "plot/plot_geometry.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace norvek {
namespace {

// Both ends count as inside. NaN fails both comparisons, so a value the axis cannot place is
// dropped too.
bool inside(double fraction) {
  return fraction >= 0 && fraction <= 1;
}

std::vector<Gridline> grid(const Axis& axis) {
  std::vector<Gridline> lines;
  for (const Tick& t : axis.ticks) {
    const double at = axis.fraction(t.value);
    if (inside(at)) lines.push_back({at, t.major, t.label});
  }
  return lines;
}

std::optional<Shape> shapeOf(const Marker& m, const Axis& x, const Axis& y) {
  Shape s{m.kind, m.ink, {}, {}, m.label, m.trace};
  switch (m.kind) {
    case MarkerKind::verticalLine: {
      const double u = x.fraction(m.at);
      if (!inside(u)) return std::nullopt;
      s.a = {u, 0};
      s.b = {u, 1};
      return s;
    }
    case MarkerKind::horizontalLine: {
      const double v = y.fraction(m.at);
      if (!inside(v)) return std::nullopt;
      s.a = {0, v};
      s.b = {1, v};
      return s;
    }
    case MarkerKind::point: {
      s.a = {x.fraction(m.x), y.fraction(m.y)};
      if (!inside(s.a.x) || !inside(s.a.y)) return std::nullopt;
      return s;
    }
    case MarkerKind::segment: {
      // A line between two points crosses the panel's rectangle in one stretch at most, so the
      // first run is enough.
      const std::vector<Polyline> runs = clipSeries({{m.x, m.y}, {m.x2, m.y2}}, x, y);
      if (runs.empty()) return std::nullopt;
      s.a = runs.front().front();
      s.b = runs.front().back();
      return s;
    }
    case MarkerKind::band: {
      const double v0 = y.fraction(m.from);
      const double v1 = y.fraction(m.to);
      if (std::isnan(v0) || std::isnan(v1)) return std::nullopt;
      // The bounds may come in either order: fractions 1.2 and 0.7 give 0.7 to 1. A band wholly
      // outside, such as 1.2 to 1.5, collapses onto the edge and fails the test below.
      const double low = std::clamp(std::min(v0, v1), 0.0, 1.0);
      const double high = std::clamp(std::max(v0, v1), 0.0, 1.0);
      if (!(high > low)) return std::nullopt;
      // Label placement reads b.y as the band's upper edge, so b must stay the higher corner.
      s.a = {0, low};
      s.b = {1, high};
      return s;
    }
    case MarkerKind::span: {
      const double u0 = x.fraction(m.from);
      const double u1 = x.fraction(m.to);
      if (std::isnan(u0) || std::isnan(u1)) return std::nullopt;
      const double low = std::clamp(std::min(u0, u1), 0.0, 1.0);
      const double high = std::clamp(std::max(u0, u1), 0.0, 1.0);
      if (!(high > low)) return std::nullopt;
      s.a = {low, 0};
      s.b = {high, 1};
      return s;
    }
  }
  return std::nullopt;
}

}  // namespace

PanelGeometry panelGeometry(const Panel& panel) {
  PanelGeometry g{grid(panel.x), grid(panel.y), {}, {}, {}};
  for (const Series& s : panel.series) {
    // A curve with no visible run is kept all the same, and its name can still stand in the
    // legend.
    g.curves.push_back({s.name, s.ink, clipSeries(s.points, panel.x, panel.y), s.trace});
  }
  for (const Area& a : panel.areas) {
    std::vector<Polyline> outlines = clipArea(a, panel.x, panel.y);
    if (!outlines.empty()) g.fills.push_back({a.ink, a.trace, std::move(outlines)});
  }
  for (const Marker& m : panel.markers) {
    if (auto shape = shapeOf(m, panel.x, panel.y)) g.shapes.push_back(std::move(*shape));
  }
  return g;
}

}  // namespace norvek
