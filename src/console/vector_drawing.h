// Raster operations of the graphics half of the console: clipping a segment
// to a rectangle, drawing it, plotting a circle outline, and the mapping from
// logical coordinates (y up) to pixels. They work on a Page and know nothing
// of the text grid.
#pragma once

#include <cstdint>

#include "console/page.h"

namespace norvek {

inline constexpr int kPixelMin = -32768;  // pixel coordinates are 16-bit
inline constexpr int kPixelMax = 32767;

struct PixelPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// An inclusive pixel rectangle, x1 <= x2 and y1 <= y2.
struct PixelRect {
  int x1 = 0;
  int y1 = 0;
  int x2 = kPageWidth - 1;
  int y2 = kPageHeight - 1;

  bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
  // x1 + (x2 − x1 + 1) div 2, and the same for y: (320, 240) for the page.
  PixelPoint centre() const { return {x1 + (x2 - x1 + 1) / 2, y1 + (y2 - y1 + 1) / 2}; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

inline constexpr PixelRect kWholePage{};

// Cuts the segment a–b down to the part inside `clip` (region codes against
// the four edges). Returns false when no part of it lies inside.
bool clipSegment(PixelPoint& a, PixelPoint& b, const PixelRect& clip);

// Sets every pixel of the segment from a to b, both ends included, that lies
// inside `clip`. Horizontal and vertical segments are exact; sloped ones step
// along the longer axis.
void drawSegment(Page& page, const PixelRect& clip, PixelPoint a, PixelPoint b,
                 std::uint8_t colour);

// The midpoint circle of radius r >= 0 around `centre`: eight-way symmetric
// points, those outside `clip` skipped. Radius 2 gives a ring of 12 pixels;
// radius 0 the centre alone.
void drawRing(Page& page, const PixelRect& clip, PixelPoint centre, int radius,
              std::uint8_t colour);

// Sets every pixel of the rectangle (inclusive) that lies on the page.
void fillRect(Page& page, const PixelRect& rect, std::uint8_t colour);

// The value rounded to the nearest integer, halves to the even neighbour,
// whatever the floating-point rounding mode. Raises "Overflow" when the
// result is outside the 16-bit pixel range (also for NaN and infinities).
int roundToPixel(double value);

// Logical coordinates onto a viewport. Without a logical window a logical
// point is a pixel offset from the viewport's top-left corner; with one,
// y points up and the window's corners meet the viewport's.
class LogicalMapping {
 public:
  LogicalMapping() = default;
  LogicalMapping(const PixelRect& viewport, double wx1, double wy1, double wx2, double wy2);
  explicit LogicalMapping(const PixelRect& viewport);

  // Raises "Overflow" for a pixel outside the 16-bit range.
  PixelPoint toPixel(double x, double y) const;
  // A logical x distance in pixels; raises "Overflow" like toPixel.
  int toPixelLength(double length) const { return roundToPixel(length * sx_); }

  double sx() const { return sx_; }
  double sy() const { return sy_; }

 private:
  bool hasWindow_ = false;
  int originX_ = 0;
  int originY_ = 0;
  double wx1_ = 0;
  double wy2_ = 0;
  double sx_ = 1;
  double sy_ = 1;
};

}  // namespace norvek
