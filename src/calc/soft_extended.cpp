#include "calc/soft_extended.h"

#include <cstring>
#include <utility>

namespace norvek::soft {
namespace {

constexpr SoftExtended kNaN{kX87Indefinite};

bool isNaN(const Unpacked& u) {
  return u.kind == Kind::NaN;
}
bool isInfinite(const Unpacked& u) {
  return u.kind == Kind::Infinite;
}
bool isZero(const Unpacked& u) {
  return u.kind == Kind::Zero;
}

// Decoded significands have their leading one at bit 63, so magnitudes
// order by exponent, then by significand.
bool smallerMagnitude(const Unpacked& a, const Unpacked& b) {
  return a.exponent != b.exponent ? a.exponent < b.exponent : a.significand < b.significand;
}

// The smaller operand is aligned to the larger one with 62 guard bits; bits
// shifted out of it are jammed into its lowest bit. With that many guard
// bits the jammed bit lies far below the rounding position, and an odd
// lowest bit can never be a tie, so the rounding is that of the exact sum.
Unpacked addFinite(Unpacked a, Unpacked b) {
  if (smallerMagnitude(a, b)) std::swap(a, b);
  constexpr int kGuardBits = 62;
  const Uint128 larger = a.significand << kGuardBits;
  Uint128 smaller = b.significand << kGuardBits;
  const int gap = a.exponent - b.exponent;
  if (gap >= 128) {
    smaller = 1;
  } else if (gap > 0) {
    const bool lost = (smaller & ((Uint128{1} << gap) - 1)) != 0;
    smaller = (smaller >> gap) | Uint128{lost};
  }
  const int exponent = a.exponent - kGuardBits;
  if (a.negative == b.negative) return roundTo(kX87, a.negative, larger + smaller, exponent);
  if (larger == smaller) return zero(false);  // x − x is +0 when rounding to nearest
  return roundTo(kX87, a.negative, larger - smaller, exponent);
}

struct IntegerRoot {
  Uint128 root;
  Uint128 remainder;  // m − root²
};

// Digit by digit, two bits of m per bit of the root.
IntegerRoot integerSquareRoot(Uint128 m) {
  Uint128 root = 0;
  Uint128 bit = Uint128{1} << 126;
  while (bit > m) bit >>= 2;
  for (; bit != 0; bit >>= 2) {
    if (m >= root + bit) {
      m -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
  }
  return {root, m};
}

enum class Direction : std::uint8_t { Nearest, Down, TowardZero };

SoftExtended toInteger(SoftExtended x, Direction direction) {
  const Unpacked u = x.unpacked();
  if (u.kind != Kind::Finite || u.exponent >= 0) return x;  // already an integer, or no number
  const int shift = -u.exponent;
  const Uint128 whole = shift < 128 ? u.significand >> shift : 0;
  const Uint128 fraction = shift < 128 ? u.significand - (whole << shift) : u.significand;
  bool up = false;
  switch (direction) {
    case Direction::Nearest:
      // Significands are below 2^64, so beyond 64 fraction bits x is below 1/2.
      if (shift <= 64) {
        const Uint128 half = Uint128{1} << (shift - 1);
        up = fraction > half || (fraction == half && (whole & 1) != 0);
      }
      break;
    case Direction::Down:
      up = u.negative && fraction != 0;
      break;
    case Direction::TowardZero:
      break;
  }
  return SoftExtended(roundTo(kX87, u.negative, whole + Uint128{up}, 0));
}

template <typename Float, typename Bits>
Float roundToInterchange(const BinaryFormat& format, SoftExtended x) {
  Unpacked u = x.unpacked();
  if (u.kind == Kind::Finite) u = roundTo(format, u.negative, u.significand, u.exponent);
  return std::bit_cast<Float>(static_cast<Bits>(encodeInterchange(format, u)));
}

}  // namespace

SoftExtended::SoftExtended(long double v) {
#if LDBL_MANT_DIG == 64
  // x87 itself: the first ten bytes are the value, the rest is padding.
  std::memcpy(&bits_.significand, &v, sizeof bits_.significand);
  std::memcpy(&bits_.signExponent, reinterpret_cast<const char*>(&v) + 8,
              sizeof bits_.signExponent);
#elif LDBL_MANT_DIG == 113
  Uint128 raw;
  static_assert(sizeof raw == sizeof v);
  std::memcpy(&raw, &v, sizeof raw);
  const Unpacked u = decodeInterchange(kBinary128, raw);
  *this = u.kind == Kind::Finite
              ? SoftExtended(roundTo(kX87, u.negative, u.significand, u.exponent))
              : SoftExtended(u);
#elif LDBL_MANT_DIG == DBL_MANT_DIG
  *this = SoftExtended(static_cast<double>(v));
#else
#error "unknown long double format"
#endif
}

SoftExtended::operator float() const {
  return roundToInterchange<float, std::uint32_t>(kBinary32, *this);
}

SoftExtended::operator double() const {
  return roundToInterchange<double, std::uint64_t>(kBinary64, *this);
}

SoftExtended::operator long double() const {
  long double v = 0;
#if LDBL_MANT_DIG == 64
  std::memcpy(&v, &bits_.significand, sizeof bits_.significand);
  std::memcpy(reinterpret_cast<char*>(&v) + 8, &bits_.signExponent, sizeof bits_.signExponent);
#elif LDBL_MANT_DIG == 113
  Unpacked u = unpacked();
  if (u.kind == Kind::Finite) u = roundTo(kBinary128, u.negative, u.significand, u.exponent);
  const Uint128 raw = encodeInterchange(kBinary128, u);
  std::memcpy(&v, &raw, sizeof v);
#else
  v = static_cast<double>(*this);
#endif
  return v;
}

SoftExtended operator+(SoftExtended x, SoftExtended y) {
  const Unpacked a = x.unpacked();
  const Unpacked b = y.unpacked();
  if (isNaN(a) || isNaN(b)) return kNaN;
  if (isInfinite(a) && isInfinite(b))
    return a.negative == b.negative ? SoftExtended(a) : kNaN;  // ∞ − ∞ is invalid
  if (isInfinite(a) || isInfinite(b)) return SoftExtended(isInfinite(a) ? a : b);
  if (isZero(a) && isZero(b)) return SoftExtended(zero(a.negative && b.negative));
  if (isZero(a)) return y;
  if (isZero(b)) return x;
  return SoftExtended(addFinite(a, b));
}

SoftExtended operator-(SoftExtended x, SoftExtended y) {
  return x + -y;
}

SoftExtended operator*(SoftExtended x, SoftExtended y) {
  const Unpacked a = x.unpacked();
  const Unpacked b = y.unpacked();
  const bool negative = a.negative != b.negative;
  if (isNaN(a) || isNaN(b)) return kNaN;
  if ((isInfinite(a) && isZero(b)) || (isZero(a) && isInfinite(b))) return kNaN;
  if (isInfinite(a) || isInfinite(b)) return SoftExtended(infinity(negative));
  if (isZero(a) || isZero(b)) return SoftExtended(zero(negative));
  // Two 64-bit significands: the product is exact in 128 bits.
  return SoftExtended(
      roundTo(kX87, negative, a.significand * b.significand, a.exponent + b.exponent));
}

SoftExtended operator/(SoftExtended x, SoftExtended y) {
  const Unpacked a = x.unpacked();
  const Unpacked b = y.unpacked();
  const bool negative = a.negative != b.negative;
  if (isNaN(a) || isNaN(b)) return kNaN;
  if ((isInfinite(a) && isInfinite(b)) || (isZero(a) && isZero(b))) return kNaN;
  if (isInfinite(a) || isZero(b)) return SoftExtended(infinity(negative));
  if (isZero(a) || isInfinite(b)) return SoftExtended(zero(negative));
  // 64 quotient bits from a × 2^64, two more from the remainder: at least 65
  // bits, then a sticky bit for whatever remains.
  const Uint128 numerator = a.significand << 64;
  Uint128 quotient = numerator / b.significand;
  Uint128 remainder = (numerator % b.significand) << 2;
  quotient = (quotient << 2) | (remainder / b.significand);
  remainder %= b.significand;
  return SoftExtended(
      roundTo(kX87, negative, quotient, a.exponent - b.exponent - 66, remainder != 0));
}

std::partial_ordering operator<=>(SoftExtended x, SoftExtended y) {
  const Unpacked a = x.unpacked();
  const Unpacked b = y.unpacked();
  if (isNaN(a) || isNaN(b)) return std::partial_ordering::unordered;
  const bool aNegative = a.negative && !isZero(a);
  const bool bNegative = b.negative && !isZero(b);
  if (aNegative != bNegative)
    return aNegative ? std::partial_ordering::less : std::partial_ordering::greater;
  auto rank = [](const Unpacked& u) { return static_cast<int>(u.kind); };  // 0 < finite < ∞
  std::partial_ordering magnitude = rank(a) <=> rank(b);
  if (magnitude == 0 && a.kind == Kind::Finite)
    magnitude = smallerMagnitude(a, b)   ? std::partial_ordering::less
                : smallerMagnitude(b, a) ? std::partial_ordering::greater
                                         : std::partial_ordering::equivalent;
  return aNegative ? 0 <=> magnitude : magnitude;
}

bool isfinite(SoftExtended x) {
  const Kind kind = x.unpacked().kind;
  return kind == Kind::Zero || kind == Kind::Finite;
}

bool isnan(SoftExtended x) {
  return x.unpacked().kind == Kind::NaN;
}

SoftExtended fabs(SoftExtended x) {
  const X87Bits bits = x.bits();
  return SoftExtended(
      X87Bits{bits.significand, static_cast<std::uint16_t>(bits.signExponent & 0x7FFF)});
}

SoftExtended sqrt(SoftExtended x) {
  const Unpacked a = x.unpacked();
  if (isNaN(a) || (a.negative && !isZero(a))) return kNaN;
  if (isZero(a) || isInfinite(a)) return x;
  // A radicand a × 2^s in [2^126, 2^128) with an even exponent gives a
  // 64-bit root. The exact root is never halfway between two 64-bit values,
  // so the remainder tells on which side of the half it lies.
  const int s = (a.exponent & 1) == 0 ? 64 : 63;
  const auto [root, remainder] = integerSquareRoot(a.significand << s);
  const bool aboveHalf = remainder > root;
  return SoftExtended(roundTo(kX87, false, (root << 1) | Uint128{aboveHalf},
                              (a.exponent - s) / 2 - 1, remainder != 0));
}

SoftExtended floor(SoftExtended x) {
  return toInteger(x, Direction::Down);
}

SoftExtended trunc(SoftExtended x) {
  return toInteger(x, Direction::TowardZero);
}

SoftExtended nearbyint(SoftExtended x) {
  return toInteger(x, Direction::Nearest);
}

}  // namespace norvek::soft
