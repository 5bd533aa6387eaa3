// Binary floating-point formats in integer arithmetic: one rounding routine
// for every format, and the encodings of the x87 extended format and of the
// IEEE interchange formats (single, double, quad).
//
// Everything here is exact integer arithmetic on the significand, so the
// results are the same bits on every target, whatever its long double is.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

namespace norvek::soft {

// Wide enough for the exact product of two 64-bit significands.
__extension__ typedef unsigned __int128 Uint128;

constexpr int bitWidth(Uint128 m) {
  const auto high = static_cast<std::uint64_t>(m >> 64);
  return high != 0 ? 128 - std::countl_zero(high)
                   : static_cast<int>(std::bit_width(static_cast<std::uint64_t>(m)));
}

// The significand has `precision` bits with the leading one; normal values
// have a leading-bit exponent from minExponent to maxExponent, and below that
// the subnormals keep the quantum of the smallest normal.
struct BinaryFormat {
  int precision;
  int minExponent;
  int maxExponent;
  int exponentBits;

  constexpr int minQuantum() const { return minExponent - (precision - 1); }
  constexpr int bias() const { return maxExponent; }
};

inline constexpr BinaryFormat kX87{64, -16382, 16383, 15};
inline constexpr BinaryFormat kBinary32{24, -126, 127, 8};
inline constexpr BinaryFormat kBinary64{53, -1022, 1023, 11};
inline constexpr BinaryFormat kBinary128{113, -16382, 16383, 15};

enum class Kind : std::uint8_t { Zero, Finite, Infinite, NaN };

// (-1)^negative × significand × 2^exponent for a finite value. Decoded
// x87, single and double values have their leading one at bit 63, decoded
// quads at bit 112; rounded results at bit precision − 1 (below that only
// when subnormal).
struct Unpacked {
  Kind kind = Kind::Zero;
  bool negative = false;
  Uint128 significand = 0;
  int exponent = 0;
};

constexpr Unpacked zero(bool negative) {
  return {Kind::Zero, negative, 0, 0};
}
constexpr Unpacked infinity(bool negative) {
  return {Kind::Infinite, negative, 0, 0};
}
constexpr Unpacked notANumber() {
  return {Kind::NaN, false, 0, 0};
}

// Rounds (-1)^negative × (m + ε) × 2^e, where ε in (0, 1) is present when
// `sticky` is set, to the nearest value of `format`, ties to even. A set
// sticky needs m wider than the precision, so that ε lies below the rounding
// position. Beyond the largest finite value the result is infinite; below
// the smallest subnormal it is a zero of the same sign.
constexpr Unpacked roundTo(const BinaryFormat& format, bool negative, Uint128 m, int e,
                           bool sticky = false) {
  if (m == 0) return zero(negative);
  const int leading = e + bitWidth(m) - 1;
  int quantum = std::max(leading, format.minExponent) - (format.precision - 1);
  Uint128 kept = 0;
  if (quantum <= e) {  // exact: no bits below the quantum
    kept = m << (e - quantum);
  } else {
    const int shift = quantum - e;
    kept = shift < 128 ? m >> shift : 0;
    const bool half = shift <= 128 && ((m >> (shift - 1)) & 1) != 0;
    const bool below = sticky || (shift > 1 && (shift > 128 || (m << (129 - shift)) != 0));
    if (half && (below || (kept & 1) != 0)) ++kept;
    if (kept == Uint128{1} << format.precision) {  // carried into a new leading bit
      kept >>= 1;
      ++quantum;
    }
    if (kept == 0) return zero(negative);
  }
  if (quantum + format.precision - 1 > format.maxExponent) return infinity(negative);
  return {Kind::Finite, negative, kept, quantum};
}

// The x87 extended format: a 16-bit sign and exponent and a 64-bit
// significand whose leading one is stored (explicit integer bit).
struct X87Bits {
  std::uint64_t significand = 0;
  std::uint16_t signExponent = 0;

