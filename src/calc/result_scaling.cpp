#include "calc/result_scaling.h"

#include <cstddef>

#include "calc/extended_arithmetic.h"
#include "calc/filter_synthesis.h"

namespace norvek {
namespace {

using X = Extended;

// Hertz from an angular frequency; pi × 2 is formed first.
X hertz(float omega) {
  return omega / (X(pi) * 2);
}

}  // namespace

std::array<float, 9> scaleResults(const FilterDesign& d) {
  // Farads to nanofarads: a general power of ten, exactly 10^9.
  const X giga = power(10, 9);
  std::array<float, 9> values{};
  std::size_t i = 0;
  // Stores value i, a fault raised at point kFirstScalingPoint + i.
  const auto store = [&](auto&& scale) {
    const ErrorLocation at{kSynthesisSection, static_cast<std::uint16_t>(kFirstScalingPoint + i)};
    values[i] = locateErrors(at, [&] { return toSingle(scale()); });
    ++i;
  };
  // The divisor and factor 1000 are singles.
  store([&] { return giga * d.C1; });
  store([&] { return giga * d.C2; });
  store([&] { return X(d.R2) / 1000.0f; });
  store([&] { return X(d.R3) / 1000.0f; });
  store([&] { return giga * d.C3; });
  store([&] { return X(d.z); });
  store([&] { return hertz(d.omegaC); });
  store([&] { return hertz(d.omegaN); });
  store([&] { return X(d.Ts) * 1000.0f; });
  return values;
}

}  // namespace norvek
