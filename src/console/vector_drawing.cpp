#include "console/vector_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "base/runtime_error.h"

namespace norvek {
namespace {

// Region code bits of a point relative to the clip rectangle.
constexpr unsigned kLeft = 1;
constexpr unsigned kRight = 2;
constexpr unsigned kAbove = 4;
constexpr unsigned kBelow = 8;

unsigned regionCode(PixelPoint p, const PixelRect& clip) {
  unsigned code = 0;
  if (p.x < clip.x1) code |= kLeft;
  if (p.x > clip.x2) code |= kRight;
  if (p.y < clip.y1) code |= kAbove;
  if (p.y > clip.y2) code |= kBelow;
  return code;
}

// numerator / denominator rounded to the nearest integer, halves away from 0.
std::int64_t roundedQuotient(std::int64_t numerator, std::int64_t denominator) {
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  const std::int64_t half = denominator / 2;
  return numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
}

void plot(Page& page, const PixelRect& clip, int x, int y, std::uint8_t colour) {
  if (clip.contains(x, y)) page.at(x, y) = colour;
}

}  // namespace

bool clipSegment(PixelPoint& a, PixelPoint& b, const PixelRect& clip) {
  // Intersections are always taken on the original line, so rounding errors
  // do not add up from one edge to the next.
  const PixelPoint from = a;
  const std::int64_t dx = std::int64_t{b.x} - a.x;
  const std::int64_t dy = std::int64_t{b.y} - a.y;
  unsigned codeA = regionCode(a, clip);
  unsigned codeB = regionCode(b, clip);
  // Each pass puts one end on an edge; a segment that only grazes a corner
  // could bounce between two edges, hence the bound.
  for (int pass = 0; pass < 8; ++pass) {
    if ((codeA | codeB) == 0) return true;
    if ((codeA & codeB) != 0) return false;
    const bool moveA = codeA != 0;
    const unsigned code = moveA ? codeA : codeB;
    PixelPoint cut;
    if ((code & (kAbove | kBelow)) != 0) {
      cut.y = (code & kAbove) != 0 ? clip.y1 : clip.y2;
      cut.x = static_cast<int>(from.x + roundedQuotient(dx * (cut.y - from.y), dy));
    } else {
      cut.x = (code & kLeft) != 0 ? clip.x1 : clip.x2;
      cut.y = static_cast<int>(from.y + roundedQuotient(dy * (cut.x - from.x), dx));
    }
    if (moveA) {
      a = cut;
      codeA = regionCode(a, clip);
    } else {
      b = cut;
      codeB = regionCode(b, clip);
    }
  }
  return false;
}

void drawSegment(Page& page, const PixelRect& clip, PixelPoint a, PixelPoint b,
                 std::uint8_t colour) {
  if (!clipSegment(a, b, clip)) return;
  // Bresenham along the longer axis; for horizontal and vertical segments
  // this is every pixel between the ends.
  const int dx = std::abs(b.x - a.x);
  const int dy = -std::abs(b.y - a.y);
  const int stepX = a.x < b.x ? 1 : -1;
  const int stepY = a.y < b.y ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    plot(page, clip, a.x, a.y, colour);
    if (a == b) return;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      a.x += stepX;
    }
    if (twice <= dx) {
      error += dx;
      a.y += stepY;
    }
  }
}

void drawRing(Page& page, const PixelRect& clip, PixelPoint centre, int radius,
              std::uint8_t colour) {
  int a = 0;
  int b = radius;
  int e = 1 - radius;
  for (;;) {
    for (const int sx : {-1, 1}) {
      for (const int sy : {-1, 1}) {
        plot(page, clip, centre.x + sx * b, centre.y + sy * a, colour);
        plot(page, clip, centre.x + sx * a, centre.y + sy * b, colour);
      }
    }
    if (a >= b) return;
    if (e >= 0) {
      e = e - 2 * b + 2;
      --b;
    }
    e = e + 2 * a + 3;
    ++a;
  }
}

void fillRect(Page& page, const PixelRect& rect, std::uint8_t colour) {
  const int x1 = std::max(rect.x1, 0);
  const int x2 = std::min(rect.x2, kPageWidth - 1);
  const int y1 = std::max(rect.y1, 0);
  const int y2 = std::min(rect.y2, kPageHeight - 1);
  if (x1 > x2) return;
  for (int y = y1; y <= y2; ++y) {
    std::fill(&page.at(x1, y), &page.at(x2, y) + 1, colour);
  }
}

int roundToPixel(double value) {
  // Anything this far out overflows anyway; the bound keeps floor() exact.
  if (!(std::abs(value) < 1e9)) throw RuntimeError(ErrorNumber::Overflow);
  double rounded = std::floor(value);
  const double fraction = value - rounded;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
  if (rounded < kPixelMin || rounded > kPixelMax) throw RuntimeError(ErrorNumber::Overflow);
  return static_cast<int>(rounded);
}

LogicalMapping::LogicalMapping(const PixelRect& viewport)
    : originX_(viewport.x1), originY_(viewport.y1) {}

LogicalMapping::LogicalMapping(const PixelRect& viewport, double wx1, double wy1, double wx2,
                               double wy2)
    : hasWindow_(true),
      originX_(viewport.x1),
      originY_(viewport.y1),
      wx1_(wx1),
      wy2_(wy2),
      sx_((viewport.x2 - viewport.x1) / (wx2 - wx1)),
      sy_((viewport.y2 - viewport.y1) / (wy2 - wy1)) {}

PixelPoint LogicalMapping::toPixel(double x, double y) const {
  if (!hasWindow_) return {roundToPixel(originX_ + x), roundToPixel(originY_ + y)};
  return {roundToPixel(originX_ + (x - wx1_) * sx_), roundToPixel(originY_ + (wy2_ - y) * sy_)};
}

}  // namespace norvek
