// An axis of a plot: its scale, range, title and numbered ticks, and the
// mapping of data values to a fraction of its length. Drawing code of any
// kind (SVG, a screen page) maps that fraction onto its own pixels.
#pragma once

#include <string>
#include <vector>

namespace norvek {

enum class AxisScale { linear, logarithmic };

struct Tick {
  double value = 0;
  bool major = false;  // heavier grid line
  std::string label;   // empty: a tick without a number
};

struct Axis {
  AxisScale scale = AxisScale::linear;
  double min = 0;
  double max = 1;
  std::string title;  // with its unit, e.g. "Frequency (Hz)"
  std::vector<Tick> ticks;

  // 0 at min, 1 at max, beyond either outside the range. NaN for a value
  // that has no place on the axis (NaN itself); on a log axis a value ≤ 0 is
  // −infinity, below any range.
  double fraction(double value) const;
};

// A log axis over [min, max] (0 < min < max), ticks numbered with SI
// prefixes ("200", "1k", "50M").
Axis makeLogAxis(double min, double max, std::string title);

// A linear axis over [min, max] with 1-2-5 ticks.
// plain: ticks numbered as they are, with as many decimals as the step needs.
// siPrefix: the values scaled by the one SI prefix that suits the largest of
// them, and the prefix put before the unit: a time axis up to 0.0012 s reads
// "0", "0.2", ... "1.2" titled "<title> (ms)".
enum class TickNumbers { plain, siPrefix };
Axis makeLinearAxis(double min, double max, std::string title, std::string unit,
                    TickNumbers numbers = TickNumbers::plain);

// A linear axis over [min, max] with a tick at each multiple of `step` (> 0),
// numbered plainly with as many decimals as the step needs (2.5 has one);
// the title stays as it is.
Axis makeLinearAxis(double min, double max, double step, std::string title);

}  // namespace norvek
