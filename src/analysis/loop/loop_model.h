// The loop as transfer functions of a network: Z(s), G(s), T(s), D(s).
#pragma once

#include <array>
#include <complex>

#include "analysis/loop/network.h"

namespace norvek::analysis {

// T2 = R2·C2, A0 = C1 + C2 + C3, A1 = C2·R2·(C1 + C3) + C3·R3·(C1 + C2),
// A2 = C1·C2·C3·R2·R3; Z(s) = (1 + s·T2) / (s·(A2·s² + A1·s + A0)).
struct LoopModel {
  double K = 0;
  double T2 = 0;
  double A0 = 0;
  double A1 = 0;
  double A2 = 0;

  LoopModel() = default;
  LoopModel(const Network& n, double K);

  // The same network without the R3C3 section (C3 removed).
  static LoopModel withoutR3C3(const Network& n, double K);

  // Transimpedance Z(jω), open loop G(jω) = K·Z/(jω), closed loop
  // T(jω) = K·(1 + jωT2)/D(jω); ω in rad/s.
  std::complex<double> transimpedance(double w) const;
  std::complex<double> openLoop(double w) const;
  std::complex<double> closedLoop(double w) const;

  // |G(jω)|, evaluated without cancellation, and 180° plus the phase of G
  // in degrees, continuous in ω (the phase margin at the crossover).
  double openLoopMagnitude(double w) const;
  double phaseAboveMinus180(double w) const;

  // D(s) = A2·s⁴ + A1·s³ + A0·s² + K·T2·s + K, lowest power first.
  std::array<double, 5> characteristic() const { return {K, K * T2, A0, A1, A2}; }
};

}  // namespace norvek::analysis
