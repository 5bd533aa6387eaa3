/*
 * Builds axes in three steps: settle the range, get tick values for it, then turn those values
 * into labels. Tick values stay in data units even where the labels are scaled by an SI prefix, so
 * fraction places ticks and data alike.
 */
#include "plot/axis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "plot/number_format.h"
#include "plot/ticks.h"

namespace norvek {
namespace {

// A range a log axis can show: positive and not empty; a range with nothing
// positive in it becomes one decade.
Range widenedLog(double min, double max) {
  // Written as !(max > 0) so that NaN is caught too.
  if (!(max > 0) || !std::isfinite(max)) return {1, 10};
  // Three decades below max: 0 to 1000 becomes 1 to 1000.
  if (!(min > 0) || !std::isfinite(min)) min = max / 1000;
  // One decade centred on min: 10 to 10 becomes about 3.16 to 31.6.
  if (!(max > min)) return {min / std::sqrt(10.0), min * std::sqrt(10.0)};
  return {min, max};
}

// Enough decimals to tell ticks `step` apart: those of its leading digit,
// and one more for each digit after it (2.5 needs one, 0.25 two).
int decimalsFor(double step) {
  constexpr int kMostDecimals = 12;
  // The 1e-9 keeps a logarithm that lands just under a whole number from costing an extra decimal.
  // For 0.25 the start is 1; 2.5 is not whole, so the loop goes on to 2, where 25 is.
  int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
  for (; decimals < kMostDecimals; ++decimals) {
    const double scaled = step * std::pow(10.0, decimals);
    if (std::abs(scaled - std::round(scaled)) <= 1e-6 * scaled) break;
  }
  return decimals;
}

}  // namespace

double Axis::fraction(double value) const {
  if (std::isnan(value)) return value;
  if (scale == AxisScale::linear) return (value - min) / (max - min);
  if (value <= 0) return -std::numeric_limits<double>::infinity();
  // A ratio of logarithms, so the base does not matter: on 1 to 100, the value 10 is at 0.5.
  return std::log(value / min) / std::log(max / min);
}

Axis makeLogAxis(double min, double max, std::string title) {
  const Range range = widenedLog(min, max);
  Axis axis{AxisScale::logarithmic, range.min, range.max, std::move(title), {}};
  for (const TickValue& t : logTicks(range.min, range.max)) {
    axis.ticks.push_back({t.value, t.major, t.labelled ? formatSi(t.value) : std::string()});
  }
  return axis;
}

Axis makeLinearAxis(double min, double max, std::string title, std::string unit,
                    TickNumbers numbers) {
  const Range range = widened(min, max);
  const std::vector<TickValue> values = linearTicks(range.min, range.max);
  // A single tick has no spacing to measure, so 1 stands in and the label gets decimals for a step
  // of 1.
  const double step = values.size() >= 2 ? values[1].value - values[0].value : 1;
  const SiPrefix prefix = numbers == TickNumbers::siPrefix
                              ? siPrefixFor(std::max(std::abs(range.min), std::abs(range.max)))
                              : SiPrefix{};
  if (!unit.empty() || !prefix.symbol.empty()) {
    title += " (" + std::string(prefix.symbol) + unit + ")";
  }
  Axis axis{AxisScale::linear, range.min, range.max, std::move(title), {}};
  const double factor = std::pow(10.0, prefix.exponent);
  // The decimals follow the step as labelled: 0.0002 s in ms is 0.2, which needs one.
  const int decimals = decimalsFor(step / factor);
  for (const TickValue& t : values) {
    axis.ticks.push_back({t.value, t.major, formatFixed(t.value / factor, decimals)});
  }
  return axis;
}

Axis makeLinearAxis(double min, double max, double step, std::string title) {
  // Unlike the overload above, this one does not widen the range, so min and max must differ for
  // fraction to have a length to divide by.
  Axis axis{AxisScale::linear, min, max, std::move(title), {}};
  const int decimals = decimalsFor(step);
  for (const TickValue& t : ticksEvery(min, max, step)) {
    axis.ticks.push_back({t.value, t.major, formatFixed(t.value, decimals)});
  }
  return axis;
}

}  // namespace norvek
