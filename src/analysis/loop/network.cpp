/*
 * Brings the calculator's inputs and parts into SI doubles and tells whether a network and its
 * loop can be analysed. The conversions check nothing, so their results still have to pass
 * networkProblem and conditionsProblem. Both of these stop at the first problem they find.
 */
#include "analysis/loop/network.h"

#include <cmath>

namespace norvek::analysis {

// For 5 mA, 30 MHz/V and N = 1000, K is 5·30·1000/1000 = 150 A·Hz/V.
LoopConditions loopConditions(const LoopParameters& p) {
  LoopConditions c;
  // mA·MHz/V is 1000 A·Hz/V; the factor is exact in double.
  c.K = double(p.Ip) * double(p.Kv) * 1000 / p.N;
  c.N = p.N;
  c.fr = p.fr * 1000;
  c.fh = double(p.fh) * 1000;
  c.fe = double(p.fe) * 1000;
  return c;
}

LoopTargets loopTargets(const LoopParameters& p) {
  return {.fc = double(p.B) * 1000, .phaseMargin = p.ph, .attenuation = p.Att};
}

Network classicNetwork(const FilterDesign& d) {
  return {.C1 = d.C1, .C2 = d.C2, .R2 = d.R2, .C3 = d.C3, .R3 = d.R3};
}

std::optional<Warning> networkProblem(const Network& n, Section section) {
  const bool optional = section == Section::Optional;
  const struct {
    const char* name;
    double value;
    bool mayBeZero;
  } parts[] = {{"C1", n.C1, false},
               {"C2", n.C2, false},
               {"R2", n.R2, false},
               {"C3", n.C3, optional},
               {"R3", n.R3, optional}};
  for (const auto& part : parts) {
    // Tested first because NaN compares false with every number and would pass the sign test
    // below.
    if (!std::isfinite(part.value))
      return Warning{Failure::InvalidNetwork, std::string(part.name) + " is not a finite number"};
    if (part.value < 0 || (part.value == 0 && !part.mayBeZero))
      return Warning{Failure::InvalidNetwork,
                     std::string(part.name) +
                         (part.mayBeZero ? " must not be negative" : " must be positive")};
  }
  return std::nullopt;
}

std::optional<Warning> conditionsProblem(const LoopConditions& c) {
  const auto problem = [](const char* text) { return Warning{Failure::InvalidConditions, text}; };
  // From loopConditions, N = 0 leaves K infinite or NaN, so it is reported as a gain problem
  // before N itself is looked at.
  if (!(std::isfinite(c.K) && c.K > 0)) return problem("the loop gain Ip·Kv/N must be positive");
  if (!(std::isfinite(c.N) && c.N > 0)) return problem("the division ratio N must be positive");
  if (!(std::isfinite(c.fr) && c.fr > 0))
    return problem("the reference frequency must be positive");
  // Only finiteness counts here: zero and negative values pass.
  if (!std::isfinite(c.fh) || !std::isfinite(c.fe)) return problem("fh and fe must be finite");
  return std::nullopt;
}

}  // namespace norvek::analysis
