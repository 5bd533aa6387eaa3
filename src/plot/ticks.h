// Where the ticks of an axis go: 1-2-5 steps on a linear axis, 1-2-5 marks
// within each decade on a logarithmic one.
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace norvek {

struct TickValue {
  double value = 0;
  // A decade on a log axis, every tick on a linear one: drawn as a grid line
  // of its own weight.
  bool major = false;
  // Whether the tick carries its number; a log axis over many decades
  // numbers only its decades.
  bool labelled = true;
  friend bool operator==(const TickValue&, const TickValue&) = default;
};

struct Range {
  double min = 0;
  double max = 0;
};

// An empty or reversed range widened around its value (by a tenth of it,
// or by 1 around zero), so that it has a length; one that is not finite
// becomes [0, 1]; others stay as they are.
Range widened(double min, double max);

// The step of 1, 2 or 5 times a power of ten that divides span into about
// `target` intervals (span > 0).
double niceStep(double span, int target);

// Ticks on [min, max] at the multiples of niceStep(max − min, target); the
// range is widened() first. Values within a
// hundredth of a step of zero are exactly zero.
std::vector<TickValue> linearTicks(double min, double max, int target = 6);

// The same at the multiples of `step` (> 0).
std::vector<TickValue> ticksEvery(double min, double max, double step);

// A linear range of a given number of whole steps.
struct StepGrid {
  double min = 0;
  double max = 0;
  double step = 0;
  friend bool operator==(const StepGrid&, const StepGrid&) = default;
};

// The range of exactly `intervals` steps, from and to multiples of the first
// of `steps` (increasing, positive) whose multiples cover [range.min,
// range.max] in that many; the steps it needs fewer are split between both
// ends, the odd one on top. Nothing when no step is large enough or the
// range is not finite.
std::optional<StepGrid> gridOfIntervals(Range range, int intervals, std::span<const double> steps);

// The range widened outwards to the nearest multiples of its nice step.
Range niceRange(double min, double max, int target = 6);

// Ticks on [min, max] (0 < min < max): 1, 2 and 5 in each decade, decades
// major. Over more than five decades only the decades are labelled. A range
// too narrow to hold two of them falls back to linear ticks.
std::vector<TickValue> logTicks(double min, double max);

}  // namespace norvek
