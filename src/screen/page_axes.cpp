/*
 * Refits the y axes of finished plots in place, so that their grid lines land on text rows. A
 * linear axis is rebuilt from the values its panel draws, gathered over curves and markers, while
 * a log axis is only extended from the limits it already has. Where no fit is found, the axis
 * comes back unchanged.
 */
#include "screen/page_axes.h"

#include <cmath>

#include "plot/sample_data.h"
#include "plot/ticks.h"
#include "screen/analysis_page_layout.h"

namespace norvek {
namespace {

// What the axis must hold: the curves and every marker with a place on y.
std::optional<Range> yExtent(const Panel& panel) {
  Extent e;
  for (const Series& s : panel.series) {
    for (const DataPoint& p : s.points) e.add(p.y);
  }
  for (const Marker& m : panel.markers) {
    switch (m.kind) {
      case MarkerKind::horizontalLine:
        e.add(m.at);
        break;
      case MarkerKind::point:
        e.add(m.y);
        break;
      case MarkerKind::segment:
        e.add(m.y);
        e.add(m.y2);
        break;
      case MarkerKind::band:
        e.add(m.from);
        e.add(m.to);
        break;
      case MarkerKind::verticalLine:
      case MarkerKind::span:  // a range of x, up the whole panel
        break;
    }
  }
  return e.range();
}

// Tolerates the rounding of log10, so an end computed as 2.9999999999 still counts as a decade.
bool wholeNumber(double v) {
  return std::abs(v - std::round(v)) < 1e-9;
}

}  // namespace

Axis linearAxisOnRows(const Panel& panel, int rows, std::span<const double> steps) {
  const std::optional<Range> extent = yExtent(panel);
  if (!extent) return panel.y;
  const std::optional<StepGrid> grid = gridOfIntervals(*extent, rows, steps);
  if (!grid) return panel.y;
  return makeLinearAxis(grid->min, grid->max, grid->step, panel.y.title);
}

Axis logAxisOnRows(const Axis& axis, int rows) {
  // The negated comparisons also turn away a NaN limit before log10 sees it.
  if (axis.scale != AxisScale::logarithmic || !(axis.min > 0) || !(axis.max > axis.min))
    return axis;
  // Its lines are the decades: the ends must be decades for those to fall
  // on rows.
  const double low = std::log10(axis.min);
  const double span = std::log10(axis.max) - low;
  const int decades = static_cast<int>(std::lround(span));
  if (!wholeNumber(low) || !wholeNumber(span) || decades < 1 || decades > rows) return axis;
  // With 11 rows and 4 decades, each decade takes 2 rows and 3 rows are left: one whole decade,
  // which goes on top because below rounds down to 0, and half a decade for the last row. The axis
  // then spans 5.5 decades, exactly 11 rows.
  const int rowsPerDecade = rows / decades;
  const int spareRows = rows - decades * rowsPerDecade;
  const int spareDecades = spareRows / rowsPerDecade;
  const int below = spareDecades / 2;
  const double above = spareDecades - below + double(spareRows % rowsPerDecade) / rowsPerDecade;
  return makeLogAxis(axis.min / std::pow(10.0, below), axis.max * std::pow(10.0, above),
                     axis.title);
}

void fitAxesToRows(Plot& bode, std::optional<Plot>& step) {
  Panel& magnitude = bode.panels[0];
  Panel& phase = bode.panels[1];
  magnitude.y = linearAxisOnRows(magnitude, rowIntervals(kMagnitudeArea), kMagnitudeSteps);
  phase.y = linearAxisOnRows(phase, rowIntervals(kPhaseArea), kPhaseSteps);
  if (step) {
    Axis& error = step->panels[0].y;
    error = logAxisOnRows(error, rowIntervals(kStepArea));
  }
}

}  // namespace norvek
