/*
 * Reduces a set of numbers to interpolated percentiles, and a count of successes to a share with a
 * confidence interval. The percentiles are all read from one sorted copy, so quantile relies on
 * its caller for the ascending order.
 */
#include "analysis/statistics.h"

#include <algorithm>
#include <cmath>

namespace norvek::analysis {
namespace {

// The 97.5th percentile of the standard normal distribution.
constexpr double kZ95 = 1.959963984540054;

}  // namespace

double quantile(std::span<const double> ascending, double p) {
  // The span must not be empty, because size() - 1 is unsigned and would wrap. Five values at p =
  // 0.99 give h = 3.96, which is 96 % of the way from the fourth value to the fifth.
  const double h = static_cast<double>(ascending.size() - 1) * p;
  const auto below = static_cast<std::size_t>(std::floor(h));
  // Reached at p = 1 and for a single value, where no upper neighbour exists.
  if (below + 1 >= ascending.size()) return ascending.back();
  const double fraction = h - static_cast<double>(below);
  return ascending[below] + fraction * (ascending[below + 1] - ascending[below]);
}

std::optional<Spread> spreadOf(std::vector<double> values) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  return Spread{.min = values.front(),
                .p1 = quantile(values, 0.01),
                .median = quantile(values, 0.5),
                .p99 = quantile(values, 0.99),
                .max = values.back()};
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
