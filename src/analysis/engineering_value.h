// Part values as an engineer writes them: 4.7n, 1.5k, 100p, 2.2u, 1M.
#pragma once

#include <optional>
#include <string_view>

namespace norvek::analysis {

// A decimal number (with an optional exponent, or else an optional suffix
// p n u m k M for 10⁻¹², 10⁻⁹, 10⁻⁶, 10⁻³, 10³, 10⁶) as the double nearest to
// its value: "4.7n" reads exactly as "4.7e-9". Nothing for any other text,
// including an exponent together with a suffix, and for a value out of range.
std::optional<double> parseEngineering(std::string_view text);

}  // namespace norvek::analysis
