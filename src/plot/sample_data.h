// Helpers of the plot builders for sampled data.
#pragma once

#include <optional>
#include <vector>

#include "plot/plot_model.h"
#include "plot/ticks.h"

namespace norvek {

// (xs[i], ys[i]) over the common length of the two.
std::vector<DataPoint> zipSamples(const std::vector<double>& xs, const std::vector<double>& ys);

// The smallest and largest of the finite values added; nullopt when there
// is none.
class Extent {
 public:
  void add(double value);
  void add(const std::vector<double>& values);
  void add(const std::optional<double>& value) {
    if (value) add(*value);
  }
  std::optional<Range> range() const;

 private:
  std::optional<Range> range_;
};

}  // namespace norvek
