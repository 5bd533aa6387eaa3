// A loop filter network and the loop it sits in, in SI units.
#pragma once

#include <optional>
#include <string>

#include "analysis/outcome/failure.h"
#include "base/loop_parameters.h"
#include "calc/filter_design.h"

namespace norvek::analysis {

// The charge pump drives node 1; C1 is from node 1 to ground, R2 in series
// with C2 from node 1 to ground, R3 from node 1 to node 2 and C3 from node 2
// to ground; the VCO is tuned from node 2. Farads and ohms.
struct Network {
  double C1 = 0;
  double C2 = 0;
  double R2 = 0;
  double C3 = 0;
  double R3 = 0;

  friend bool operator==(const Network&, const Network&) = default;
};

// Everything of the loop around the network, in SI units.
struct LoopConditions {
  double K = 0;   // Ip·Kv/N, A·Hz/V (the 2π of the pump and of the VCO cancel)
  double N = 0;   // division ratio
  double fr = 0;  // reference frequency, Hz
  double fh = 0;  // frequency hop, Hz
  double fe = 0;  // allowed frequency error after the hop, Hz
};

// What a synthesis aims at.
struct LoopTargets {
  double fc = 0;           // crossover, Hz (the calculator's B)
  double phaseMargin = 0;  // degrees
  double attenuation = 0;  // of the R3C3 section at fr, dB
};

// The calculator's inputs converted to SI, in double precision.
LoopConditions loopConditions(const LoopParameters& p);
LoopTargets loopTargets(const LoopParameters& p);

// The calculator's network: its singles, each converted to double exactly.
Network classicNetwork(const FilterDesign& d);

// Why the network cannot be analysed, or nothing when it can. C1, C2 and R2
// must be positive; C3 and R3 may be zero (no R3C3 section, as the
// calculator's network has at Att = 0) unless the section is required, as it
// is for five parts the user gives.
enum class Section { Optional, Required };
std::optional<Warning> networkProblem(const Network& n, Section section = Section::Optional);

// Why the loop conditions cannot be analysed, or nothing when they can.
std::optional<Warning> conditionsProblem(const LoopConditions& c);

}  // namespace norvek::analysis
