// The built-in default inputs, whose synthesis is the calculator's worked
// example.
#pragma once

#include "base/loop_parameters.h"

namespace norvek::testing {

inline LoopParameters defaultParameters() {
  LoopParameters p;
  p.fv = 500;
  p.fr = 12.5;
  p.Att = 20;
  p.Ip = 3;
  p.B = 1;
  p.N = 40000;
  p.Kv = 11.8f;
  p.ph = 45;
  p.fe = 1;
  p.fh = 100;
  return p;
}

}  // namespace norvek::testing
