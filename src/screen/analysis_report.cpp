/*
 * Turns the inputs into everything the page draws, in order: synthesis and scaling, network,
 * analysis, rounding, plots, axis fit. Two early returns carry a failure text instead, one when
 * the synthesis or scaling fails and one when the loop lacks a response, a crossover or a phase
 * margin. A missing lock time is milder: only the step plot is dropped, its reason kept in
 * stepProblem.
 */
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
#include "plot/plot_range.h"
#include "plot/step_plot.h"
#include "screen/page_axes.h"

namespace norvek {
namespace {

using analysis::LoopAnalysis;
using analysis::LoopConditions;
using analysis::LoopResponse;

// The calculator's synthesis and scaling on a record of the page's own, so
// the main screen's record stays as it is. Returns why it failed.
std::optional<std::string> synthesize(const LoopParameters& p, FilterDesign& design,
                                      std::array<float, kResultCount>& classic) {
  // Follows the stage that is running, so that a RuntimeError caught below is described against
  // the right one.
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

// Two warnings read "a; b"; with none there is still a text, since the page prints the result as
// its reason.
std::string joined(const analysis::Warnings& warnings) {
  std::string text;
  for (const analysis::Warning& w : warnings) text += (text.empty() ? "" : "; ") + w.text;
  return text.empty() ? "the loop has no crossover" : text;
}

Plot bodePlot(const LoopResponse& response, const LoopAnalysis& a, double fr) {
  BodePlotData d;
  d.frequency = bodeFrequencies(kPagePlotRange, *a.fc, fr);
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

// The first failure that left the lock time out.
std::string lockProblem(const LoopAnalysis& a) {
  // Warnings that do not cost the lock time are passed over, so the reason names what stopped it.
  for (const analysis::Warning& w : a.warnings) {
    if (analysis::leavesOut(w.kind, analysis::Step::Lock)) return w.text;
  }
  return "there is no lock time";
}

std::optional<Plot> stepPlot(const LoopResponse& response, const LoopAnalysis& a,
                             const LoopConditions& c, double settlingTime, std::string& problem) {
  // problem is written only here, when no plot is returned.
  if (!a.lock.time) {
    problem = lockProblem(a);
    return std::nullopt;
  }
  StepPlotData d;
  d.time = stepTimes(kPagePlotRange, *a.fc, a.lock.time, settlingTime);
  for (const double t : d.time) d.frequencyError.push_back(response.frequencyError(t));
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

  // A reference to r.conditions, not a copy: the page later marks fr and fe from the same values
  // the analysis used.
  const LoopConditions& c = r.conditions = analysis::loopConditions(parameters);
  r.network = analysis::classicNetwork(design);
  r.analysis = analysis::analyzeLoop(r.network, c);
  const std::optional<LoopResponse> response = LoopResponse::of(r.network, c);
  // Past this test fc exists, which both plot builders and the page's fc marker dereference
  // unchecked.
  if (!response || !r.analysis.fc || !r.analysis.phaseMargin) {
    r.failure = joined(r.analysis.warnings);
    return r;
  }
  r.rounded =
      analysis::roundNetwork(r.network, kRoundedCapacitors, kRoundedResistors, kRoundedFit, c);
  r.roundedAnalysis = analysis::analyzeLoop(r.rounded, c);
  r.bode = bodePlot(*response, r.analysis, c.fr);
  r.step = stepPlot(*response, r.analysis, c, r.settlingTime, r.stepProblem);
  // Comes last because it takes both plots; the page places its markers by axis fractions, so the
  // axes have to be final before painting.
  fitAxesToRows(r.bode, r.step);
  return r;
}

}  // namespace norvek
