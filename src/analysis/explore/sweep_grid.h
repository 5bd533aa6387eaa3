// The grid of a sweep: up to three axes, each a range of values spaced
// linearly or logarithmically, and the numbering of its points in grid
// order (the first axis outermost, the last one varying fastest).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace norvek::analysis {

enum class AxisSpacing { Linear, Log };

inline constexpr std::size_t kDefaultAxisCount = 21;
inline constexpr std::size_t kMaxAxes = 3;
// The most points a grid may have: at a million points a second, 2^40 take
// thirteen days, and the point numbers stay far from wrapping (where a
// size is 32 bits, as in WebAssembly, its largest value is the limit).
inline constexpr std::uint64_t kMostGridPoints =
    std::min<std::uint64_t>(std::uint64_t{1} << 40, std::numeric_limits<std::size_t>::max());

// `count` values from `from` to `to`, both exact. Linear spacing may run
// downwards (from > to); log spacing needs 0 < from <= to. A single value
// has from == to. The parsers check this; the grid assumes it.
struct GridAxis {
  double from = 0;
  double to = 0;
  std::size_t count = kDefaultAxisCount;
  AxisSpacing spacing = AxisSpacing::Linear;

  friend bool operator==(const GridAxis&, const GridAxis&) = default;
};

// Value i of the axis: from + (to − from)·i/(count − 1), or for log spacing
// exp of the same in ln; the last value is `to` itself.
double axisValue(const GridAxis& axis, std::size_t i);
std::vector<double> axisValues(const GridAxis& axis);

// The number of points of a grid of these axes, the product of the counts
// taken in floating point so that it cannot wrap: exact far past
// kMostGridPoints, and the size of a grid too large to be swept.
double gridPointCount(std::span<const GridAxis> axes);

using GridIndices = std::array<std::size_t, kMaxAxes>;

class SweepGrid {
 public:
  // At most kMaxAxes axes, each with a count of at least 1, and at most
  // kMostGridPoints points.
  explicit SweepGrid(std::vector<GridAxis> axes);

  const std::vector<GridAxis>& axes() const { return axes_; }
  // The number of points: the product of the counts (1 without axes).
  std::size_t size() const { return size_; }

  // The index on each axis of point `point` (unused axes 0), and back.
  GridIndices indices(std::size_t point) const;
  std::size_t point(const GridIndices& indices) const;

  // The axis values of a point, one per axis.
  std::vector<double> values(std::size_t point) const;

 private:
  std::vector<GridAxis> axes_;
  std::size_t size_ = 1;
};

}  // namespace norvek::analysis
