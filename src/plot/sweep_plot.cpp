/*
 * Builds a plot with one panel for each swept quantity, all on a copy of the same x axis. Each
 * panel scales its y axis to the finite values of its own curves. Failed points are counted in an
 * extra series without points, which gives the legend an entry but draws no line.
 */
#include "plot/sweep_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "plot/ticks.h"

namespace norvek {
namespace {

constexpr std::array kCurveInks{Ink::primary, Ink::secondary, Ink::figure, Ink::reference};

Axis xAxis(const SweepPlotData& d) {
  // For an empty x both iterators equal end(), so they are read only after the empty checks below.
  const auto [low, high] = std::minmax_element(d.x.begin(), d.x.end());
  const double min = d.x.empty() ? 0 : *low;
  const double max = d.x.empty() ? 1 : *high;
  const std::string title = d.xUnit.empty() ? d.xTitle : d.xTitle + " (" + d.xUnit + ")";
  // A log axis needs a positive, non-empty range; otherwise the axis falls back to linear even
  // when logX is set.
  if (d.logX && min > 0 && min < max) return makeLogAxis(min, max, title);
  const Range r = widened(min, max);
  return makeLinearAxis(r.min, r.max, title, {});
}

Axis yAxis(const SweepPanel& p) {
  // Starting from inverted infinities lets the first finite value set both ends.
  double min = std::numeric_limits<double>::infinity();
  double max = -min;
  for (const SweepCurve& c : p.curves)
    for (const double v : c.values)
      if (std::isfinite(v)) {
        min = std::min(min, v);
        max = std::max(max, v);
      }
  const Range r = niceRange(min, max);
  return makeLinearAxis(r.min, r.max, p.title, p.unit,
                        p.siPrefix ? TickNumbers::siPrefix : TickNumbers::plain);
}

std::string failedLabel(std::size_t n) {
  return "failed: " + std::to_string(n) + (n == 1 ? " point" : " points") + ", blank";
}

}  // namespace

Plot makeSweepPlot(const SweepPlotData& data) {
  const Axis x = xAxis(data);
  // Two panels give 120 + 400 = 520; seven would give 1520 and are capped at 1400.
  const double height =
      120 + 200 * static_cast<double>(std::max<std::size_t>(data.panels.size(), 1));
  Plot plot{data.title, 800, std::min(height, 1400.0), {}};
  for (const SweepPanel& p : data.panels) {
    Panel panel{x, yAxis(p), {}, {}};
    for (std::size_t c = 0; c < p.curves.size(); ++c) {
      // The inks repeat after four curves, so a fifth is primary again.
      Series s{p.curves[c].name, kCurveInks[c % kCurveInks.size()], {}};
      for (std::size_t i = 0; i < data.x.size() && i < p.curves[c].values.size(); ++i)
        s.points.push_back({data.x[i], p.curves[c].values[i]});
      panel.series.push_back(std::move(s));
    }
    plot.panels.push_back(std::move(panel));
  }
  // An entry without a line of its own: the legend names the gaps.
  if (data.failedPoints > 0 && !plot.panels.empty())
    plot.panels.front().series.push_back({failedLabel(data.failedPoints), Ink::band, {}});
  return plot;
}

}  // namespace norvek
