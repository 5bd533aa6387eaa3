// The calculator's own rules solved exactly: C3 = C1/10, R3·C3 = T3 from Att
// and fr, the phase peak at the crossover, fc = B and a margin of exactly ph.
#pragma once

#include <optional>

#include "analysis/loop/network.h"
#include "analysis/outcome/failure.h"

namespace norvek::analysis {

// C2 may be at most this many times C1. The margin reachable at B grows with
// C2/C1 towards 90° − 2·atan(ωB·T3) but only reaches it in the limit; beyond
// this ratio a network is no practical filter.
inline constexpr double kMaxC2OverC1 = 1e4;

struct ExactSynthesis {
  std::optional<Network> network;
  // When there is no network: what the rules approach as C2/C1 grows
  // without bound but never reach, the margin at fc = B, 90° − 2·atan(ωB·T3)
  // (degrees; empty where it is not positive), and the fc below which the
  // margin ph is reachable, tan((90° − ph)/2)/(2π·T3) (Hz; empty without
  // the section)...
  std::optional<double> phaseMarginAtB;
  std::optional<double> fcAtPh;
  // ...and the same at the largest ratio, C2/C1 = kMaxC2OverC1.
  std::optional<double> phaseMarginAtMaxRatio;
  std::optional<double> fcAtPhAtMaxRatio;
  double sectionProduct = 0;  // ωB·T3: from 1 on, no positive margin at B
  std::optional<Failure> failure;
};

// Nested bracketed roots: for each C2/C1 the peak condition is solved in T2,
// the margin is solved in C2/C1, and C1 is scaled by K.
ExactSynthesis synthesizeExact(const LoopTargets& t, const LoopConditions& c);

}  // namespace norvek::analysis
