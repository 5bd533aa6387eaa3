#include "platform/terminal/curve_cells.h"

#include <memory>
#include <vector>

namespace norvek {
namespace {

// A run of one colour at least this long, along a pixel row or down a pixel
// column, is a straight stroke: a grid line, an axis, a frame, a marker line
// across a plot, hatching, a wire. A plotted curve is seldom that long and
// straight, and where it is, it is the line it has become.
constexpr int kLongRun = 16;

// The most pixels of other colours a stroke's run may have where a curve
// crosses it or runs along it for a while.
constexpr int kCrossingWidth = kCellWidth;

// A cell's curve is at most this many pixels: a one-pixel trace through
// 8×16 pixels has 8 to 16 of them, the lock plot's ringing two such traces.
// More is a fill, a dither or a hatch.
constexpr int kMaxCurvePixels = 3 * kCellHeight;

// A curve is told from the corners, tees and crossings of line graphics by
// its diagonal steps, and from the bits of a node's ring beside a wire by
// its size: at least this many steps and pixels.
constexpr int kMinDiagonalSteps = 1;
constexpr int kMinCurvePixels = 4;

// A dot is set when its 4×4 block holds at least this many of the curve's
// pixels, so that a trace that only grazes a block's corner leaves it
// clear.
constexpr int kDotPixels = 2;
constexpr int kBlock = 4;

// Marks the runs of one colour of at least kLongRun pixels along a line of
// `count` pixels, the i-th at index first + i·step. A few pixels of another
// colour (a curve crossing the line) do not break a run.
void markRuns(const Page& page, std::vector<std::uint8_t>& marks, int first, int step, int count) {
  const auto colour = [&](int i) { return page.pixels[first + i * step]; };
  int start = 0;
  while (start < count) {
    if (colour(start) == 0) {
      ++start;
      continue;
    }
    int end = start;  // the lit stretch [start, end)
    std::array<bool, 16> present{};
    while (end < count && colour(end) != 0) present[colour(end++)] = true;
    for (int c = 1; c < 16; ++c) {
      if (!present[c]) continue;
      for (int i = start; i < end;) {
        if (colour(i) != c) {
          ++i;
          continue;
        }
        int last = i;
        for (int k = i + 1; k < end && k - last <= kCrossingWidth + 1; ++k) {
          if (colour(k) == c) last = k;
        }
        if (last - i + 1 >= kLongRun) {
          for (int k = i; k <= last; ++k) {
            if (colour(k) == c) marks[first + k * step] = 1;
          }
        }
        i = last + 1;
      }
    }
    start = end;
  }
}

// The lit pixels of the page's graphics cells that lie on no straight
// stroke: what can be a curve. Glyphs are text, never part of one. Strokes
// are looked for only along the pixel rows and columns that pass through a
// graphics cell.
class LoosePixels {
 public:
  LoosePixels(const Page& page, const GridReading& reading)
      : page_(page), onStroke_(static_cast<std::size_t>(kPageWidth) * kPageHeight, 0) {
    std::array<bool, kGridRows> rows{};
    std::array<bool, kGridColumns> columns{};
    for (int i = 0; i < kGridRows * kGridColumns; ++i) {
      graphics_[i] = reading[i].kind == CellReading::Kind::Other;
      if (graphics_[i]) rows[i / kGridColumns] = columns[i % kGridColumns] = true;
    }
    for (int y = 0; y < kPageHeight; ++y) {
      if (rows[y / kCellHeight]) markRuns(page, onStroke_, y * kPageWidth, 1, kPageWidth);
    }
    for (int x = 0; x < kPageWidth; ++x) {
      if (columns[x / kCellWidth]) markRuns(page, onStroke_, x, kPageWidth, kPageHeight);
    }
  }

