/*
 * Prepares the histograms of a Monte Carlo run and renders them as a file. histogramData picks the
 * figures, collects their values from the sample table and attaches the limits of the
 * requirements; histogramFile turns that data into SVG or PNG bytes. The order in which figures
 * are picked is the order of the panels.
 */
#include "app/output/variation_plots.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "analysis/figures/figure_table.h"

namespace norvek {
namespace {

using analysis::Figure;
using analysis::figureNamed;

// The figures that always have a panel, in this order.
constexpr std::array<const Figure*, 5> kHistogramFigures{&figureNamed("fc"), &figureNamed("PM"),
                                                         &figureNamed("GM"), &figureNamed("lock"),
                                                         &figureNamed("peaking")};

// These are candidates only: each gets a panel if the run had noise and at least one sample has a
// value.
constexpr std::array<const Figure*, 2> kNoiseHistogramFigures{&figureNamed("jitter"),
                                                              &figureNamed("spur")};

}  // namespace

HistogramData histogramData(const LoopReport& report, const ToleranceReport& t) {
  const analysis::SampleTable& samples = t.samples;
  // The values a sample has of a figure the run was asked for.
  const auto valuesOf = [&samples](const Figure* f) {
    // The column lookup is dereferenced unchecked, so each figure that reaches this point must
    // have a column in the sample table.
    const std::size_t column = *samples.column(*f);
    std::vector<double> values;
    // NaN marks a sample that lacks the figure. Leaving it out means that panels of the same run
    // can hold different numbers of values.
    for (std::size_t i = 0; i < samples.size(); ++i)
      if (const double v = samples.at(i, column); !std::isnan(v)) values.push_back(v);
    return values;
  };
  std::vector<const Figure*> figures(kHistogramFigures.begin(), kHistogramFigures.end());
  // With the noise, its jitter and its spur where the samples have them.
  if (report.noise) {
    for (const Figure* f : kNoiseHistogramFigures)
      if (!valuesOf(f).empty()) figures.push_back(f);
  }
  // A flag's yes or no needs no histogram.
  for (const analysis::Requirement& y : t.request.requirements)
    if (y.figure->kind() == analysis::FigureKind::Quantity &&
        std::ranges::find(figures, y.figure) == figures.end())
      figures.push_back(y.figure);
  HistogramData data{"Monte Carlo: " + report.networks[t.network].name + ", " +
                         std::to_string(t.summary.samples) + " samples",
                     {}};
  for (const Figure* f : figures) {
    HistogramPanel& p = data.panels.emplace_back();
    p.title = std::string(f->label);
    p.unit = std::string(f->unit.symbol);
    p.siPrefix = f->unit.scaling == analysis::Scaling::SiPrefix;
    p.values = valuesOf(f);
    // Several requirements on one figure share its panel and each add a limit line, since the
    // selection above takes a figure only once.
    for (const analysis::Requirement& y : t.request.requirements)
      if (y.figure == f) p.limits.push_back({y.limit, y.text});
  }
  return data;
}

std::string histogramFile(const HistogramData& data, bool png, SvgToPng svgToPng) {
  std::string svg = writeHistogramSvg(data);
  if (!png) return svg;
  // The sheet size is computed from the data, so the same data must be passed for the drawing and
  // for the size; both are rounded to whole pixels.
  const auto bytes = svgToPng(svg, static_cast<int>(std::lround(histogramSheetWidth(data))),
                              static_cast<int>(std::lround(histogramSheetHeight(data))));
  return {bytes.begin(), bytes.end()};
}

}  // namespace norvek
