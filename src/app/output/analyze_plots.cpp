/*
 * Samples analysed networks into the data of the Bode, step and noise plots, and turns a finished
 * plot into SVG or PNG bytes. plottedNetworks comes first: it pairs each usable network of a
 * LoopReport with its response, and the sampling functions rely on its filter when they
 * dereference components, analysis and fc unchecked. The Bode and step functions choose one common
 * axis, sample the first network into the main curves and add the others as overlays. A
 * PlottedNetwork only refers to its NetworkReport, so the report must outlive it.
 */
#include "app/output/analyze_plots.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "analysis/noise/noise_model.h"
#include "plot/plot_range.h"
#include "plot/svg_writer.h"

namespace norvek {
namespace {

// "…, classic network" for one, "…, 3 networks" for several, which the key
// then names.
std::string plotTitle(std::string_view what, std::span<const PlottedNetwork> plotted) {
  const std::string whose = plotted.size() == 1 ? plotted.front().network.name + " network"
                                                : std::to_string(plotted.size()) + " networks";
  return std::string(what) + ", " + whose;
}

const analysis::LoopAnalysis& analysisOf(const PlottedNetwork& p) {
  return *p.network.analysis;
}

void sampleBode(BodeCurves& c, const PlottedNetwork& p, const std::vector<double>& frequency) {
  const analysis::LoopAnalysis& a = analysisOf(p);
  for (const double f : frequency) {
    c.openLoopDb.push_back(p.response.openLoopGain(f));
    c.openLoopPhase.push_back(p.response.openLoopPhase(f));
    c.closedLoopDb.push_back(p.response.closedLoopGain(f));
  }
  c.crossover = a.fc;
  c.phaseMargin = a.phaseMargin;
  c.phaseCrossover = a.f180;
  c.gainMargin = a.gainMargin;
  // The peak is marked only if both its frequency and its height exist.
  if (a.closedLoop.fPeak && a.closedLoop.peaking)
    c.closedLoopPeak = DataPoint{*a.closedLoop.fPeak, *a.closedLoop.peaking};
  c.closedLoop3dB = a.closedLoop.f3dB;
}

// The least and the most |G| and phase at each frequency over the corners
// whose loop can be had; nothing when none can.
std::optional<BodeEnvelope> cornerEnvelope(const analysis::Network& n,
                                           const std::vector<analysis::Corner>& corners,
                                           const CornerNetwork& analysed,
                                           const std::vector<double>& frequency) {
  std::optional<BodeEnvelope> e;
  for (std::size_t k = 0; k < corners.size(); ++k) {
    // Entry k of the analyses belongs to corner k. The response is built with that corner's own
    // fh, not with the one in the report's conditions.
    const auto response =
        analysis::LoopResponse::of(n, analysed.analyses[k], corners[k].conditions.fh);
    if (!response) continue;
    const bool first = !e;
    if (first) e.emplace();
    for (std::size_t i = 0; i < frequency.size(); ++i) {
      const double db = response->openLoopGain(frequency[i]);
      const double phase = response->openLoopPhase(frequency[i]);
      // The first usable corner fills all four lists and later ones only widen them by index, so a
      // skipped corner leaves no gap. Gains of 10, 12 and 9 dB at one frequency end as low 9 and
      // high 12.
      if (first) {
        e->lowDb.push_back(db);
        e->highDb.push_back(db);
        e->lowPhase.push_back(phase);
        e->highPhase.push_back(phase);
        continue;
      }
      e->lowDb[i] = std::min(e->lowDb[i], db);
      e->highDb[i] = std::max(e->highDb[i], db);
      e->lowPhase[i] = std::min(e->lowPhase[i], phase);
      e->highPhase[i] = std::max(e->highPhase[i], phase);
    }
  }
  return e;
}

// The envelope of the plotted network's corners, when it has them.
void addEnvelope(BodeCurves& c, const PlottedNetwork& p, const LoopReport& report,
                 const CornerReport* corners, const std::vector<double>& frequency) {
  if (!corners) return;
  // The index is the network's distance from the start of report.networks, so p must have been
  // made from this same report; a reference to a copied NetworkReport would give a meaningless
  // index.
  const auto index = static_cast<std::size_t>(&p.network - report.networks.data());
  for (const CornerNetwork& n : corners->networks)
    if (n.network == index)
      c.envelope = cornerEnvelope(*p.network.components, corners->corners, n, frequency);
}

}  // namespace

std::vector<PlottedNetwork> plottedNetworks(const LoopReport& report) {
  std::vector<PlottedNetwork> out;
  for (const NetworkReport& n : report.networks) {
    // An analysis without fc is dropped as well, since the frequency and time axes are laid out
    // from fc.
    if (!n.components || !n.analysis || !n.analysis->fc) continue;
    if (auto response =
            analysis::LoopResponse::of(*n.components, *n.analysis, report.conditions.fh))
      out.push_back(PlottedNetwork{n, std::move(*response)});
  }
  return out;
}

std::optional<PlottedNetwork> plottedNetwork(const LoopReport& report) {
  std::vector<PlottedNetwork> all = plottedNetworks(report);
  if (all.empty()) return std::nullopt;
  return std::move(all.front());
}

BodePlotData bodePlotData(std::span<const PlottedNetwork> plotted, const LoopReport& report,
                          const CornerReport* corners) {
  BodePlotData d;
  d.title = plotTitle("Open and closed loop", plotted);
  // plotted must not be empty: its first network gives the starting value here and the main curves
  // below. With crossovers of 10 kHz and 40 kHz the lower one counts, and the axis starts at 10
  // kHz / 100 = 100 Hz.
  double lowestFc = *analysisOf(plotted.front()).fc;
  for (const PlottedNetwork& p : plotted) lowestFc = std::min(lowestFc, *analysisOf(p).fc);
  d.frequency = bodeFrequencies(kFilePlotRange, lowestFc, report.conditions.fr);
  d.reference = report.conditions.fr;
  // d.frequency is complete by now and each network is sampled at it, so entry i of every curve
  // belongs to the same frequency.
  sampleBode(d, plotted.front(), d.frequency);
  addEnvelope(d, plotted.front(), report, corners, d.frequency);
  if (plotted.size() == 1) return d;
  d.name = plotted.front().network.name;
  for (const PlottedNetwork& p : plotted.subspan(1)) {
    BodeNetwork n;
    n.name = p.network.name;
    sampleBode(n, p, d.frequency);
    addEnvelope(n, p, report, corners, d.frequency);
    d.overlaid.push_back(std::move(n));
  }
  return d;
}

BodePlotData bodePlotData(const PlottedNetwork& plotted, const LoopReport& report) {
  return bodePlotData(std::span(&plotted, 1), report);
}

StepPlotData stepPlotData(std::span<const PlottedNetwork> plotted, const LoopReport& report) {
  StepPlotData d;
  d.title = plotTitle("Frequency error after the hop", plotted);
  // Stays empty when no network has a lock time. value_or makes the first time found compare with
  // itself: 120 µs, none and 300 µs give 300 µs.
  std::optional<double> latestLock;
  for (const PlottedNetwork& p : plotted) {
    if (const auto lock = analysisOf(p).lock.time)
      latestLock = std::max(latestLock.value_or(*lock), *lock);
  }
  d.time = stepTimes(kFilePlotRange, *analysisOf(plotted.front()).fc, latestLock,
                     report.settlingEstimate);
  // Reads d.time through the capture, so the time axis must be filled before the first call.
  const auto errors = [&](const PlottedNetwork& p) {
    std::vector<double> e;
    for (const double t : d.time) e.push_back(p.response.frequencyError(t));
    return e;
  };
  d.frequencyError = errors(plotted.front());
  d.allowedError = report.conditions.fe;
  d.lockTime = analysisOf(plotted.front()).lock.time;
  d.settlingEstimate = report.settlingEstimate;
  if (plotted.size() == 1) return d;
  d.name = plotted.front().network.name;
  for (const PlottedNetwork& p : plotted.subspan(1))
    d.overlaid.push_back({p.network.name, errors(p), analysisOf(p).lock.time});
  return d;
}

StepPlotData stepPlotData(const PlottedNetwork& plotted, const LoopReport& report) {
  return stepPlotData(std::span(&plotted, 1), report);
}

NoisePlotData noisePlotData(const PlottedNetwork& plotted, const LoopReport& report) {
  using analysis::NoiseSource;
  // Default inputs let the model be tried even when the report holds none; whether there is noise
  // to plot is decided by the test of the network's own noise below.
  const analysis::NoiseInputs inputs = report.noise.value_or(analysis::NoiseInputs{});
  std::vector<analysis::NoiseProblem> problems;
  const auto model = analysis::NoiseModel::of(*plotted.network.components, report.noiseLoop,
                                              *plotted.network.analysis, inputs, problems);
  const analysis::NoiseAnalysis* noise = plotted.network.noise ? &*plotted.network.noise : nullptr;
  if (!model || !noise || !noise->band)
    throw std::runtime_error(problems.empty() ? "the noise was not analysed"
                                              : analysis::describe(problems.front()));
  NoisePlotData d;
  d.title = plotTitle("Phase noise", std::span(&plotted, 1));
  const double from = noise->band->from / 10, to = noise->band->to * 10;
  // Offsets are evenly spaced on a log scale. A band of 1 kHz to 1 MHz is plotted from 100 Hz to
  // 10 MHz, each step multiplying by 100000^(1/399). The last entry is then set to the exact end,
  // which pow may miss by a rounding error.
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
  // Only PNG reaches the converter, which takes whole pixels, so the plot's width and height are
  // rounded to the nearest integer.
  const auto png = svgToPng(svg, static_cast<int>(std::lround(plot.width)),
                            static_cast<int>(std::lround(plot.height)));
  return {png.begin(), png.end()};
}

}  // namespace norvek
