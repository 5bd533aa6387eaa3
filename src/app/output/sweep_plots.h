// The plots of `norvek sweep --plot` and `norvek optimize --plot`: the
// values a plot needs are taken from each point as it goes by (a few
// numbers a point, not the rows), then drawn once the sweep is done.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/figures/figure_table.h"
#include "app/options/sweep_options.h"
#include "app/output/svg_to_png.h"
#include "app/output/sweep_rows.h"

namespace norvek {

class SweepPlotValues {
 public:
  // One axis: every figure of every network; two: the plot figure of the
  // first network.
  SweepPlotValues(const SweepRequest& request, const SweepColumns& columns);

  // A point's values, blank (NaN) where a figure does not exist there,
  // and whether the point failed: its calculation, or the analysis of a
  // plotted network. A figure that the point simply lacks (no lock time,
  // no noise asked for) is no failure.
  struct Point {
    std::vector<double> values;
    bool failed = false;
  };
  // In the worker that evaluated it.
  Point of(const SweepPoint& point) const;
  // Then, in grid order, on the consuming thread.
  void add(const Point& point);

  // The file's bytes (SVG, or PNG through `svgToPng`).
  std::string file(PlotFormat format, SvgToPng svgToPng) const;

 private:
  const SweepRequest& request_;
  const SweepColumns& columns_;
  std::vector<double> values_;
  std::size_t failed_ = 0;
};

// The trade-off front of optimize: `front` as (objective, figure2) pairs in
// increasing objective, the optimum marked.
std::string paretoPlotFile(const analysis::Figure& objective, const analysis::Figure& second,
                           const std::vector<std::pair<double, double>>& front,
                           std::optional<std::pair<double, double>> optimum, PlotFormat format,
                           SvgToPng svgToPng);

}  // namespace norvek
