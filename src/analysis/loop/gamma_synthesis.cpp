/*
 * Turns a target crossover and phase margin into the parts of a passive filter. synthesizeGamma
 * solves for T1 numerically, derives T3, T2 and A0 from it, and passes the coefficients to
 * networkFromCoefficients, which finds the parts in closed form. A stage that fails ends the
 * synthesis with a warning and no network.
 */
#include "analysis/loop/gamma_synthesis.h"

#include <cmath>
#include <numbers>

#include "analysis/loop/frequency_figures.h"
#include "analysis/numerics/root_finding.h"
#include "analysis/outcome/figure_text.h"

namespace norvek::analysis {

std::optional<Network> networkFromCoefficients(double A0, double A1, double A2, double T2,
                                               Failure& reason) {
  // From A2 = C1·C3·R3·T2, A1 = T2·(C1 + C3) + C3·R3·(C1 + C2) and
  // A0 = C1 + C2 + C3, C3 is a function of C1; this C1 is where it peaks.
  const double root = 1 + T2 / A2 * (T2 * A0 - A1);
  Network n;
  if (root >= 0) {
    // With the plus sign the divisor of C3 below equals A2·sqrt(root), which is positive for a
    // positive A2 and root.
    n.C1 = A2 / (T2 * T2) * (1 + std::sqrt(root));
    n.C3 = (-T2 * T2 * n.C1 * n.C1 + T2 * A1 * n.C1 - A2 * A0) / (T2 * T2 * n.C1 - A2);
    n.C2 = A0 - n.C1 - n.C3;
    n.R2 = T2 / n.C2;
    n.R3 = A2 / (n.C1 * n.C3 * T2);
  }
  const double parts[] = {n.C1, n.C2, n.R2, n.C3, n.R3};
  for (const double part : parts) {
    // C2 is what C1 and C3 leave of A0, so it turns negative when they exceed that total.
    if (!(std::isfinite(part) && part > 0)) {
      reason = Failure::NotPassive;
      return std::nullopt;
    }
  }
  return n;
}

GammaSynthesis synthesizeGamma(const LoopTargets& t, const LoopConditions& c,
                               const GammaOptions& options) {
  GammaSynthesis s;
  const double phi = t.phaseMargin * std::numbers::pi / 180;
  const double wc = 2 * std::numbers::pi * t.fc;
  // The negated form also turns away NaN. A margin of 90° is out of reach: the first arctangent
  // stays below it and the others subtract.
  if (!(wc > 0 && phi > 0 && phi < std::numbers::pi / 2 && options.t31 > 0 && options.gamma > 0 &&
        c.K > 0)) {
    s.warnings.push_back(warning(Failure::GammaTargets));
    return s;
  }
  // The margin falls from 90° towards −180° as T1 grows.
  const auto excess = [&](double T1) {
    const double T3 = options.t31 * T1;
    return std::atan(options.gamma / (wc * (T1 + T3))) - std::atan(wc * T1) - std::atan(wc * T3) -
           phi;
  };
  const double start = 1 / wc;
  // A positive excess means T1 must grow. With γ = 1, T31 = 0.6 and a 50° target, the start gives
  // 32 − 45 − 31 − 50 = −94°, so the factor is 0.5.
  const auto bracket = expandBracket(excess, start, excess(start) > 0 ? 2.0 : 0.5);
  if (!bracket) {
    s.warnings.push_back(warning(Failure::GammaNoT1));
    return s;
  }
  const auto root = findRoot(excess, bracket->lo, bracket->hi, bracket->flo, bracket->fhi);
  if (!root) {
    s.warnings.push_back(
        {Failure::SynthesisNotConverged,
         "gamma synthesis: " + std::string(message(Failure::SynthesisNotConverged))});
    return s;
  }
  const double T1 = *root;
  const double T3 = options.t31 * T1;
  const double T2 = options.gamma / (wc * wc * (T1 + T3));
  const double w2 = wc * wc;
  // This is |G(jωc)| = 1 solved for A0.
  const double A0 =
      c.K / w2 * std::sqrt((1 + w2 * T2 * T2) / ((1 + w2 * T1 * T1) * (1 + w2 * T3 * T3)));
  Failure reason{};
  s.network = networkFromCoefficients(A0, A0 * (T1 + T3), A0 * T1 * T3, T2, reason);
  if (!s.network) {
    s.warnings.push_back({reason, "gamma synthesis: " + std::string(message(reason))});
    return s;
  }
  // A small C3 only warns; the network is still returned.
  if (s.network->C3 < options.c3Min) {
    s.warnings.push_back(
        {Failure::C3BelowMinimum,
         "C3 = " + valueText(s.network->C3, kFarads) + " is below the minimum of " +
             valueText(options.c3Min, kFarads) + "; the R3C3 section gives " +
             valueText(referenceFigures(*s.network, LoopModel(*s.network, c.K), c.fr).attenuation,
                       kDecibels) +
             " at fr"});
  }
  return s;
}

}  // namespace norvek::analysis
