#include "screen/analysis_report.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "base/runtime_error.h"
#include "calc/filter_design.h"
#include "calc/filter_synthesis.h"
#include "calculation/calculation.h"
#include "calculation/failure_description.h"
#include "calculation/result_texts.h"
#include "plot/bode_plot.h"
#include "plot/step_plot.h"
#include "plot/ticks.h"

namespace norvek {
namespace {

using analysis::LoopAnalysis;
using analysis::LoopConditions;
using analysis::LoopResponse;

// About one sample per pixel column of the page's plot frames.
constexpr int kBodeSamples = 271;
constexpr int kStepSamples = 263;

// The calculator's synthesis and scaling on a record of the page's own, so
// the main screen's record stays as it is. Returns why it failed.
std::optional<std::string> synthesize(const LoopParameters& p, FilterDesign& design,
                                      std::array<float, kResultCount>& classic) {
  Operation operation = Operation::Synthesis;
  try {
    if (!synthesizeFilter(p, design)) {
      return std::string(kOverdampedMessage) + ": the calculator gives no network for it";
    }
    operation = Operation::Scaling;
    classic = scaleResults(design);
  } catch (const RuntimeError& error) {
    return describeFailure({error, operation}, p, {});
  }
  return std::nullopt;
}

std::string joined(const std::vector<std::string>& warnings) {
  std::string text;
  for (const std::string& w : warnings) text += (text.empty() ? "" : "; ") + w;
  return text.empty() ? "the loop has no crossover" : text;
}

// From `low` to `high` in equal steps of the logarithm, both ends exact.
std::vector<double> logSpaced(double low, double high, int count) {
  std::vector<double> values(static_cast<std::size_t>(count));
  const double ratio = high / low;
  for (int i = 0; i < count; ++i) values[i] = low * std::pow(ratio, double(i) / (count - 1));
  values.back() = high;
  return values;
}

Plot bodePlot(const LoopResponse& response, const LoopAnalysis& a, double fr) {
  const double low = *a.fc / std::pow(10.0, kBodeDecadesBelowFc);
  // A reference below the crossover still gets a plot of some decades.
  const double high = std::max(fr * std::pow(10.0, kBodeDecadesAboveFr), low * 1000);
  BodePlotData d;
  d.frequency = logSpaced(low, high, kBodeSamples);
  for (const double f : d.frequency) {
    d.openLoopDb.push_back(response.openLoopGain(f));
    d.openLoopPhase.push_back(response.openLoopPhase(f));
  }
  d.crossover = a.fc;
  d.phaseMargin = a.phaseMargin;
  d.phaseCrossover = a.f180;
  d.gainMargin = a.gainMargin;
  d.reference = fr;
  return makeBodePlot(d);
}

std::string lockProblem(const LoopAnalysis& a) {
  for (const std::string& w : a.warnings) {
    if (w.starts_with("lock time") || w.starts_with("the loop is unstable")) return w;
  }
  return "there is no lock time";
}

std::optional<Plot> stepPlot(const LoopResponse& response, const LoopAnalysis& a,
                             const LoopConditions& c, double settlingTime, std::string& problem) {
  if (!a.lock.time) {
    problem = lockProblem(a);
    return std::nullopt;
  }
  const double end = niceRange(0, kStepPastLock * std::max(*a.lock.time, settlingTime)).max;
  StepPlotData d;
  for (int i = 0; i < kStepSamples; ++i) {
    const double t = end * i / (kStepSamples - 1);
    d.time.push_back(t);
    d.frequencyError.push_back(response.frequencyError(t));
  }
  d.allowedError = c.fe;
  d.lockTime = a.lock.time;
  d.settlingEstimate = settlingTime;
  return makeStepPlot(d);
}

}  // namespace

AnalysisReport analyseInputs(const LoopParameters& parameters) {
  AnalysisReport r;
  r.parameters = parameters;
  FilterDesign design;
  r.failure = synthesize(parameters, design, r.classic);
  if (r.failure) return r;
  r.settlingTime = design.Ts;

  const LoopConditions& c = r.conditions = analysis::loopConditions(parameters);
  r.network = analysis::classicNetwork(design);
  r.analysis = analysis::analyzeLoop(r.network, c);
  const std::optional<LoopResponse> response = LoopResponse::of(r.network, c);
  if (!response || !r.analysis.fc || !r.analysis.phaseMargin) {
    r.failure = joined(r.analysis.warnings);
    return r;
  }
  r.rounded =
      analysis::roundNetwork(r.network, kRoundedCapacitors, kRoundedResistors, kRoundedFit, c);
  r.roundedAnalysis = analysis::analyzeLoop(r.rounded, c);
  r.bode = bodePlot(*response, r.analysis, c.fr);
  r.step = stepPlot(*response, r.analysis, c, r.settlingTime, r.stepProblem);
  return r;
}

}  // namespace norvek
