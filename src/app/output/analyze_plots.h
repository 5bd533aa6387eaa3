// The plots of `norvek analyze`: the responses of the networks analysed,
// sampled into the plot model, and the model as the bytes of an SVG or PNG
// file. A plot of several networks overlays them, the first as it would be
// drawn alone and each of the others in its own trace, named in the key.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/loop/loop_analysis.h"
#include "app/options/analyze_options.h"
#include "app/output/svg_to_png.h"
#include "app/report/network_report.h"
#include "app/report/variation_report.h"
#include "plot/bode_plot.h"
#include "plot/noise_plot.h"
#include "plot/step_plot.h"

namespace norvek {

// A network plotted and its responses.
struct PlottedNetwork {
  const NetworkReport& network;
  analysis::LoopResponse response;
};
// Every network of the report that can be analysed, in the report's order.
std::vector<PlottedNetwork> plottedNetworks(const LoopReport& report);
// The first of them; nothing when none can be analysed.
std::optional<PlottedNetwork> plottedNetwork(const LoopReport& report);

// |G|, its phase and |T| over kFilePlotRange, from fc/100 (of the lowest
// fc) to 10·fr, with the figures marked. With `corners`, each network that
// has corners gets the band of its least and most |G| and phase over them.
BodePlotData bodePlotData(std::span<const PlottedNetwork> plotted, const LoopReport& report,
                          const CornerReport* corners = nullptr);
BodePlotData bodePlotData(const PlottedNetwork& plotted, const LoopReport& report);

// |frequency error| from the hop to past the latest lock time and Ts, with
// the fe band (kFilePlotRange).
StepPlotData stepPlotData(std::span<const PlottedNetwork> plotted, const LoopReport& report);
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
