#include "calc/result_scaling.h"

#include "calc/extended_arithmetic.h"
#include "calc/filter_synthesis.h"

namespace norvek {
namespace {

using X = Extended;

// Farads to nanofarads: a general power of ten, exactly 10^9, formed once.
X nano(float farads) {
  static const X giga = power(10, 9);
  return giga * farads;
}

// Hertz from an angular frequency; pi × 2 is formed first.
X hertz(float omega) {
  return omega / (X(pi) * 2);
}

using Scaling = X (*)(const FilterDesign&);

// In the panel's order. The divisor and the factor 1000 are singles.
constexpr std::array<Scaling, kResultCount> kScalings{
    [](const FilterDesign& d) { return nano(d.C1); },
    [](const FilterDesign& d) { return nano(d.C2); },
    [](const FilterDesign& d) { return X(d.R2) / 1000.0f; },
    [](const FilterDesign& d) { return X(d.R3) / 1000.0f; },
    [](const FilterDesign& d) { return nano(d.C3); },
    [](const FilterDesign& d) { return X(d.z); },
    [](const FilterDesign& d) { return hertz(d.omegaC); },
    [](const FilterDesign& d) { return hertz(d.omegaN); },
    [](const FilterDesign& d) { return X(d.Ts) * 1000.0f; },
};

}  // namespace

float scaleResult(const FilterDesign& d, std::size_t index) {
  const ErrorLocation at{ErrorSection::Synthesis,
                         static_cast<std::uint16_t>(kFirstScalingPoint + index)};
  return locateErrors(at, [&] { return toSingle(kScalings.at(index)(d)); });
}

std::array<float, kResultCount> scaleResults(const FilterDesign& d) {
  std::array<float, kResultCount> values{};
  for (std::size_t i = 0; i < kResultCount; ++i) values[i] = scaleResult(d, i);
  return values;
}

}  // namespace norvek
