// The nine results of the panel in display units.
#pragma once

#include <array>
#include <cstdint>

#include "calc/filter_design.h"

namespace norvek {

// Error points of the scaling, in the synthesis section: the value at index i
// fails at point kFirstScalingPoint + i, after the 22 steps of the synthesis.
inline constexpr std::uint16_t kFirstScalingPoint = 23;

// In the order the panel prints them: C1, C2 in nF; R2, R3 in kΩ; C3 in nF;
// z; fc, fn in Hz; Ts in ms. Each is computed in extended precision and
// rounded to single; a value beyond the single range raises "Overflow" (6).
std::array<float, 9> scaleResults(const FilterDesign& d);

}  // namespace norvek
