// Random but plausible inputs for the benchmarks of the classic calculation:
// every attenuation is a general one, not the 20 dB whose power of ten is a
// square.
#pragma once

#include <random>
#include <vector>

#include "base/loop_parameters.h"

namespace norvek::bench {

inline std::vector<LoopParameters> randomDesigns(std::size_t count, unsigned seed = 1) {
  std::mt19937_64 engine(seed);
  auto uniform = [&](double from, double to) {
    return std::uniform_real_distribution<double>(from, to)(engine);
  };
  std::vector<LoopParameters> designs(count);
  for (LoopParameters& p : designs) {
    p.fr = uniform(5, 500);
    p.N = static_cast<std::int32_t>(uniform(100, 50000));
    p.fv = p.fr * p.N / 1000;
    p.Att = static_cast<float>(uniform(5, 40));
    p.Ip = static_cast<float>(uniform(0.5, 10));
    p.B = static_cast<float>(p.fr * uniform(0.01, 0.1));
    p.Kv = static_cast<float>(uniform(5, 100));
    p.ph = static_cast<float>(uniform(30, 70));
    p.fe = static_cast<float>(uniform(0.1, 10));
    p.fh = static_cast<float>(uniform(50, 1000));
  }
  return designs;
}

}  // namespace norvek::bench
