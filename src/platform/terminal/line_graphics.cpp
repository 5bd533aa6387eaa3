#include "platform/terminal/line_graphics.h"

#include <algorithm>
#include <array>
#include <bit>

#include "console/page.h"

namespace norvek {
namespace {

constexpr int kWidth = kCellWidth;
constexpr int kHeight = kCellHeight;

// A stroke must carry this share of the cell's lit pixels; the rest may be
// the ends of neighbouring shapes.
constexpr int kStrokeSharePercent = 70;

bool isLit(const Glyph& lit, int x, int y) {
  return (lit[y] >> (kWidth - 1 - x)) & 1;
}

int rowCount(const Glyph& lit, int y) {
  return std::popcount(lit[y]);
}

int columnCount(const Glyph& lit, int x) {
  int count = 0;
  for (int y = 0; y < kHeight; ++y) count += isLit(lit, x, y);
  return count;
}

// The horizontal line drawn at pixel row y.
char32_t horizontalLine(int y) {
  if (y < kHeight / 4) return U'▔';
  if (y >= kHeight * 3 / 4) return U'_';
  return U'─';
}

// The vertical line drawn at pixel column x.
char32_t verticalLine(int x) {
  if (x < kWidth / 4) return U'▏';
  if (x >= kWidth * 3 / 4) return U'▕';
  return U'│';
}

// Box-drawing characters by their arms: bit 0 left, 1 right, 2 up, 3 down.
constexpr std::array<char32_t, 16> kBoxByArms{
    U'┼', U'─', U'─', U'─', U'│', U'┘', U'└', U'┴', U'│', U'┐', U'┌', U'┬', U'│', U'┤', U'├', U'┼',
};

// Quadrant blocks by their lit quadrants: bit 0 top left, 1 top right,
// 2 bottom left, 3 bottom right.
constexpr std::array<char32_t, 16> kQuadrants{
    U' ', U'▘', U'▝', U'▀', U'▖', U'▌', U'▞', U'▛', U'▗', U'▚', U'▐', U'▜', U'▄', U'▙', U'▟', U'█',
};

struct Bounds {
  int left = kWidth, right = -1, top = kHeight, bottom = -1;
};

Bounds boundsOf(const Glyph& lit) {
  Bounds b;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (!isLit(lit, x, y)) continue;
      b.left = std::min(b.left, x);
      b.right = std::max(b.right, x);
      b.top = std::min(b.top, y);
      b.bottom = std::max(b.bottom, y);
    }
  }
  return b;
}

int busiestRow(const Glyph& lit) {
  int best = 0;
  for (int y = 1; y < kHeight; ++y) {
    if (rowCount(lit, y) > rowCount(lit, best)) best = y;
  }
  return best;
}

int busiestColumn(const Glyph& lit) {
  int best = 0;
  for (int x = 1; x < kWidth; ++x) {
    if (columnCount(lit, x) > columnCount(lit, best)) best = x;
  }
  return best;
}

bool mostOf(int part, int total) {
  return part * 100 >= total * kStrokeSharePercent;
}

// The arms that reach out from pixel (x, y) along its row and its column:
// bit 0 left, 1 right, 2 up, 3 down. A pixel on the cell's edge has its arm
// on that side in the neighbour, as where a lead meets a capacitor plate in
// the plate's middle.
int armsAt(const Glyph& lit, const CellBorder& border, int x, int y) {
  int arms = 0;
  for (int i = 0; i < x; ++i) arms |= isLit(lit, i, y) ? 1 : 0;
  for (int i = x + 1; i < kWidth; ++i) arms |= isLit(lit, i, y) ? 2 : 0;
  for (int i = 0; i < y; ++i) arms |= isLit(lit, x, i) ? 4 : 0;
  for (int i = y + 1; i < kHeight; ++i) arms |= isLit(lit, x, i) ? 8 : 0;
  if (x == 0 && (border.left >> y & 1)) arms |= 1;
  if (x == kWidth - 1 && (border.right >> y & 1)) arms |= 2;
  if (y == 0 && (border.above >> (kWidth - 1 - x) & 1)) arms |= 4;
  if (y == kHeight - 1 && (border.below >> (kWidth - 1 - x) & 1)) arms |= 8;
  return arms;
}

bool isBranch(int arms) {
  return (arms & 3) != 0 && (arms & 12) != 0;
}

