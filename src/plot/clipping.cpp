#include "plot/clipping.h"

#include <algorithm>
#include <cmath>

namespace norvek {
namespace {

// Liang–Barsky: narrows the parameter interval [t0, t1] of from + t·delta
// by the half-plane p·t ≤ q.
bool narrow(double p, double q, double& t0, double& t1) {
  if (p == 0) return q >= 0;
  const double t = q / p;
  if (p < 0) {
    if (t > t1) return false;
    if (t > t0) t0 = t;
  } else {
    if (t < t0) return false;
    if (t < t1) t1 = t;
  }
  return true;
}

// A sample in fractions; nullopt when absent. An infinite y stays infinite.
std::optional<DataPoint> place(DataPoint p, const Axis& x, const Axis& y) {
  const double u = x.fraction(p.x);
  const double v = y.fraction(p.y);
  if (!std::isfinite(u) || std::isnan(v)) return std::nullopt;
  return DataPoint{u, v};
}

// A segment towards an infinite y is the vertical through its finite end:
// the limit of the line as the far sample runs off the scale. Both ends
// infinite leave nothing to draw.
std::optional<ClippedSegment> clipPlaced(DataPoint a, DataPoint b) {
  const bool aFinite = std::isfinite(a.y);
  const bool bFinite = std::isfinite(b.y);
  if (!aFinite && !bFinite) return std::nullopt;
  // Any y beyond the square does: the drop is vertical.
  if (!aFinite) a = {b.x, a.y > 0 ? 2.0 : -1.0};
  if (!bFinite) b = {a.x, b.y > 0 ? 2.0 : -1.0};
  return clipToUnitSquare(a, b);
}

// An edge's fraction with an off-scale value (±infinity) moved just past
// the border, where the clipping cuts it back onto the border.
double bounded(double v) {
  if (std::isinf(v)) return v > 0 ? 2.0 : -1.0;
  return v;
}

// Sutherland–Hodgman: the part of the outline on the side of one border
// where inside(p) holds; the border is crossed at `cut`.
template <typename Inside, typename Cut>
Polyline keep(const Polyline& outline, Inside inside, Cut cut) {
  Polyline out;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const DataPoint& p = outline[i];
    const DataPoint& q = outline[(i + 1) % outline.size()];
    if (inside(p)) out.push_back(p);
    if (inside(p) != inside(q)) out.push_back(cut(p, q));
  }
  return out;
}

Polyline clipOutline(Polyline outline) {
  const auto atX = [](double x) {
    return [x](DataPoint p, DataPoint q) {
      return DataPoint{x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)};
    };
  };
  const auto atY = [](double y) {
    return [y](DataPoint p, DataPoint q) {
      return DataPoint{p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y};
    };
  };
  outline = keep(
      outline, [](DataPoint p) { return p.x >= 0; }, atX(0));
  outline = keep(
      outline, [](DataPoint p) { return p.x <= 1; }, atX(1));
  outline = keep(
      outline, [](DataPoint p) { return p.y >= 0; }, atY(0));
  outline = keep(
      outline, [](DataPoint p) { return p.y <= 1; }, atY(1));
  return outline;
}

}  // namespace

std::optional<ClippedSegment> clipToUnitSquare(DataPoint from, DataPoint to) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  double t0 = 0;
  double t1 = 1;
  if (!narrow(-dx, from.x, t0, t1) || !narrow(dx, 1 - from.x, t0, t1) ||
      !narrow(-dy, from.y, t0, t1) || !narrow(dy, 1 - from.y, t0, t1)) {
    return std::nullopt;
  }
  // A segment that only touches a corner or runs along nothing.
  if (t0 >= t1 && (dx != 0 || dy != 0)) return std::nullopt;
  ClippedSegment s{from, to, t0 > 0, t1 < 1};
  if (s.fromCut) s.from = {from.x + t0 * dx, from.y + t0 * dy};
  if (s.toCut) s.to = {from.x + t1 * dx, from.y + t1 * dy};
  return s;
}

std::vector<Polyline> clipSeries(const std::vector<DataPoint>& points, const Axis& x,
                                 const Axis& y) {
  std::vector<Polyline> runs;
  // Whether the last run ends at the previous sample itself, so the next
  // segment continues it.
  bool open = false;
  std::optional<DataPoint> previous;
  for (const DataPoint& p : points) {
    const std::optional<DataPoint> current = place(p, x, y);
    if (previous && current) {
      if (const auto s = clipPlaced(*previous, *current)) {
        if (!open || s->fromCut) runs.push_back({s->from});
        runs.back().push_back(s->to);
        open = !s->toCut;
      } else {
        open = false;
      }
    } else {
      open = false;
    }
    previous = current;
  }
  return runs;
}

std::vector<Polyline> clipArea(const Area& area, const Axis& x, const Axis& y) {
  std::vector<Polyline> outlines;
  Polyline upper;
  Polyline lower;
  const auto close = [&] {
    if (upper.size() >= 2) {
      upper.insert(upper.end(), lower.rbegin(), lower.rend());
      Polyline clipped = clipOutline(std::move(upper));
      if (clipped.size() >= 3) outlines.push_back(std::move(clipped));
    }
    upper.clear();
    lower.clear();
  };
  const std::size_t n = std::min({area.x.size(), area.low.size(), area.high.size()});
  for (std::size_t i = 0; i < n; ++i) {
    const double u = x.fraction(area.x[i]);
    const double low = y.fraction(area.low[i]);
    const double high = y.fraction(area.high[i]);
    if (!std::isfinite(u) || std::isnan(low) || std::isnan(high)) {
      close();
      continue;
    }
    upper.push_back({u, bounded(high)});
    lower.push_back({u, bounded(low)});
  }
  close();
  return outlines;
}

}  // namespace norvek
