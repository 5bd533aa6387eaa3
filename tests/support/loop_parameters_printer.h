// Lets GoogleTest show a LoopParameters record in its failure messages.
#pragma once

#include <ostream>

#include "base/loop_parameters.h"

namespace norvek {

inline void PrintTo(const LoopParameters& p, std::ostream* os) {
  *os << p.fv << ',' << p.fr << ',' << p.Att << ',' << p.Ip << ',' << p.B << ',' << p.N << ','
      << p.Kv << ',' << p.ph << ',' << p.fe << ',' << p.fh;
}

}  // namespace norvek
