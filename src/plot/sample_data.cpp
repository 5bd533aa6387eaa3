/*
 * Pairs sampled columns into points and gathers the extent of their finite values.
 */
#include "plot/sample_data.h"

#include <algorithm>
#include <cmath>

namespace norvek {

std::vector<DataPoint> zipSamples(const std::vector<double>& xs, const std::vector<double>& ys) {
  const std::size_t n = std::min(xs.size(), ys.size());
  std::vector<DataPoint> points(n);
  // NaN values are copied as they are, so they still break the line.
  for (std::size_t i = 0; i < n; ++i) points[i] = {xs[i], ys[i]};
  return points;
}

void Extent::add(double value) {
  // A NaN or infinity is skipped here, so gaps in a curve leave the range alone.
  if (!std::isfinite(value)) return;
  if (!range_) {
    range_ = Range{value, value};
  } else {
    range_->min = std::min(range_->min, value);
    range_->max = std::max(range_->max, value);
  }
}

void Extent::add(const std::vector<double>& values) {
  for (const double v : values) add(v);
}

std::optional<Range> Extent::range() const {
  return range_;
}

}  // namespace norvek
