#include "plot/clipping.h"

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

}  // namespace norvek
