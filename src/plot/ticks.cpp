#include "plot/ticks.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace norvek {
namespace {

constexpr std::array<double, 3> kMantissas{1, 2, 5};  // of the log ticks
// A log axis numbers its 2 and 5 only up to this many decades.
constexpr double kLabelledDecades = 5;

// Comparisons of tick values against the range allow for the rounding of
// step multiples and decade powers.
constexpr double kSlack = 1e-9;

}  // namespace

// The mantissa nearest to the rough step on a log scale: the boundaries lie
// at the geometric means √2, √10 and √50.
double niceStep(double span, int target) {
  const double rough = span / std::max(target, 1);
  const double decade = std::pow(10.0, std::floor(std::log10(rough)));
  const double mantissa = rough / decade;
  if (mantissa < std::sqrt(2.0)) return decade;
  if (mantissa < std::sqrt(10.0)) return 2 * decade;
  if (mantissa < std::sqrt(50.0)) return 5 * decade;
  return 10 * decade;
}

Range widened(double min, double max) {
  if (!std::isfinite(min) || !std::isfinite(max)) return {0, 1};
  if (max > min) return {min, max};
  const double half = min == 0 ? 1 : std::abs(min) * 0.1;
  return {min - half, min + half};
}

std::vector<TickValue> linearTicks(double min, double max, int target) {
  const Range range = widened(min, max);
  return ticksEvery(range.min, range.max, niceStep(range.max - range.min, target));
}

std::vector<TickValue> ticksEvery(double min, double max, double step) {
  std::vector<TickValue> ticks;
  // Multiples of the step rather than repeated sums, so no error builds up.
  const double first = std::ceil(min / step - kSlack);
  const double last = std::floor(max / step + kSlack);
  for (double i = first; i <= last; ++i) {
    double value = i * step;
    if (std::abs(value) < step * 0.01) value = 0;
    ticks.push_back({value, true, true});
  }
  return ticks;
}

std::optional<StepGrid> gridOfIntervals(Range range, int intervals, std::span<const double> steps) {
  if (!std::isfinite(range.min) || !std::isfinite(range.max) || range.max < range.min)
    return std::nullopt;
  for (const double step : steps) {
    const double low = std::floor(range.min / step + kSlack);
    const double high = std::ceil(range.max / step - kSlack);
    const double spare = intervals - (high - low);
    if (spare < 0) continue;
    const double below = std::floor(spare / 2);
    // 0 rather than −0, which would be numbered "-0".
    return StepGrid{(low - below) * step + 0.0, (high + spare - below) * step + 0.0, step};
  }
  return std::nullopt;
}

Range niceRange(double min, double max, int target) {
  const Range range = widened(min, max);
  min = range.min;
  max = range.max;
  const double step = niceStep(max - min, target);
  return {std::floor(min / step + kSlack) * step, std::ceil(max / step - kSlack) * step};
}

std::vector<TickValue> logTicks(double min, double max) {
  const bool allLabelled = std::log10(max / min) <= kLabelledDecades;
  std::vector<TickValue> ticks;
  const int firstDecade = static_cast<int>(std::floor(std::log10(min)));
  const int lastDecade = static_cast<int>(std::floor(std::log10(max)));
  for (int d = firstDecade; d <= lastDecade; ++d) {
    const double decade = std::pow(10.0, d);
    for (const double m : kMantissas) {
      const double value = m * decade;
      if (value < min * (1 - kSlack) || value > max * (1 + kSlack)) continue;
      const bool major = m == 1;
      ticks.push_back({value, major, major || allLabelled});
    }
  }
  if (ticks.size() >= 2) return ticks;
  // Less than a 1-2-5 step wide (3 to 4.5, say): plain steps, still placed
  // on the log scale by the axis.
  return linearTicks(min, max, 4);
}

}  // namespace norvek