  // The colour of a pixel of a graphics cell; 0 for any other.
  std::uint8_t colour(int x, int y) const {
    if (x < 0 || x >= kPageWidth || y < 0 || y >= kPageHeight) return 0;
    if (!graphics_[(y / kCellHeight) * kGridColumns + x / kCellWidth]) return 0;
    return page_.at(x, y);
  }
  bool onStroke(int x, int y) const { return onStroke_[y * kPageWidth + x] != 0; }
  bool loose(int x, int y) const { return colour(x, y) != 0 && !onStroke(x, y); }

 private:
  const Page& page_;
  std::vector<std::uint8_t> onStroke_;
  std::array<bool, kGridRows * kGridColumns> graphics_{};
};

struct CellBox {
  int left;
  int top;
  bool contains(int x, int y) const {
    return x >= left && x < left + kCellWidth && y >= top && y < top + kCellHeight;
  }
};

CellBox boxOf(int row, int column) {
  return {column * kCellWidth, row * kCellHeight};
}

int loosePixelsIn(const LoosePixels& pixels, CellBox cell) {
  int count = 0;
  for (int y = cell.top; y < cell.top + kCellHeight; ++y) {
    for (int x = cell.left; x < cell.left + kCellWidth; ++x) count += pixels.loose(x, y);
  }
  return count;
}

// The diagonal steps of the loose pixels in and at the edges of the cell
// (two loose pixels that touch only at a corner, at least one of them in
// the cell), and the colour most of the stepping pixels in the cell have:
// the curve's own rather than that of a grid line it crosses.
struct Steps {
  int count = 0;
  std::uint8_t colour = 0;
};

Steps diagonalSteps(const LoosePixels& pixels, CellBox cell) {
  Steps steps;
  std::array<int, 16> colours{};
  for (int y = cell.top - 1; y < cell.top + kCellHeight; ++y) {
    for (int x = cell.left - 1; x <= cell.left + kCellWidth; ++x) {
      if (!pixels.loose(x, y)) continue;
      for (const int qx : {x - 1, x + 1}) {  // the pixel below on either diagonal
        const int qy = y + 1;
        if (!pixels.loose(qx, qy) || pixels.loose(qx, y) || pixels.loose(x, qy)) continue;
        if (!cell.contains(x, y) && !cell.contains(qx, qy)) continue;
        ++steps.count;
        if (cell.contains(x, y)) ++colours[pixels.colour(x, y)];
        if (cell.contains(qx, qy)) ++colours[pixels.colour(qx, qy)];
      }
    }
  }
  for (int c = 1; c < 16; ++c) {
    if (colours[c] > colours[steps.colour]) steps.colour = static_cast<std::uint8_t>(c);
  }
  return steps;
}

// The curve's pixels in the cell are its loose ones and those of strokes
// in its colour (where it runs straight for a while); each 4×4 block with
// at least kDotPixels of them sets its dot, and a cell whose blocks all
// have fewer sets the dot of its fullest one.
char32_t braillePattern(const LoosePixels& pixels, CellBox cell, std::uint8_t colour) {
  std::array<std::array<int, 2>, 4> blockPixels{};
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      const int px = cell.left + x;
      const int py = cell.top + y;
      if (pixels.loose(px, py) || (pixels.onStroke(px, py) && pixels.colour(px, py) == colour)) {
        ++blockPixels[y / kBlock][x / kBlock];
      }
    }
  }
  std::uint8_t dots = 0;
  int fullest = 0;
  std::uint8_t fullestDot = 0;
  for (int by = 0; by < kCellHeight / kBlock; ++by) {
    for (int bx = 0; bx < kCellWidth / kBlock; ++bx) {
      const int n = blockPixels[by][bx];
      if (n >= kDotPixels) dots |= kBrailleDot[by][bx];
      if (n > fullest) {
        fullest = n;
        fullestDot = kBrailleDot[by][bx];
      }
    }
  }
  if (dots == 0) dots = fullestDot;
  return static_cast<char32_t>(0x2800 + dots);
}

