// The nine results of the panel in display units.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "calc/filter_design.h"

namespace norvek {

// Error points of the scaling, in the synthesis section: the value at index i
// fails at point kFirstScalingPoint + i, after the 22 steps of the synthesis.
inline constexpr std::uint16_t kFirstScalingPoint = 23;
inline constexpr std::size_t kResultCount = 9;

// In the order the panel prints them: C1, C2 in nF; R2, R3 in kΩ; C3 in nF;
// z; fc, fn in Hz; Ts in ms. Each is computed in extended precision and
// rounded to single; a value beyond the single range raises "Overflow" (6).
// The panel prints each value as soon as it is scaled, so a failure leaves
// the earlier fields on the screen: scaleResult gives one value by index.
float scaleResult(const FilterDesign& d, std::size_t index);
std::array<float, kResultCount> scaleResults(const FilterDesign& d);

}  // namespace norvek
