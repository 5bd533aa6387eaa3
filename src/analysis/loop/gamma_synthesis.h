// The optimal-gamma synthesis of a third-order loop filter, and the network
// that realises given loop coefficients.
#pragma once

#include <optional>

#include "analysis/loop/network.h"
#include "analysis/outcome/failure.h"

namespace norvek::analysis {

// The passive network with T2 = R2·C2 and the coefficients A0, A1, A2 of
// Z(s), with C1 chosen to make C3 as large as it can be. Nothing, with the
// reason, when a part would not be positive.
std::optional<Network> networkFromCoefficients(double A0, double A1, double A2, double T2,
                                               Failure& reason);

struct GammaOptions {
  double t31 = 0.6;      // T3/T1
  double gamma = 1;      // T2 = γ/(ωc²·(T1 + T3))
  double c3Min = 1e-10;  // a smaller C3 is warned about, F
};

struct GammaSynthesis {
  std::optional<Network> network;
  Warnings warnings;  // why there is no network, or what is odd about it
};

// T3 = T31·T1 and γ fix the shape of the open loop; T1 solves the margin
// equation atan(γ/(ωc·(T1 + T3))) − atan(ωc·T1) − atan(ωc·T3) = φ; A0 puts
// the crossover at the target. C3 is not tied to C1.
GammaSynthesis synthesizeGamma(const LoopTargets& t, const LoopConditions& c,
                               const GammaOptions& options = {});

}  // namespace norvek::analysis
