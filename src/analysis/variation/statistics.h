// Order statistics and proportions of a Monte Carlo run.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace norvek::analysis {

// The p-quantile (0 ≤ p ≤ 1) of ascending values: linear between the order
// statistics at h = (n − 1)·p, x[⌊h⌋] + (h − ⌊h⌋)·(x[⌊h⌋ + 1] − x[⌊h⌋]), the
// rule most statistics packages use by default. Needs n ≥ 1.
double quantile(std::span<const double> ascending, double p);

struct Spread {
  double min = 0;
  double p1 = 0;  // 1st percentile
  double median = 0;
  double p99 = 0;  // 99th percentile
  double max = 0;

  friend bool operator==(const Spread&, const Spread&) = default;
};

// Of the values in any order; nothing when there are none.
std::optional<Spread> spreadOf(std::vector<double> values);

// A share of trials with its 95 % Wilson score interval, which stays inside
// [0, 1] and is not empty at 0 or n successes.
struct Proportion {
  std::size_t count = 0;
  std::size_t trials = 0;
  double share = 0;  // count/trials
  double low = 0;
  double high = 0;

  friend bool operator==(const Proportion&, const Proportion&) = default;
};

// Needs trials ≥ 1 and count ≤ trials.
Proportion wilsonProportion(std::size_t count, std::size_t trials);

}  // namespace norvek::analysis
