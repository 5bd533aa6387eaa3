// The noise options of the README's example on the hop example's loop:
// every source given (a VCO of −90 dBc/Hz at 10 kHz, a 10 MHz reference)
// and 1 nA of pump leakage for the spurs.
#pragma once

#include <vector>

#include "analysis/noise/noise_model.h"

namespace norvek::testing {

inline analysis::NoiseInputs exampleNoiseInputs() {
  analysis::NoiseInputs in;
  in.fom = -225;
  in.flicker = -115;
  in.vco = std::vector<analysis::NoisePoint>{{1e4, -90}, {1e5, -115}, {1e6, -137}, {1e7, -155}};
  in.reference = std::vector<analysis::NoisePoint>{{100, -130}, {1e3, -150}, {1e4, -160}};
  in.referenceFrequency = 10e6;
  in.leakage = 1e-9;
  return in;
}

}  // namespace norvek::testing
