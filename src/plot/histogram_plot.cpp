#include "plot/histogram_plot.h"

#include <algorithm>
#include <cmath>

#include "plot/number_format.h"
#include "plot/sample_data.h"
#include "plot/svg_writer.h"

namespace norvek {
namespace {

constexpr std::size_t kColumns = 2;

struct Span {
  double low = 0;
  double high = 0;
};

// The values' range, widened to take in the limits and, when it is a
// single point, to a little either side of it.
Span xSpan(const HistogramPanel& p) {
  Extent e;
  e.add(p.values);
  for (const HistogramLimit& l : p.limits) e.add(l.value);
  const Range r = e.range().value_or(Range{0, 1});
  double low = r.min, high = r.max;
  if (!(high > low)) {
    const double half = low != 0 ? std::abs(low) * 0.01 : 1;
    low -= half;
    high += half;
  }
  const double margin = (high - low) * 0.05;
  return {low - margin, high + margin};
}

std::size_t rowsOf(const HistogramData& data) {
  return (data.panels.size() + kColumns - 1) / kColumns;
}

// Our own SVG's text as a drawing nested at (x, y): the XML declaration
// left out, the position added to its outer element.
std::string nested(const std::string& svg, double x, double y) {
  std::string body = svg.substr(svg.find("<svg"));
  body.insert(4, " x=\"" + formatCoordinate(x) + "\" y=\"" + formatCoordinate(y) + "\"");
  return body;
}

}  // namespace

std::vector<std::size_t> binCounts(const std::vector<double>& values, double low, double high) {
  std::vector<std::size_t> counts(kHistogramBins, 0);
  if (values.empty()) return {};
  const double width = (high - low) / kHistogramBins;
  for (const double v : values) {
    std::size_t bin = kHistogramBins / 2;
    if (width > 0) {
      const double at = std::floor((v - low) / width);
      bin = static_cast<std::size_t>(std::clamp(at, 0.0, double(kHistogramBins - 1)));
    }
    ++counts[bin];
  }
  return counts;
}

Plot makeHistogramPlot(const HistogramPanel& p) {
  Extent e;
  e.add(p.values);
  const Range data = e.range().value_or(Range{0, 0});
  // The bins span the values alone, so that the limits far off do not
  // squeeze the bars into one.
  const std::vector<std::size_t> counts = binCounts(p.values, data.min, data.max);
  const Span span = xSpan(p);
  const std::size_t top = counts.empty() ? 1 : *std::max_element(counts.begin(), counts.end());
  Panel panel{makeLinearAxis(span.low, span.high, p.title, p.unit,
                             p.siPrefix ? TickNumbers::siPrefix : TickNumbers::plain),
              makeLinearAxis(0, std::max<double>(1, double(top) * 1.15), "samples", ""),
              {},
              {}};
  if (!counts.empty()) {
    const double width = data.max > data.min ? (data.max - data.min) / kHistogramBins : 0;
    // Equal values: one bar a hundredth of the axis wide.
    const double bar = width > 0 ? width : (span.high - span.low) / 100;
    const double start = width > 0 ? data.min : data.min - bar / 2;
    std::vector<DataPoint> outline{{start, 0}};
    for (std::size_t b = 0; b < counts.size(); ++b) {
      if (width == 0 && counts[b] == 0) continue;
      const double left = width > 0 ? start + double(b) * bar : start;
      outline.push_back({left, double(counts[b])});
      outline.push_back({left + bar, double(counts[b])});
    }
    outline.push_back({outline.back().x, 0});
    panel.series.push_back({"", Ink::primary, std::move(outline)});
    std::vector<double> ascending = p.values;
    std::sort(ascending.begin(), ascending.end());
    const std::size_t n = ascending.size();
    const double median = n % 2 ? ascending[n / 2] : (ascending[n / 2 - 1] + ascending[n / 2]) / 2;
    // A plain unit (°, dB) takes no prefix: 0.5 dB is not "500 mdB".
    const std::string text = p.siPrefix
                                 ? formatSi(median, p.unit)
                                 : formatFixed(median, 2) + (p.unit == "°" ? "" : " ") + p.unit;
    panel.markers.push_back(verticalLine(median, Ink::figure, "median " + text));
  }
  for (const HistogramLimit& l : p.limits)
    panel.markers.push_back(verticalLine(l.value, Ink::reference, l.label));
  return Plot{p.title, kHistogramPanelWidth, kHistogramPanelHeight, {std::move(panel)}};
}

double histogramSheetWidth(const HistogramData& data) {
  return kHistogramPanelWidth *
         double(std::min(kColumns, std::max<std::size_t>(data.panels.size(), 1)));
}

double histogramSheetHeight(const HistogramData& data) {
  return kHistogramTitleHeight +
         kHistogramPanelHeight * double(std::max<std::size_t>(rowsOf(data), 1));
}

std::string writeHistogramSvg(const HistogramData& data) {
  // The sheet is a plot without panels: its title and background, into
  // which the panels' own drawings go.
  const Plot sheet{data.title, histogramSheetWidth(data), histogramSheetHeight(data), {}};
  std::string svg = writeSvg(sheet);
  std::string panels;
  for (std::size_t i = 0; i < data.panels.size(); ++i) {
    const double x = kHistogramPanelWidth * double(i % kColumns);
    const double y = kHistogramTitleHeight + kHistogramPanelHeight * double(i / kColumns);
    panels += nested(writeSvg(makeHistogramPlot(data.panels[i])), x, y);
  }
  svg.insert(svg.rfind("</svg>"), panels);
  return svg;
}

}  // namespace norvek