// The curve's pixels in colour `colour`: loose, or on a stroke of that colour.
bool tracePixel(const LoosePixels& pixels, int x, int y, std::uint8_t colour) {
  return pixels.loose(x, y) || (pixels.colour(x, y) == colour && pixels.onStroke(x, y));
}

// The colour of a curve cell beside `cell` whose trace goes on into it: one
// of its curve's pixels touches one of the cell's. 0 when there is none.
std::uint8_t continuedCurve(const LoosePixels& pixels, const GraphicsCells& cells, CellBox cell) {
  for (int y = cell.top - 1; y <= cell.top + kCellHeight; ++y) {
    for (int x = cell.left - 1; x <= cell.left + kCellWidth; ++x) {
      if (cell.contains(x, y) || pixels.colour(x, y) == 0) continue;
      const GraphicsCell& other = cells[(y / kCellHeight) * kGridColumns + x / kCellWidth];
      if (other.kind != GraphicsKind::Curve || !tracePixel(pixels, x, y, other.colour)) continue;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (cell.contains(x + dx, y + dy) && tracePixel(pixels, x + dx, y + dy, other.colour)) {
            return other.colour;
          }
        }
      }
    }
  }
  return 0;
}

}  // namespace

// The rule, for a graphics cell (one that holds no glyph of the font):
// take away the pixels on straight strokes (runs of kLongRun) and look at
// the loose pixels that remain.
// - Shade: more than kMaxCurvePixels loose pixels. A fill, dither or
//   hatching; line_graphics.h draws it by its density, as before.
// - Curve: at least kMinCurvePixels loose pixels with at least
//   kMinDiagonalSteps diagonal steps among them (a plotted trace moves by
//   such steps); or, beside a curve cell, pixels of that curve (loose, or
//   on a stroke in its colour) that go on from its own: where the trace
//   runs straight for a cell or more, flat or steep, or only grazes the
//   cell, or passes under a marker line drawn over it, the curve stays one
//   run of cells. Drawn in Braille (braillePattern) in the curve's colour.
// - Line shape: everything else. Wires, frames, axes, grid lines and their
//   corners, tees, crossings and ticks meet at right angles and have no
//   diagonal step; the bits of a node's ring beside a wire are fewer than
//   kMinCurvePixels. line_graphics.h draws them, as before.
GraphicsCells classifyGraphicsCells(const Page& page, const GridReading& reading) {
  GraphicsCells cells{};
  const LoosePixels pixels(page, reading);
  std::vector<int> continuations;  // the cells that may go on from a curve
  for (int row = 0; row < kGridRows; ++row) {
    for (int column = 0; column < kGridColumns; ++column) {
      const int i = row * kGridColumns + column;
      if (reading[i].kind != CellReading::Kind::Other) continue;
      const CellBox cell = boxOf(row, column);
      const int loose = loosePixelsIn(pixels, cell);
      if (loose > kMaxCurvePixels) {
        cells[i].kind = GraphicsKind::Shade;
        continue;
      }
      const Steps steps = diagonalSteps(pixels, cell);
      if (loose < kMinCurvePixels || steps.count < kMinDiagonalSteps) {
        continuations.push_back(i);
        continue;
      }
      cells[i] = {GraphicsKind::Curve, braillePattern(pixels, cell, steps.colour), steps.colour};
    }
  }
  // A straight stretch of a trace may span a few cells; go on until none
  // joins.
  for (bool joined = true; joined;) {
    joined = false;
    for (const int i : continuations) {
      if (cells[i].kind == GraphicsKind::Curve) continue;
      const int row = i / kGridColumns;
      const int column = i % kGridColumns;
      const std::uint8_t colour = continuedCurve(pixels, cells, boxOf(row, column));
      if (colour == 0) continue;
      cells[i] = {GraphicsKind::Curve, braillePattern(pixels, boxOf(row, column), colour), colour};
      joined = true;
    }
  }
  return cells;
}

}  // namespace norvek
