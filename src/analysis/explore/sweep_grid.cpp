/*
 * Computes the values on a sweep's axes and converts between a point's number and its index on
 * each axis. The number is written in mixed radix, each axis's count being the base of its digit.
 * The constructor refuses a count of 0, by which the conversions would otherwise divide. Axis
 * values are computed when asked for and not stored.
 */
#include "analysis/explore/sweep_grid.h"

#include <cmath>
#include <stdexcept>

namespace norvek::analysis {

double axisValue(const GridAxis& axis, std::size_t i) {
  // The ends are returned as given because exp(log(x)) may miss x by rounding. Taking index 0
  // first also keeps a count of 1 away from the division by count − 1.
  if (i == 0) return axis.from;
  if (i + 1 >= axis.count) return axis.to;
  const double fraction = static_cast<double>(i) / static_cast<double>(axis.count - 1);
  if (axis.spacing == AxisSpacing::Log) {
    const double low = std::log(axis.from);
    // From 1 to 100 in three values, i = 1 gives exp(ln 100 · 0.5) = 10.
    return std::exp(low + (std::log(axis.to) - low) * fraction);
  }
  return axis.from + (axis.to - axis.from) * fraction;
}

std::vector<double> axisValues(const GridAxis& axis) {
  std::vector<double> values(axis.count);
  for (std::size_t i = 0; i < axis.count; ++i) values[i] = axisValue(axis, i);
  return values;
}

double gridPointCount(std::span<const GridAxis> axes) {
  double count = 1;
  for (const GridAxis& axis : axes) count *= static_cast<double>(axis.count);
  return count;
}

SweepGrid::SweepGrid(std::vector<GridAxis> axes) : axes_(std::move(axes)) {
  if (axes_.size() > kMaxAxes) throw std::invalid_argument("a sweep has at most three axes");
  for (const GridAxis& axis : axes_) {
    if (axis.count == 0) throw std::invalid_argument("an axis has at least one value");
  }
  // Checked in floating point before the integer product below, which could wrap.
  if (gridPointCount(axes_) > static_cast<double>(kMostGridPoints))
    throw std::length_error("a grid has at most 2^40 points");
  for (const GridAxis& axis : axes_) size_ *= axis.count;
}

GridIndices SweepGrid::indices(std::size_t point) const {
  GridIndices result{};
  // The last axis varies fastest, so its digit comes off first. With counts 2 and 3, point 4 gives
  // 4 % 3 = 1, then 4 / 3 = 1: indices 1 and 1, and back 1·3 + 1 = 4.
  for (std::size_t a = axes_.size(); a-- > 0;) {
    result[a] = point % axes_[a].count;
    point /= axes_[a].count;
  }
  return result;
}

std::size_t SweepGrid::point(const GridIndices& indices) const {
  std::size_t point = 0;
  for (std::size_t a = 0; a < axes_.size(); ++a) point = point * axes_[a].count + indices[a];
  return point;
}

std::vector<double> SweepGrid::values(std::size_t point) const {
  const GridIndices at = indices(point);
  std::vector<double> result(axes_.size());
  for (std::size_t a = 0; a < axes_.size(); ++a) result[a] = axisValue(axes_[a], at[a]);
  return result;
}

}  // namespace norvek::analysis
