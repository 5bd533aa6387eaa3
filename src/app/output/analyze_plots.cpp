#include "app/output/analyze_plots.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "analysis/noise_model.h"
#include "plot/plot_range.h"
#include "plot/svg_writer.h"

namespace norvek {
namespace {

std::string plotTitle(std::string_view what, const NetworkReport& n) {
  return std::string(what) + ", " + n.name + " network";
}

}  // namespace

std::optional<PlottedNetwork> plottedNetwork(const LoopReport& report) {
  for (const NetworkReport& n : report.networks) {
    if (!n.components) continue;
    if (auto response = analysis::LoopResponse::of(*n.components, report.conditions))
      return PlottedNetwork{n, std::move(*response)};
  }
  return std::nullopt;
}

BodePlotData bodePlotData(const PlottedNetwork& plotted, const LoopReport& report) {
  const analysis::LoopAnalysis& a = *plotted.network.analysis;
  const analysis::LoopResponse& r = plotted.response;
  BodePlotData d;
  d.title = plotTitle("Open and closed loop", plotted.network);
  d.frequency = bodeFrequencies(kFilePlotRange, *a.fc, report.conditions.fr);
  for (const double f : d.frequency) {
    d.openLoopDb.push_back(r.openLoopGain(f));
    d.openLoopPhase.push_back(r.openLoopPhase(f));
    d.closedLoopDb.push_back(r.closedLoopGain(f));
  }
  d.crossover = a.fc;
  d.phaseMargin = a.phaseMargin;
  d.phaseCrossover = a.f180;
  d.gainMargin = a.gainMargin;
  d.reference = report.conditions.fr;
  if (a.closedLoop.fPeak && a.closedLoop.peaking)
    d.closedLoopPeak = DataPoint{*a.closedLoop.fPeak, *a.closedLoop.peaking};
  d.closedLoop3dB = a.closedLoop.f3dB;
  return d;
}

StepPlotData stepPlotData(const PlottedNetwork& plotted, const LoopReport& report) {
  const analysis::LoopAnalysis& a = *plotted.network.analysis;
  StepPlotData d;
  d.title = plotTitle("Frequency error after the hop", plotted.network);
  d.time = stepTimes(kFilePlotRange, *a.fc, a.lock.time, report.settlingEstimate);
  for (const double t : d.time) d.frequencyError.push_back(plotted.response.frequencyError(t));
  d.allowedError = report.conditions.fe;
  d.lockTime = a.lock.time;
  d.settlingEstimate = report.settlingEstimate;
  return d;
}

NoisePlotData noisePlotData(const PlottedNetwork& plotted, const LoopReport& report) {
  using analysis::NoiseSource;
  const analysis::NoiseInputs inputs = report.noise.value_or(analysis::NoiseInputs{});
  std::vector<analysis::NoiseProblem> problems;
  const auto model =
      analysis::NoiseModel::of(*plotted.network.components, report.noiseLoop, inputs, problems);
  const analysis::NoiseAnalysis* noise = plotted.network.noise ? &*plotted.network.noise : nullptr;
  if (!model || !noise || !noise->band)
    throw std::runtime_error(problems.empty() ? "the noise was not analysed"
                                              : analysis::describe(problems.front()));
  NoisePlotData d;
  d.title = plotTitle("Phase noise", plotted.network);
  const double from = noise->band->from / 10, to = noise->band->to * 10;
  for (int i = 0; i < kNoisePlotSamples; ++i)
    d.offset.push_back(from * std::pow(to / from, double(i) / (kNoisePlotSamples - 1)));
  d.offset.back() = to;
  for (const NoiseSource s : analysis::kNoiseSources) {
    if (!model->has(s)) continue;
    NoiseCurve& c = d.sources.emplace_back(NoiseCurve{std::string(analysis::sourceName(s)), {}});
    for (const double f : d.offset) c.levels.push_back(model->level(s, f));
  }
  for (const double f : d.offset) d.total.push_back(model->totalLevel(f));
  d.bandFrom = noise->band->from;
  d.bandTo = noise->band->to;
  d.crossover = model->fc();
  d.reference = report.conditions.fr;
  return d;
}

std::string plotFile(const Plot& plot, PlotFormat format, SvgToPng svgToPng) {
  std::string svg = writeSvg(plot);
  if (format == PlotFormat::Svg) return svg;
  const auto png = svgToPng(svg, static_cast<int>(std::lround(plot.width)),
                            static_cast<int>(std::lround(plot.height)));
  return {png.begin(), png.end()};
}

}  // namespace norvek
