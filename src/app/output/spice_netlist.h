// The networks of an analyze run as a SPICE netlist that ngspice runs as
// it is (`ngspice -b -r out.raw FILE`), for a second opinion from a circuit
// simulator.
//
// For network i (from 1):
//   .subckt loop_filter_i pump vco   the five parts; the pump drives node
//                                    pump, the VCO is tuned from node vco
//   I_i drives 1 A AC into the pump node of one copy: V(zi) = Z(jω)
//   A_gi, an s_xfer Laplace block K/s on V(zi):    V(gi) = G = K·Z/s
//   a second copy in the loop closed by a B-source pump current
//   V(ri) − V(ti) through the same block:          V(ti) = T = G/(1 + G)
// and one .ac sweep, 100 points a decade from fc/100 (the lowest fc of the
// networks) to 10·fr, as the Bode plot spans. Comments give the inputs and
// each network's figures as Norvek computed them, in SI units.
#pragma once

#include <string>

#include "app/report/network_report.h"
#include "base/loop_parameters.h"

namespace norvek {

inline constexpr int kSpicePointsPerDecade = 100;

std::string spiceNetlist(const LoopParameters& inputs, const LoopReport& report);

}  // namespace norvek