// A straight stroke along an edge of the cell that a line of the neighbour
// meets end on: the arms of the corner or tee the two form; 0 when none
// meets it. (A neighbour lit all along the edge is a parallel line.)
int branchAtEdge(const Glyph& lit, const CellBorder& border, const Bounds& b) {
  constexpr int kMeetingWidth = 2;
  if (b.bottom - b.top <= 1 && (b.top == 0 || b.bottom == kHeight - 1)) {
    const int y = b.top == 0 ? 0 : kHeight - 1;
    const std::uint8_t beyond = y == 0 ? border.above : border.below;
    const auto meeting = static_cast<std::uint8_t>(beyond & lit[y]);
    if (meeting != 0 && std::popcount(beyond) <= kMeetingWidth) {
      const int arms = armsAt(lit, border, std::countl_zero(meeting), y);
      if (isBranch(arms)) return arms;
    }
  }
  if (b.right - b.left <= 1 && (b.left == 0 || b.right == kWidth - 1)) {
    const int x = b.left == 0 ? 0 : kWidth - 1;
    const std::uint16_t beyond = x == 0 ? border.left : border.right;
    if (std::popcount(beyond) > kMeetingWidth) return 0;
    for (int y = 0; y < kHeight; ++y) {
      if (!(beyond >> y & 1) || !isLit(lit, x, y)) continue;
      const int arms = armsAt(lit, border, x, y);
      if (isBranch(arms)) return arms;
    }
  }
  return 0;
}

// A small closed outline: hollow in the middle, and its middle row and
// middle column reach out to all four sides of its bounds.
bool isRing(const Glyph& lit, const Bounds& b) {
  if (b.right - b.left < 2 || b.bottom - b.top < 2) return false;
  const int middleX = (b.left + b.right) / 2;
  const int middleY = (b.top + b.bottom) / 2;
  return !isLit(lit, middleX, middleY) && isLit(lit, b.left, middleY) &&
         isLit(lit, b.right, middleY) && isLit(lit, middleX, b.top) &&
         isLit(lit, middleX, b.bottom);
}

// A thin slanting line: every row one short run, the runs moving steadily
// one way. Returns '/', '\\' or 0.
char32_t slant(const Glyph& lit, const Bounds& b) {
  if (b.bottom - b.top < 3 || b.right - b.left < 2) return 0;
  int previousCentre = -1;
  int rising = 0;
  int falling = 0;
  for (int y = b.top; y <= b.bottom; ++y) {
    const int count = rowCount(lit, y);
    if (count == 0 || count > 3) return 0;
    const int first = std::countl_zero(lit[y]);
    const int last = kWidth - 1 - std::countr_zero(lit[y]);
    if (last - first + 1 != count) return 0;  // not one run
    const int centre = first + last;          // doubled, to stay whole
    if (previousCentre >= 0) {
      falling += centre > previousCentre;
      rising += centre < previousCentre;
    }
    previousCentre = centre;
  }
  if (rising > 0 && falling == 0) return U'/';
  if (falling > 0 && rising == 0) return U'\\';
  return 0;
}

char32_t blockByDensity(const Glyph& lit, int total) {
  int quadrants = 0;
  for (int q = 0; q < 4; ++q) {
    const int left = (q % 2) * kWidth / 2;
    const int top = (q / 2) * kHeight / 2;
    int count = 0;
    for (int y = top; y < top + kHeight / 2; ++y) {
      for (int x = left; x < left + kWidth / 2; ++x) count += isLit(lit, x, y);
    }
    if (count * 2 > kWidth * kHeight / 4) quadrants |= 1 << q;
  }
  if (quadrants != 0) return kQuadrants[quadrants];
  return total * 4 < kWidth * kHeight ? U'░' : U'▒';
}

}  // namespace

char32_t lineGraphicsCharacter(const Glyph& lit, const CellBorder& border) {
  int total = 0;
  for (const std::uint8_t row : lit) total += std::popcount(row);
  if (total == 0) return U' ';

  const Bounds b = boundsOf(lit);
  if (const int arms = branchAtEdge(lit, border, b)) return kBoxByArms[arms];
  if (b.bottom - b.top <= 1) return horizontalLine(b.bottom);
  if (b.right - b.left <= 1) return verticalLine(b.left);

  const int y = busiestRow(lit);
  const int x = busiestColumn(lit);
  const bool horizontal = rowCount(lit, y) >= kWidth / 2;
  const bool vertical = columnCount(lit, x) >= kHeight / 2;
  const int onStroke = rowCount(lit, y) + columnCount(lit, x) - (isLit(lit, x, y) ? 1 : 0);
  if (horizontal && vertical && mostOf(onStroke, total)) {
    return kBoxByArms[armsAt(lit, border, x, y)];  // two strokes that cross or meet
  }
  if (horizontal && mostOf(rowCount(lit, y), total)) return horizontalLine(y);
  if (vertical && mostOf(columnCount(lit, x), total)) return verticalLine(x);

  if (isRing(lit, b)) return U'o';
  if (const char32_t c = slant(lit, b)) return c;
  return blockByDensity(lit, total);
}

}  // namespace norvek
