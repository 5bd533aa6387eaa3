// The built-in default inputs, whose synthesis is the calculator's worked
// example, and their line in the parameter file.
#pragma once

#include <string_view>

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

// The defaults as saved: 37 bytes.
inline constexpr std::string_view kDefaultLine = "500,12.5,20,3,1,40000,11.8,45,1,100\r\n";
static_assert(kDefaultLine.size() == 37);

}  // namespace norvek::testing
