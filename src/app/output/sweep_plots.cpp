/*
 * Turns the points of a parameter sweep into a picture file, and draws the trade-off curve of an
 * optimisation. SweepPlotValues::of reduces one point to plain numbers without touching the
 * object's state, add appends them to one flat vector, and file reads that vector back by
 * position. Nothing stored tells which point a value belongs to, so the result is right only if
 * add runs once per grid point, in grid order, before file is called. One axis gives a panel per
 * figure with a curve per network, two axes a heat map of a single figure. paretoPlotFile is
 * independent of the class and draws straight from its arguments.
 */
#include "app/output/sweep_plots.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/output/analyze_plots.h"
#include "plot/heat_map.h"
#include "plot/number_format.h"
#include "plot/sweep_plot.h"
#include "plot/ticks.h"

namespace norvek {
namespace {

using analysis::Figure;

// NaN stands for "no value" in the plot data, so that a missing figure still takes up its slot and
// later values keep their position.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// True for figures whose numbers are drawn with an SI prefix. Their unit is handed to the plot
// apart from the title, because the prefix belongs next to it.
bool prefixed(const Figure& f) {
  return f.unit.scaling == analysis::Scaling::SiPrefix;
}

// A figure without a label falls back to its short name. The unit is added in brackets only when
// it is fixed; for a prefixed figure the heat map gets it through its unit and siPrefix fields
// instead.
std::string titleOf(const Figure& f) {
  const std::string label(f.label.empty() ? f.name : f.label);
  return f.unit.symbol.empty() || prefixed(f) ? label
                                              : label + " (" + std::string(f.unit.symbol) + ")";
}

std::string inputTitle(InputId id) {
  const Input& in = input(id);
  return in.unit.empty() ? std::string(in.name)
                         : std::string(in.name) + " (" + std::string(in.unit) + ")";
}

}  // namespace

// Both arguments are kept as references, so the request and the columns must outlive this object.
SweepPlotValues::SweepPlotValues(const SweepRequest& request, const SweepColumns& columns)
    : request_(request), columns_(columns) {}

SweepPlotValues::Point SweepPlotValues::of(const SweepPoint& point) const {
  Point p;
  const bool oneAxis = request_.axes.size() == 1;
  // With two axes only the first network is drawn, so only its analysis can mark the point as
  // failed. The second bound in the loop covers a request with no networks at all.
  const std::size_t plotted = oneAxis ? columns_.networks.size() : 1;
  for (std::size_t n = 0; n < plotted && n < columns_.networks.size(); ++n) {
    const NetworkReport* network =
        point.report ? findNetwork(*point.report, columns_.networks[n]) : nullptr;
    // A point without a report, without this network or without its analysis counts as failed,
    // though its values are still pushed below as blanks.
    if (!network || !network->analysis) p.failed = true;
  }
  if (point.calculation.failure) p.failed = true;
  // The nesting, figures outside and networks inside, fixes the layout that file relies on.
  // Changing it here means changing the index there.
  if (oneAxis) {
    for (const Figure* f : columns_.figures)
      for (const std::string& n : columns_.networks)
        p.values.push_back(pointFigure(point, n, *f).value_or(kNone));
  } else if (!columns_.networks.empty()) {
    p.values.push_back(
        pointFigure(point, columns_.networks.front(), *request_.plotFigure).value_or(kNone));
  }
  return p;
}

// Appends without a lock or a position, which is why the calls must come from one thread and in
// grid order.
void SweepPlotValues::add(const Point& point) {
  values_.insert(values_.end(), point.values.begin(), point.values.end());
  if (point.failed) ++failed_;
}

std::string SweepPlotValues::file(PlotFormat format, SvgToPng svgToPng) const {
  const auto& axes = request_.axes;
  if (axes.size() == 1) {
    SweepPlotData d;
    d.xTitle = std::string(input(axes[0].input).name);
    d.xUnit = std::string(input(axes[0].input).unit);
    d.logX = axes[0].axis.spacing == analysis::AxisSpacing::Log;
    d.x = analysis::axisValues(axes[0].axis);
    d.title = "Sweep over " + d.xTitle;
    d.failedPoints = failed_;
    // Numbers stored per point in the one-axis case. With 3 figures and 2 networks the stride is
    // 6, and the value of point 4, figure 2, network 1 (all from 0) is at 4 * 6 + 2 * 2 + 1 = 29.
    const std::size_t stride = columns_.figures.size() * columns_.networks.size();
    for (std::size_t fi = 0; fi < columns_.figures.size(); ++fi) {
      const Figure& f = *columns_.figures[fi];
      SweepPanel panel{std::string(f.label.empty() ? f.name : f.label),
                       std::string(f.unit.symbol),
                       prefixed(f),
                       {}};
      for (std::size_t ni = 0; ni < columns_.networks.size(); ++ni) {
        SweepCurve curve{columns_.networks[ni], {}};
        for (std::size_t p = 0; p < d.x.size(); ++p)
          curve.values.push_back(values_[p * stride + fi * columns_.networks.size() + ni]);
        panel.curves.push_back(std::move(curve));
      }
      d.panels.push_back(std::move(panel));
    }
    return plotFile(makeSweepPlot(d), format, svgToPng);
  }
  HeatMapData d;
  const Figure& f = *request_.plotFigure;
  d.xTitle = inputTitle(axes[0].input);
  d.yTitle = inputTitle(axes[1].input);
  d.logX = axes[0].axis.spacing == analysis::AxisSpacing::Log;
  d.logY = axes[1].axis.spacing == analysis::AxisSpacing::Log;
  d.x = analysis::axisValues(axes[0].axis);
  d.y = analysis::axisValues(axes[1].axis);
  d.values = values_;
  // Brings the vector to exactly one value per cell; cells that got no value, as when there are no
  // networks, become blank.
  d.values.resize(d.x.size() * d.y.size(), kNone);
  d.failedPoints = failed_;
  d.valueTitle = std::string(f.name);
  d.unit = std::string(f.unit.symbol);
  d.siPrefix = prefixed(f);
  d.title = titleOf(f) + " of the " +
            (columns_.networks.empty() ? std::string() : columns_.networks.front()) +
            " network over " + std::string(input(axes[0].input).name) + " and " +
            std::string(input(axes[1].input).name);
  // The heat map has its own SVG writer and does not pass through plotFile, so the choice between
  // SVG and PNG is made here.
  const std::string svg = writeHeatMapSvg(d);
  if (format == PlotFormat::Svg) return svg;
  const auto png = svgToPng(svg, static_cast<int>(kHeatMapWidth), static_cast<int>(kHeatMapHeight));
  return {png.begin(), png.end()};
}

std::string paretoPlotFile(const Figure& objective, const Figure& second,
                           const std::vector<std::pair<double, double>>& front,
                           std::optional<std::pair<double, double>> optimum, PlotFormat format,
                           SvgToPng svgToPng) {
  // The limits start inverted at infinity, so the first point sets both ends of each range. A NaN
  // coordinate leaves them as they are, because std::min and std::max return their first argument
  // when the comparison is false.
  double x0 = std::numeric_limits<double>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
  auto extend = [&](std::pair<double, double> p) {
    x0 = std::min(x0, p.first);
    x1 = std::max(x1, p.first);
    y0 = std::min(y0, p.second);
    y1 = std::max(y1, p.second);
  };
  for (const auto& p : front) extend(p);
  // The optimum widens the ranges too, so its marker lies inside the axes even if it is not a
  // point of the front.
  if (optimum) extend(*optimum);
  const Range rx = niceRange(x0, x1), ry = niceRange(y0, y1);
  Panel panel{
      makeLinearAxis(rx.min, rx.max, std::string(objective.name),
                     std::string(objective.unit.symbol),
                     prefixed(objective) ? TickNumbers::siPrefix : TickNumbers::plain),
      makeLinearAxis(ry.min, ry.max, std::string(second.name), std::string(second.unit.symbol),
                     prefixed(second) ? TickNumbers::siPrefix : TickNumbers::plain),
      {},
      {}};
  Series s{"trade-off front", Ink::primary, {}};
  // Each point is both a vertex of the line and a marker without a text, so a front of one point
  // still shows.
  for (const auto& [x, y] : front) {
    s.points.push_back({x, y});
    panel.markers.push_back(pointMarker(x, y, Ink::primary, ""));
  }
  panel.series.push_back(std::move(s));
  if (optimum)
    panel.markers.push_back(pointMarker(optimum->first, optimum->second, Ink::figure, "optimum"));
  Plot plot{"Trade-off of " + std::string(objective.name) + " and " + std::string(second.name),
            800,
            560,
            {std::move(panel)}};
  return plotFile(plot, format, svgToPng);
}

}  // namespace norvek
