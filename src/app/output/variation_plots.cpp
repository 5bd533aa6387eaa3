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

constexpr std::array<const Figure*, 2> kNoiseHistogramFigures{&figureNamed("jitter"),
                                                              &figureNamed("spur")};

std::size_t column(const Figure* f) {
  return static_cast<std::size_t>(f - analysis::kFigures.data());
}

}  // namespace

HistogramData histogramData(const LoopReport& report, const ToleranceReport& t) {
  std::vector<const Figure*> figures(kHistogramFigures.begin(), kHistogramFigures.end());
  // With the noise, its jitter and its spur where the samples have them.
  if (report.noise) {
    for (const Figure* f : kNoiseHistogramFigures)
      if (std::ranges::any_of(t.samples, [&](const auto& v) { return !std::isnan(v[column(f)]); }))
        figures.push_back(f);
  }
  for (const YieldRequirement& y : t.request.requirements)
    if (std::ranges::find(figures, y.constraint.figure) == figures.end())
      figures.push_back(y.constraint.figure);
  HistogramData data{"Monte Carlo: " + report.networks[t.network].name + ", " +
                         std::to_string(t.summary.samples) + " samples",
                     {}};
  for (const Figure* f : figures) {
    HistogramPanel& p = data.panels.emplace_back();
    p.title = std::string(f->label);
    p.unit = std::string(f->unit.symbol);
    p.siPrefix = f->unit.scaling == analysis::Scaling::SiPrefix;
    for (const analysis::FigureValues& v : t.samples)
      if (!std::isnan(v[column(f)])) p.values.push_back(v[column(f)]);
    for (const YieldRequirement& y : t.request.requirements)
      if (y.constraint.figure == f) p.limits.push_back({y.constraint.value, y.text});
  }
  return data;
}

std::string histogramFile(const HistogramData& data, bool png, SvgToPng svgToPng) {
  std::string svg = writeHistogramSvg(data);
  if (!png) return svg;
  const auto bytes = svgToPng(svg, static_cast<int>(std::lround(histogramSheetWidth(data))),
                              static_cast<int>(std::lround(histogramSheetHeight(data))));
  return {bytes.begin(), bytes.end()};
}

}  // namespace norvek
