/*
 * Runs the loop analysis on a finished screen computation and packs the outcome as text: a table,
 * two SVG plots and warnings, or one message that says why there is nothing to show. The network
 * and the conditions are derived once and shared by the figures and by the sampled curves, so that
 * both describe the same loop. Sampling starts only after a crossover and a response are known to
 * exist, because both time and frequency ranges may be scaled from the crossover. Exceptions from
 * the analysis or the plotting end as a message too, and the panel can then be serialized as JSON.
 */
#include "app/analysis_panel.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "analysis/analysis.h"
#include "app/json_writer.h"
#include "plot/bode_plot.h"
#include "plot/number_format.h"
#include "plot/step_plot.h"
#include "plot/svg_writer.h"

namespace norvek {
namespace {

using analysis::LoopAnalysis;
using analysis::LoopConditions;
using analysis::LoopResponse;

constexpr std::string_view kOverdamped =
    "the loop is overdamped (z > 0.99): the screen shows no results and no Ts";

// The plots' sampling: |G|, its phase and |T| log-spaced from two decades
// below the crossover to a decade above the reference; the frequency error
// evenly from the hop to half as far again past the lock time and Ts.
constexpr int kBodeSamples = 400;
constexpr int kStepSamples = 1000;

// Holds references only, so the analysis, response and conditions must outlive it; analyzed()
// keeps all three as locals until both plots are written.
struct PlotInputs {
  const LoopAnalysis& analysis;
  const LoopResponse& response;
  const LoopConditions& conditions;
  std::optional<double> settlingEstimate;
};

// Requires a.fc to hold a value, as it is dereferenced without a check; analyzed() returns early
// when it is empty.
BodePlotData bodeData(const PlotInputs& in) {
  const LoopAnalysis& a = in.analysis;
  const double low = *a.fc / 100;
  // The second term keeps at least four decades in view when the reference is close to the
  // crossover. With fc = 10 kHz and fr = 200 kHz, low is 100 Hz and high is max(2 MHz, 1 MHz) = 2
  // MHz.
  const double high = std::max(in.conditions.fr * 10, low * 1e4);
  BodePlotData d;
  d.title = "Open and closed loop, classic network";
  for (int i = 0; i < kBodeSamples; ++i) {
    // Dividing by the count less one puts the first sample exactly at low and the last at high,
    // with a constant ratio between neighbours.
    const double f = low * std::pow(high / low, double(i) / (kBodeSamples - 1));
    d.frequency.push_back(f);
    d.openLoopDb.push_back(in.response.openLoopGain(f));
    d.openLoopPhase.push_back(in.response.openLoopPhase(f));
    d.closedLoopDb.push_back(in.response.closedLoopGain(f));
  }
  d.crossover = a.fc;
  d.phaseMargin = a.phaseMargin;
  d.phaseCrossover = a.f180;
  d.gainMargin = a.gainMargin;
  d.reference = in.conditions.fr;
  // The peak is one point on the plot, so it is set only when both its frequency and its height
  // exist.
  if (a.closedLoop.fPeak && a.closedLoop.peaking)
    d.closedLoopPeak = DataPoint{*a.closedLoop.fPeak, *a.closedLoop.peaking};
  d.closedLoop3dB = a.closedLoop.f3dB;
  return d;
}

StepPlotData stepData(const PlotInputs& in) {
  const LoopAnalysis& a = in.analysis;
  const double latest = std::max(a.lock.time.value_or(0), in.settlingEstimate.value_or(0));
  // A lock time of 400 us and a Ts of 500 us give an end of 750 us. With neither, ten periods of
  // the crossover frequency are shown, which again needs a.fc: 1 ms at 10 kHz.
  const double end = latest > 0 ? latest * 1.5 : 10 / *a.fc;
  StepPlotData d;
  d.title = "Frequency error after the hop, classic network";
  for (int i = 0; i < kStepSamples; ++i) {
    const double t = end * i / (kStepSamples - 1);
    d.time.push_back(t);
    d.frequencyError.push_back(in.response.frequencyError(t));
  }
  d.allowedError = in.conditions.fe;
  d.lockTime = a.lock.time;
  d.settlingEstimate = in.settlingEstimate;
  return d;
}

std::string tableRow(std::string_view label, const std::optional<double>& value,
                     std::string_view unit) {
  // Padded by characters, not bytes: UTF-8 continuation bytes take no room.
  const auto width = std::count_if(label.begin(), label.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  });
  // Values start in column 12, but at least two spaces after the label: "fc" gets ten spaces,
  // "lock time" three. The signed difference matters, as a label longer than 12 characters would
  // make it negative. A missing value prints as "-".
  return std::string(label) + std::string(std::max<std::ptrdiff_t>(12 - width, 2), ' ') +
         (value ? formatSi(*value, unit, 6) : std::string("-")) + "\n";
}

std::string figureTable(const LoopAnalysis& a, std::optional<double> settlingEstimate) {
  const auto& ref = a.reference;
  return tableRow("fc", a.fc, "Hz") + tableRow("PM", a.phaseMargin, "°") +
         tableRow("GM", a.gainMargin, "dB") + tableRow("f at −180°", a.f180, "Hz") +
         tableRow("−3 dB", a.closedLoop.f3dB, "Hz") +
         tableRow("peaking", a.closedLoop.peaking, "dB") +
         tableRow("Att at fr", ref ? std::optional(ref->attenuation) : std::nullopt, "dB") +
         tableRow("lock time", a.lock.time, "s") + tableRow("Ts", settlingEstimate, "s") +
         tableRow("phase peak", a.lock.phasePeak, "rad");
}

AnalysisPanel analyzed(const ScreenComputation& c) {
  AnalysisPanel panel;
  if (c.failure) {
    panel.message = "No analysis: " + std::string(c.failure->message());
    return panel;
  }
  const analysis::Network network = analysis::classicNetwork(c.design);
  const LoopConditions conditions = analysis::loopConditions(c.parameters);
  const LoopAnalysis a = analysis::analyzeLoop(network, conditions);
  panel.warnings = a.warnings;
  if (!c.guardPassed) panel.warnings.emplace_back(kOverdamped);
  const std::optional<LoopResponse> response = LoopResponse::of(network, conditions);
  if (!a.fc || !response) {
    // The reason is taken from a.warnings, not panel.warnings, so that the overdamped note added
    // above is never given as the cause.
    panel.message = "No analysis: " + (a.warnings.empty() ? std::string("the loop has no crossover")
                                                          : a.warnings.front());
    panel.warnings.clear();
    return panel;
  }
  // An overdamped loop is still analyzed and plotted, but its Ts is withheld, so the table shows
  // "-" and the step plot gets no estimate.
  const std::optional<double> settlingEstimate =
      c.guardPassed ? std::optional<double>(c.design.Ts) : std::nullopt;
  panel.table = figureTable(a, settlingEstimate);
  const PlotInputs inputs{a, *response, conditions, settlingEstimate};
  panel.bodeSvg = writeSvg(makeBodePlot(bodeData(inputs)));
  panel.stepSvg = writeSvg(makeStepPlot(stepData(inputs)));
  return panel;
}

}  // namespace

AnalysisPanel analysisPanel(const ScreenComputation& computation) {
  try {
    return analyzed(computation);
  } catch (const std::exception& error) {
    // A fresh panel, so nothing half filled before the exception reaches the page.
    AnalysisPanel panel;
    panel.message = std::string("No analysis: ") + error.what();
    return panel;
  }
}

// The five keys are written in every case; when there is no analysis, the table and plots are
// empty strings.
std::string analysisPanelJson(const AnalysisPanel& panel) {
  JsonWriter json;
  json.beginObject();
  json.key("message").string(panel.message);
  json.key("warnings").beginArray();
  for (const std::string& warning : panel.warnings) json.string(warning);
  json.endArray();
  json.key("table").string(panel.table);
  json.key("bode").string(panel.bodeSvg);
  json.key("step").string(panel.stepSvg);
  json.endObject();
  return json.text();
}

}  // namespace norvek
