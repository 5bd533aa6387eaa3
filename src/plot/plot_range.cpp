/*
 * Turns a range policy and a loop's figures into sample positions: equal ratios for the Bode axis,
 * equal steps from zero for the time axis.
 */
#include "plot/plot_range.h"

#include <algorithm>
#include <cmath>

#include "plot/ticks.h"

namespace norvek {

std::vector<double> bodeFrequencies(const PlotRange& range, double fc, double fr) {
  const double low = fc / std::pow(10.0, range.decadesBelowCrossover);
  // With kFilePlotRange, fc = 1e4 and fr = 1e6, low is 100 and high is max(1e7, 1e6) = 1e7.
  const double high =
      std::max(fr * std::pow(10.0, range.decadesAboveReference), low * range.leastSpan);
  const int count = range.bodeSamples;
  std::vector<double> f(static_cast<std::size_t>(count));
  const double ratio = high / low;
  for (int i = 0; i < count; ++i)
    f[static_cast<std::size_t>(i)] = low * std::pow(ratio, double(i) / (count - 1));
  // pow can round the last sample slightly off, so the end is set exactly.
  f.back() = high;
  return f;
}

std::vector<double> stepTimes(const PlotRange& range, double fc, std::optional<double> lockTime,
                              std::optional<double> settlingTime) {
  // A missing time counts as 0 and so loses to a positive one.
  const double latest = std::max(lockTime.value_or(0), settlingTime.value_or(0));
  double end = latest > 0 ? latest * range.pastLatest : range.crossoverPeriods / fc;
  if (range.endOnTick) end = niceRange(0, end).max;
  const int count = range.stepSamples;
  std::vector<double> t;
  t.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) t.push_back(end * i / (count - 1));
  return t;
}

}  // namespace norvek
