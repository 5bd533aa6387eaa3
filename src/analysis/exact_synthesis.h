// The calculator's own rules solved exactly: C3 = C1/10, R3·C3 = T3 from Att
// and fr, the phase peak at the crossover, fc = B and a margin of exactly ph.
#pragma once

#include <optional>

#include "analysis/failure.h"
#include "analysis/network.h"

namespace norvek::analysis {

// C2 may be at most this many times C1. The margin reachable at B grows with
// C2/C1 towards 90° − 2·atan(ωB·T3) but only reaches it in the limit; beyond
// this ratio a network is no practical filter.
inline constexpr double kMaxC2OverC1 = 1e4;

struct ExactSynthesis {
  std::optional<Network> network;
  // When there is no network: the largest margin reachable at fc = B
  // (degrees) and the highest fc reachable with the margin ph (Hz), each
  // empty when there is none at all; `failure` says why.
  std::optional<double> phaseMarginAtB;
  std::optional<double> fcAtPh;
  std::optional<Failure> failure;
};

// Nested bracketed roots: for each C2/C1 the peak condition is solved in T2,
// the margin is solved in C2/C1, and C1 is scaled by K.
ExactSynthesis synthesizeExact(const LoopTargets& t, const LoopConditions& c);

}  // namespace norvek::analysis
