/*
 * Evaluates the loop's transfer functions at a real frequency from coefficients the constructor
 * computes once from the parts; the evaluating methods are const and leave them alone.
 */
#include "analysis/loop/loop_model.h"

#include <cmath>
#include <numbers>

namespace norvek::analysis {

LoopModel::LoopModel(const Network& n, double gain)
    : K(gain),
      T2(n.R2 * n.C2),
      A0(n.C1 + n.C2 + n.C3),
      A1(n.C2 * n.R2 * (n.C1 + n.C3) + n.C3 * n.R3 * (n.C1 + n.C2)),
      A2(n.C1 * n.C2 * n.C3 * n.R2 * n.R3) {}

LoopModel LoopModel::withoutR3C3(const Network& n, double K) {
  Network plain = n;
  plain.C3 = 0;
  plain.R3 = 0;
  return LoopModel(plain, K);
}

std::complex<double> LoopModel::transimpedance(double w) const {
  const std::complex<double> s(0, w);
  return (1.0 + s * T2) / (s * ((A2 * s + A1) * s + A0));
}

std::complex<double> LoopModel::openLoop(double w) const {
  return K * transimpedance(w) / std::complex<double>(0, w);
}

// G/(1 + G) multiplied out has no division by s, so w = 0 gives K/K = 1 where openLoop would
// divide by zero.
std::complex<double> LoopModel::closedLoop(double w) const {
  const std::complex<double> s(0, w);
  const std::complex<double> d = (((A2 * s + A1) * s + A0) * s + K * T2) * s + K;
  return K * (1.0 + s * T2) / d;
}

double LoopModel::openLoopMagnitude(double w) const {
  return K * std::hypot(1.0, w * T2) / (w * w * std::hypot(A0 - A2 * w * w, A1 * w));
}

// The −180° of the two integrators is left out. atan2 keeps the denominator's angle between 0 and
// 180° when A0 − A2·w² turns negative, where an atan of the quotient would jump.
double LoopModel::phaseAboveMinus180(double w) const {
  const double radians = std::atan(w * T2) - std::atan2(A1 * w, A0 - A2 * w * w);
  return radians * 180 / std::numbers::pi;
}

}  // namespace norvek::analysis
