// Synthesis of the passive third-order loop filter from the loop parameters.
#pragma once

#include <bit>
#include <cstdint>

#include "base/loop_parameters.h"
#include "calc/filter_design.h"

namespace norvek {

// The π of the calculator: the single nearest to 3.141593, which is one unit
// in the last place above the single nearest to π. Every π of the synthesis
// and of the results panel is this value.
inline constexpr float pi = std::bit_cast<float>(std::uint32_t{0x40490FDC});

// Loops with a damping factor above this single are overdamped; they get no
// settling-time estimate and no results.
inline constexpr float dampingLimit = 0.99f;

// Runs the 22 steps of the synthesis, writing the fields of `d` in step order.
// Returns false when the damping guard (step 18, z > dampingLimit) ends the
// pass: then Ts, errorRatio, dampRoot and decayRate keep their old values.
// An arithmetic fault throws RuntimeError at {ErrorSection::Synthesis, step}; the
// fields written before the failing step keep their new values.
bool synthesizeFilter(const LoopParameters& p, FilterDesign& d);

}  // namespace norvek
