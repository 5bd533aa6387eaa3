#include "app/output/analyze_plots.h"

#include <algorithm>
#include <cmath>

#include "plot/svg_writer.h"

namespace norvek {
namespace {

// The frequency axis runs from two decades below the crossover to a decade
// above the reference; the time axis this far past the later of the lock
// time and Ts.
constexpr double kDecadesBelowCrossover = 2;
constexpr double kDecadeAboveReference = 10;
constexpr double kPastLock = 1.5;
// Without a lock time or Ts: this many periods of the crossover.
constexpr double kCrossoverPeriods = 10;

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
  const double low = *a.fc / std::pow(10.0, kDecadesBelowCrossover);
  const double high = std::max(report.conditions.fr * kDecadeAboveReference, low * 1e4);
  BodePlotData d;
  d.title = plotTitle("Open and closed loop", plotted.network);
  for (int i = 0; i < kBodeSamples; ++i) {
    const double f = low * std::pow(high / low, double(i) / (kBodeSamples - 1));
    d.frequency.push_back(f);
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
  const double latest = std::max(a.lock.time.value_or(0), report.settlingEstimate.value_or(0));
  const double end = latest > 0 ? latest * kPastLock : kCrossoverPeriods / *a.fc;
  StepPlotData d;
  d.title = plotTitle("Frequency error after the hop", plotted.network);
  for (int i = 0; i < kStepSamples; ++i) {
    const double t = end * i / (kStepSamples - 1);
    d.time.push_back(t);
    d.frequencyError.push_back(plotted.response.frequencyError(t));
  }
  d.allowedError = report.conditions.fe;
  d.lockTime = a.lock.time;
  d.settlingEstimate = report.settlingEstimate;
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
