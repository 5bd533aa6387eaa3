/*
 * Runs the loop calculations in order of dependence and keeps the figures reached before a stop.
 * Input checks come first, then the crossover, which scales the error response; its poles decide
 * stability, and the closed-loop and lock figures follow only for a stable loop. LoopResponse
 * reuses the stored model and crossover to evaluate curves point by point.
 */
#include "analysis/loop/loop_analysis.h"

#include <cmath>
#include <numbers>

namespace norvek::analysis {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// The hop is checked first because it divides the band: fe = 100 and fh = −1e6 give 1e-4, whatever
// the hop's sign.
void addLock(const ErrorResponse& r, const LoopConditions& c, LoopAnalysis& a) {
  if (c.fh == 0) {
    a.warnings.push_back(warning(Failure::NoHop));
    return;
  }
  if (!(c.fe > 0)) {
    a.warnings.push_back(warning(Failure::NoErrorBand));
    return;
  }
  a.lock = lockFigures(r, c.fe / std::abs(c.fh), kTwoPi * std::abs(c.fh) / c.N, a.warnings);
}

}  // namespace

LoopAnalysis analyzeLoop(const Network& n, const LoopConditions& c, AnalysisSteps steps) {
  LoopAnalysis a;
  if (auto problem = networkProblem(n)) a.warnings.push_back(*problem);
  if (auto problem = conditionsProblem(c)) a.warnings.push_back(*problem);
  // Up to here a warning can only come from the input checks.
  if (!a.warnings.empty()) return a;

  const LoopModel m(n, c.K);
  Failure reason{};
  const auto wc = crossover(m, reason);
  if (!wc) {
    a.warnings.push_back(warning(reason));
    return a;
  }
  // Stability stays unset until the poles are computed, which keeps "not examined" apart from
  // "unstable".
  LoopBasis& basis = a.basis.emplace(LoopBasis{m, *wc, std::nullopt});
  a.fc = *wc / kTwoPi;
  a.phaseMargin = m.phaseAboveMinus180(*wc);
  // A step not asked for is skipped without a warning; a failed search warns, but the analysis
  // goes on.
  if (!steps.has(Step::PhaseCrossing)) {
  } else if (const auto crossing = phaseCrossing(m, reason)) {
    a.f180 = crossing->w180 / kTwoPi;
    a.gainMargin = crossing->gainMargin;
  } else {
    a.warnings.push_back(warning(reason));
  }
  a.reference = referenceFigures(n, m, c.fr);

  // The poles, the closed loop and the lock all need the error response.
  const bool closedLoop = steps.has(Step::HalfPower) || steps.has(Step::Peak);
  const bool lock = steps.has(Step::Lock) || steps.has(Step::NextLobe);
  if (!steps.has(Step::Loop) && !closedLoop && !lock) return a;
  const ErrorResponse r(n, m, *wc);
  // Multiplying by ωc undoes the time scaling. The poles are stored before the stability test, so
  // an unstable loop still reports them.
  for (const auto pole : r.scaledPoles()) a.poles.push_back(pole * *wc);
  basis.stable = r.stable();
  if (!*basis.stable) {
    a.warnings.push_back(warning(Failure::Unstable));
    return a;
  }
  if (closedLoop) {
    const ClosedLoopPeak peak = closedLoopPeak(m, *wc, a.warnings);
    if (peak.w3dB) a.closedLoop.f3dB = *peak.w3dB / kTwoPi;
    if (peak.wPeak) a.closedLoop.fPeak = *peak.wPeak / kTwoPi;
    a.closedLoop.peaking = peak.peaking;
  }
  if (lock) addLock(r, c, a);
  return a;
}

std::optional<LoopResponse> LoopResponse::of(const Network& n, const LoopConditions& c) {
  return of(n, analyzeLoop(n, c, AnalysisSteps::none()), c.fh);
}

// `a` must be the analysis of this same `n`, since the model and crossover are taken from it
// unchecked.
std::optional<LoopResponse> LoopResponse::of(const Network& n, const LoopAnalysis& a, double fh) {
  if (!a.basis) return std::nullopt;
  return LoopResponse(n, a.basis->model, a.basis->wc, fh);
}

LoopResponse::LoopResponse(const Network& n, const LoopModel& m, double wc, double fh)
    : model_(m), error_(n, m, wc), fh_(fh) {}

double LoopResponse::openLoopGain(double f) const {
  return 20 * std::log10(model_.openLoopMagnitude(kTwoPi * f));
}

double LoopResponse::openLoopPhase(double f) const {
  // A margin of 50° at the crossover reads as −130° here.
  return model_.phaseAboveMinus180(kTwoPi * f) - 180;
}

double LoopResponse::closedLoopGain(double f) const {
  return 20 * std::log10(std::abs(model_.closedLoop(kTwoPi * f)));
}

double LoopResponse::frequencyError(double t) const {
  if (t < 0) return 0;  // before the hop
  return std::abs(fh_ * error_.error(t));
}

}  // namespace norvek::analysis
