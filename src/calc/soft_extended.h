// The x87 extended format in software, for targets whose long double is
// something else (WebAssembly's is a 113-bit quad).
//
// Each operation rounds its exact result once to the 64-bit significand and
// x87's exponent range, subnormals included, nearest with ties to even: the
// FPU at 64-bit precision control with its exceptions masked. A quad with a
// second rounding would not do: rounding twice is exact for + − × ÷ and √
// only when the wider format has at least 2 × 64 + 2 bits, and the quad has
// 113. So + − × ÷ and √ work on the integer significand with a sticky bit.
//
// Like the FPU, the type has infinities and NaNs: overflow gives an infinity,
// an invalid operation a NaN. The checked Extended raises on them.
#pragma once

#include <cfloat>
#include <compare>
#include <cstdint>

#include "calc/binary_format.h"

namespace norvek::soft {

class SoftExtended {
 public:
  constexpr SoftExtended() = default;  // +0
  constexpr SoftExtended(float v)
      : SoftExtended(fromInterchange(kBinary32, std::bit_cast<std::uint32_t>(v))) {}
  constexpr SoftExtended(double v)
      : SoftExtended(fromInterchange(kBinary64, std::bit_cast<std::uint64_t>(v))) {}
  constexpr SoftExtended(std::int32_t v)
      : bits_(encodeX87(roundTo(kX87, v < 0, v < 0 ? -Uint128(v) : Uint128(v), 0))) {}
  // Exact where long double is x87 or quad; a double long double is widened.
  explicit SoftExtended(long double v);
  constexpr explicit SoftExtended(X87Bits bits) : bits_(bits) {}
  // A result of roundTo(kX87, ...), or a zero, infinity or NaN.
  constexpr explicit SoftExtended(const Unpacked& u) : bits_(encodeX87(u)) {}

  constexpr X87Bits bits() const { return bits_; }
  constexpr Unpacked unpacked() const { return decodeX87(bits_); }

  // Round to the nearest single or double, ties to even; beyond the largest
  // finite value they give an infinity.
  explicit operator float() const;
  explicit operator double() const;
  // Exact where long double holds the x87 format (x87 itself or a quad).
  explicit operator long double() const;

  friend SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a, SoftExtended b);
  friend SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend SoftExtended operator/(SoftExtended a, SoftExtended b);
  friend constexpr SoftExtended operator-(SoftExtended a) {
    return SoftExtended(
        X87Bits{a.bits_.significand, static_cast<std::uint16_t>(a.bits_.signExponent ^ 0x8000)});
  }

  // IEEE comparisons: NaN is unordered, −0 equals +0.
  friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b);
  friend bool operator==(SoftExtended a, SoftExtended b) { return (a <=> b) == 0; }

 private:
  static constexpr X87Bits fromInterchange(const BinaryFormat& f, Uint128 bits) {
    const Unpacked u = decodeInterchange(f, bits);
    if (u.kind != Kind::Finite) return encodeX87(u);
    return encodeX87(roundTo(kX87, u.negative, u.significand, u.exponent));
  }

  X87Bits bits_;
};

// The <cmath> functions the checked Extended uses, with the same names so
// that one source serves both representations.
bool isfinite(SoftExtended x);
bool isnan(SoftExtended x);
SoftExtended fabs(SoftExtended x);
SoftExtended sqrt(SoftExtended x);
SoftExtended floor(SoftExtended x);
SoftExtended trunc(SoftExtended x);
// To the nearest integer, ties to even.
SoftExtended nearbyint(SoftExtended x);

// Evaluated in quad precision and rounded once to the x87 format, so nearly
// always correctly rounded; the tests pin the distance to the FPU's own
// functions. cos and tan take |x| < 2^31, the calculator's domain, and give
// a NaN beyond it.
SoftExtended cos(SoftExtended x);
SoftExtended tan(SoftExtended x);
SoftExtended log(SoftExtended x);
SoftExtended pow(SoftExtended base, SoftExtended exponent);

}  // namespace norvek::soft
