#include "analysis/variation/statistics.h"

#include <algorithm>
#include <cmath>

namespace norvek::analysis {
namespace {

// The 97.5th percentile of the standard normal distribution.
constexpr double kZ95 = 1.959963984540054;

// The p-quantile of n values whose k-th smallest is orderStatistic(k).
template <typename OrderStatistic>
double interpolated(std::size_t n, double p, OrderStatistic&& orderStatistic) {
  const double h = static_cast<double>(n - 1) * p;
  const auto below = static_cast<std::size_t>(std::floor(h));
  if (below + 1 >= n) return orderStatistic(n - 1);
  const double fraction = h - static_cast<double>(below);
  const double low = orderStatistic(below);
  return low + fraction * (orderStatistic(below + 1) - low);
}

// The k-th smallest of the values for k that never decrease from one call
// to the next: each selection works only on what lies right of the one
// before, so the few order statistics of a spread cost O(n) together where
// a sort costs O(n log n).
class Selection {
 public:
  explicit Selection(std::vector<double>& values) : values_(values) {}

  double operator()(std::size_t k) {
    if (k >= unselected_) {
      const auto first = values_.begin() + static_cast<std::ptrdiff_t>(unselected_);
      std::nth_element(first, values_.begin() + static_cast<std::ptrdiff_t>(k), values_.end());
      unselected_ = k + 1;
    }
    return values_[k];
  }

 private:
  std::vector<double>& values_;
  std::size_t unselected_ = 0;  // values_[0, unselected_) hold their places
};

}  // namespace

double quantile(std::span<const double> ascending, double p) {
  return interpolated(ascending.size(), p, [&](std::size_t k) { return ascending[k]; });
}

std::optional<Spread> spreadOf(std::vector<double> values) {
  if (values.empty()) return std::nullopt;
  const std::size_t n = values.size();
  Selection at(values);
  // In ascending order of the statistics, as the selection needs.
  Spread s;
  s.min = at(0);
  s.p1 = interpolated(n, 0.01, at);
  s.median = interpolated(n, 0.5, at);
  s.p99 = interpolated(n, 0.99, at);
  s.max = at(n - 1);
  return s;
}

Proportion wilsonProportion(std::size_t count, std::size_t trials) {
  const double n = static_cast<double>(trials);
  const double share = static_cast<double>(count) / n;
  const double z2 = kZ95 * kZ95;
  const double centre = (share + z2 / (2 * n)) / (1 + z2 / n);
  const double half = kZ95 / (1 + z2 / n) * std::sqrt(share * (1 - share) / n + z2 / (4 * n * n));
  return {.count = count,
          .trials = trials,
          .share = share,
          // The ends are exact where the share is: no rounding past them.
          .low = count == 0 ? 0.0 : std::max(0.0, centre - half),
          .high = count == trials ? 1.0 : std::min(1.0, centre + half)};
}

}  // namespace norvek::analysis
