// The plots of `norvek analyze`: one network's responses sampled into the
// plot model, and the model as the bytes of an SVG or PNG file.
#pragma once

#include <optional>
#include <string>

#include "analysis/loop_analysis.h"
#include "app/options/analyze_options.h"
#include "app/output/svg_to_png.h"
#include "app/report/network_report.h"
#include "plot/bode_plot.h"
#include "plot/noise_plot.h"
#include "plot/step_plot.h"

namespace norvek {

// The network plotted and its responses: the first of the report that can
// be analysed; nothing when none can.
struct PlottedNetwork {
  const NetworkReport& network;
  analysis::LoopResponse response;
};
std::optional<PlottedNetwork> plottedNetwork(const LoopReport& report);

// |G|, its phase and |T| over kFilePlotRange, from fc/100 to 10·fr, with the
// figures marked.
BodePlotData bodePlotData(const PlottedNetwork& plotted, const LoopReport& report);

// |frequency error| from the hop to past the lock time and Ts, with the fe
// band (kFilePlotRange).
StepPlotData stepPlotData(const PlottedNetwork& plotted, const LoopReport& report);

// Each noise source and the total over kNoisePlotSamples offsets from a
// tenth of the band's start to ten times its end, the band, fc and fr
// marked. Throws std::runtime_error with the reason when the network's
// noise cannot be had.
inline constexpr int kNoisePlotSamples = 400;
NoisePlotData noisePlotData(const PlottedNetwork& plotted, const LoopReport& report);

// The file's bytes: the SVG text, or that text rendered by the PNG module
// at the plot's own size by `svgToPng`.
std::string plotFile(const Plot& plot, PlotFormat format, SvgToPng svgToPng);

}  // namespace norvek
