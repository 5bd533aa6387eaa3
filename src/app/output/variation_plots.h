// The histogram file of `norvek analyze --tolerance ... --histogram FILE`:
// the main figures of the Monte Carlo run, the jitter and the spur with the
// noise options, and every figure a --require constraint names, each in its panel with the
// constraint's limit marked.
#pragma once

#include <string>

#include "app/output/svg_to_png.h"
#include "app/report/network_report.h"
#include "app/report/variation_report.h"
#include "plot/histogram_plot.h"

namespace norvek {

HistogramData histogramData(const LoopReport& report, const ToleranceReport& tolerance);

// The file's bytes: the SVG text, or that text rendered by `svgToPng`.
std::string histogramFile(const HistogramData& data, bool png, SvgToPng svgToPng);

}  // namespace norvek
