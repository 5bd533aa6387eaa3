// Decimal texts rounded as the x87 extended format rounds them: to the
// nearest value of a 64-bit significand, then from there to a double.
//
// The entry reads a typed number in extended precision and stores it in a
// narrower variable, so a text within half an extended unit of a midpoint
// between two doubles is first rounded onto that midpoint and then to the
// even double. The C library's strtold only does this where long double is
// the x87 type; under WebAssembly it is binary128 and rounds such a text
// once, the other way. No library at hand rounds a decimal to a 64-bit
// significand on every target, so this is written by hand, on exact integers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace norvek {

// A decimal rounded to a 64-bit significand. Values far outside the double
// range are decided without rounding, since every narrower format gives the
// same for them.
struct ExtendedValue {
  enum class Kind {
    Finite,
    Tiny,  // zero, or below 10^-324: zero in a double and in a single
    Huge,  // 10^309 and beyond: more than any double
  };
  Kind kind = Kind::Tiny;
  // Finite: the value is significand × 2^exponent, the significand's top
  // bit set.
  std::uint64_t significand = 0;
  std::int32_t exponent = 0;
};

// 0.digits × 10^exponent, rounded to the nearest 64-bit significand, ties to
// even. `digits` are decimal digits, the first not '0'; empty means zero.
ExtendedValue decimalToExtended(std::string_view digits, std::int64_t exponent);

// The extended value rounded to the nearest double, ties to even; in the
// subnormal range rounded once, onto the subnormal grid. nullopt from the
// largest double plus half a unit in its last place on, which rounds to
// infinity.
std::optional<double> extendedToDouble(const ExtendedValue& value);

}  // namespace norvek