  friend constexpr bool operator==(const X87Bits&, const X87Bits&) = default;
};

// The quiet NaN that invalid operations produce (the "indefinite").
inline constexpr X87Bits kX87Indefinite{0xC000000000000000, 0xFFFF};

// `u` must be a rounded result in kX87, or a zero, infinity or NaN.
constexpr X87Bits encodeX87(const Unpacked& u) {
  const std::uint16_t sign = u.negative ? 0x8000 : 0;
  switch (u.kind) {
    case Kind::Zero:
      return {0, sign};
    case Kind::Infinite:
      return {std::uint64_t{1} << 63, static_cast<std::uint16_t>(sign | 0x7FFF)};
    case Kind::NaN:
      return kX87Indefinite;
    case Kind::Finite:
      break;
  }
  const auto significand = static_cast<std::uint64_t>(u.significand);
  const int biased = (significand >> 63) != 0 ? u.exponent + 63 + kX87.bias() : 0;
  return {significand, static_cast<std::uint16_t>(sign | biased)};
}

// Finite values come out with the leading one at bit 63. An exponent field
// without the integer bit (an "unnormal") is no valid operand: a NaN, as
// the FPU treats it.
constexpr Unpacked decodeX87(X87Bits bits) {
  const bool negative = (bits.signExponent & 0x8000) != 0;
  const int biased = bits.signExponent & 0x7FFF;
  const std::uint64_t s = bits.significand;
  const bool integerBit = (s >> 63) != 0;
  if (biased == 0x7FFF) return (s << 1) == 0 && integerBit ? infinity(negative) : notANumber();
  if (biased != 0 && !integerBit) return notANumber();
  if (s == 0) return zero(negative);
  const int normalize = std::countl_zero(s);
  const int exponent = std::max(biased, 1) - kX87.bias() - 63 - normalize;
  return {Kind::Finite, negative, Uint128{s} << normalize, exponent};
}

// The IEEE interchange formats store the leading one implicitly; the bits
// sit in the low 1 + exponentBits + precision − 1 bits of a Uint128.
constexpr Uint128 encodeInterchange(const BinaryFormat& f, const Unpacked& u) {
  const int fractionBits = f.precision - 1;
  const Uint128 fractionMask = (Uint128{1} << fractionBits) - 1;
  const Uint128 allOnes = (Uint128{1} << f.exponentBits) - 1;
  const Uint128 sign = Uint128{u.negative} << (fractionBits + f.exponentBits);
  switch (u.kind) {
    case Kind::Zero:
      return sign;
    case Kind::Infinite:
      return sign | allOnes << fractionBits;
    case Kind::NaN:
      return allOnes << fractionBits | Uint128{1} << (fractionBits - 1);
    case Kind::Finite:
      break;
  }
  const bool normal = (u.significand >> fractionBits) != 0;
  const Uint128 biased = normal ? static_cast<Uint128>(u.exponent + fractionBits + f.bias()) : 0;
  return sign | biased << fractionBits | (u.significand & fractionMask);
}

// Finite values come out with the leading one at bit 63 when the precision
// is 64 or less, at bit precision − 1 otherwise.
constexpr Unpacked decodeInterchange(const BinaryFormat& f, Uint128 bits) {
  const int fractionBits = f.precision - 1;
  const Uint128 fractionMask = (Uint128{1} << fractionBits) - 1;
  const int allOnes = (1 << f.exponentBits) - 1;
  const bool negative = ((bits >> (fractionBits + f.exponentBits)) & 1) != 0;
  const int biased = static_cast<int>(bits >> fractionBits) & allOnes;
  Uint128 significand = bits & fractionMask;
  if (biased == allOnes) return significand == 0 ? infinity(negative) : notANumber();
  if (biased == 0 && significand == 0) return zero(negative);
  if (biased != 0) significand |= Uint128{1} << fractionBits;
  const int normalize = std::max(64, f.precision) - bitWidth(significand);
  const int exponent = std::max(biased, 1) - f.bias() - fractionBits - normalize;
  return {Kind::Finite, negative, significand << normalize, exponent};
}

}  // namespace norvek::soft
