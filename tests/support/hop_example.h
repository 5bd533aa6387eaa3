// The hop example of the analysis tests, pages and benchmarks: 900 MHz with a 200 kHz reference,
// Kv = 20 MHz/V, Ip = 5 mA, a 10 kHz loop at 45°, 20 dB from R3C3, and a hop
// of 25 MHz to be settled within 1 kHz.
#pragma once

#include "base/loop_parameters.h"
#include "calc/filter_synthesis.h"

namespace norvek::testing {

inline LoopParameters hopParameters() {
  LoopParameters p;
  p.fv = 900;
  p.fr = 200;
  p.Kv = 20;
  p.Ip = 5;
  p.B = 10;
  p.ph = 45;
  p.Att = 20;
  p.fh = 25000;
  p.fe = 1;
  p.N = 4500;
  return p;
}

inline FilterDesign hopDesign() {
  FilterDesign d;
  synthesizeFilter(hopParameters(), d);
  return d;
}

}  // namespace norvek::testing
