// Part values as an engineer writes them: 4.7n, 4.7nF, 1.5k, 1.3K, 15kΩ,
// 15kohm, 4u7, 4k7, 2R2, 100p, 1M.
#pragma once

#include <optional>
#include <string_view>

namespace norvek::analysis {

// The unit written after a value; None when there is none.
enum class PartUnit { None, Farad, Ohm };

struct EngineeringValue {
  double value = 0;
  PartUnit unit = PartUnit::None;
};

// A value is an optional '-', then one of
//   a decimal number with an optional exponent:      47, .5, 6.8E3, 1e-9
//   a decimal number and a prefix:                   4.7n, 1.5k, 1.3K
//   the prefix in place of the point (RKM):          4u7, 4k7, n47, 2R2, R47
// and then an optional unit: F, ohm or R in either case, or Ω. The prefixes
// are p n u (or µ) m k K M for 10⁻¹², 10⁻⁹, 10⁻⁶, 10⁻³, 10³, 10³, 10⁶: m and M
// keep their case (milli, mega), the others only K is taken in both. R in
// place of the point is a multiplier of 1 and means ohms. A lower-case f is
// taken for farads only after a prefix (4.7nf): alone (100f) it could be
// femto. The result is the double nearest to the value ("4.7n" reads
// exactly as "4.7e-9") with the unit written; nothing for any other text,
// including an exponent together with a prefix, a value out of range, and
// R in place of the point followed by F.
std::optional<EngineeringValue> parseEngineering(std::string_view text);

// A figure's value, without a unit: the same numbers, with the prefixes f
// (femto) and G (giga) besides and no R in place of the point: 850f, 150u,
// -120, 1.5G, 4u7. Nothing for any other text.
std::optional<double> parseScaled(std::string_view text);

}  // namespace norvek::analysis
