// cos, tan, log and pow of the software extended type: evaluated in quad
// precision (113 bits) and rounded once to the x87 format.
//
// The series are written out here instead of calling the C library's quad
// functions: WebAssembly's C library evaluates its long double logl and powl
// in double precision only, and one source for every target means the
// results checked on x86 are the ones the web build gives. Only quad + − × ÷
// are used, which every target rounds correctly.
#include <array>
#include <cstdint>

#include "calc/soft_extended.h"

namespace norvek::soft {
namespace {

#if LDBL_MANT_DIG == 113
using Quad = long double;
#elif defined(__SIZEOF_FLOAT128__)
__extension__ typedef __float128 Quad;
#else
#error "the software extended type needs a 113-bit quad type"
#endif
static_assert(sizeof(Quad) == sizeof(Uint128));

Quad quadFromBits(std::uint64_t high, std::uint64_t low) {
  return std::bit_cast<Quad>(Uint128{high} << 64 | low);
}

// Constants to more than quad precision, in parts. The first parts have
// enough trailing zero bits that their products with a reduction count are
// exact: 32 bits for the count of quarter turns below 2^31, 15 for the
// binary exponent of a logarithm.
const Quad kHalfPi1 = quadFromBits(0x3fff921fb54442d1, 0x8469898c00000000);
const Quad kHalfPi2 = quadFromBits(0x3fae8a2e03707344, 0xa409382200000000);
const Quad kHalfPi3 = quadFromBits(0x3f5b4cf98e804177, 0xd4c76273644a2941);
const Quad kTwoOverPi = quadFromBits(0x3ffe45f306dc9c88, 0x2a53f84eafa3ea6a);
const Quad kLn2High = quadFromBits(0x3ffe62e42fefa39e, 0xf35793c767300000);
const Quad kLn2Low = quadFromBits(0x3f98f97b57a079a1, 0x93394c5b16c5068c);
const Quad kInverseLn2 = quadFromBits(0x3fff71547652b82f, 0xe1777d0ffda0d23a);

// A finite value of either format, exactly as a quad scaled by 2^scale.
Quad toQuad(const Unpacked& u, int scale = 0) {
  const Unpacked q = roundTo(kBinary128, u.negative, u.significand, u.exponent + scale);
  return std::bit_cast<Quad>(encodeInterchange(kBinary128, q));
}

// q × 2^scale rounded once to the x87 format.
SoftExtended fromQuad(Quad q, int scale = 0) {
  const Unpacked u = decodeInterchange(kBinary128, std::bit_cast<Uint128>(q));
  if (u.kind != Kind::Finite) return SoftExtended(u);
  return SoftExtended(roundTo(kX87, u.negative, u.significand, u.exponent + scale));
}

// The nearest integer of a quad of magnitude below 2^62.
std::int64_t nearestInteger(Quad q) {
  return static_cast<std::int64_t>(q < 0 ? q - Quad(0.5) : q + Quad(0.5));
}

// The coefficients of the series, formed once. Rounding each of them costs
// a few units of the quad's last place, far below the x87's.
constexpr int kCoefficients = 48;

// 1/n! for the exponential, sine and cosine.
const std::array<Quad, kCoefficients>& inverseFactorials() {
  static const auto table = [] {
    std::array<Quad, kCoefficients> t{};
    Quad factorial = 1;
    for (int n = 0; n < kCoefficients; ++n) {
      if (n > 0) factorial *= n;
      t[n] = 1 / factorial;
    }
    return t;
  }();
  return table;
}

// 1/n for the logarithm.
const std::array<Quad, kCoefficients>& inverses() {
  static const auto table = [] {
    std::array<Quad, kCoefficients> t{};
    for (int n = 1; n < kCoefficients; ++n) t[n] = 1 / Quad(n);
    return t;
  }();
  return table;
}

// Σ (−1)^j r^(2j) / (2j + first)!: cos for first = 0, sin / r for 1. For
// |r| <= π/4 the first term left out is below 2^−130.
Quad alternatingSeries(Quad r, int first) {
  const auto& inverse = inverseFactorials();
  const Quad r2 = r * r;
  Quad sum = 0;
  for (int n = 32 + first; n >= first; n -= 2) sum = inverse[n] - r2 * sum;
  return sum;
}

struct Reduced {
  Quad r;            // in [−π/4, π/4], up to the rounding of the count
  unsigned quarter;  // quarter turns taken off, modulo 4
};

// x − k·π/2 with π/2 in three parts: k·part1 and k·part2 are exact, so is
// the first difference, and only the last two subtractions round.
Reduced reduceQuarterTurns(Quad x) {
  const std::int64_t k = nearestInteger(x * kTwoOverPi);
  const Quad kq = static_cast<Quad>(k);
  const Quad r = ((x - kq * kHalfPi1) - kq * kHalfPi2) - kq * kHalfPi3;
  return {r, static_cast<unsigned>(k) & 3};
}

// The trigonometric functions are evaluated for |x| < 2^31 only.
bool outsideTrigonometricRange(const Unpacked& u) {
  return u.kind == Kind::NaN || u.kind == Kind::Infinite ||
         (u.kind == Kind::Finite && u.exponent + 63 >= 31);
}

// 2·atanh(s) with s = (m − 1)/(m + 1), for m in [√½, √2]: |s| < 0.172, and
// the first term left out, s^49/49, is below 2^−128 of the sum.
Quad logOfReduced(Quad m) {
  const Quad s = (m - 1) / (m + 1);
  const Quad s2 = s * s;
  const auto& inverse = inverses();
  Quad sum = 0;
  for (int n = 47; n >= 1; n -= 2) sum = inverse[n] + s2 * sum;
  return 2 * s * sum;
}

// ln of a finite positive value, as a quad: k·ln 2 + ln m with x = m·2^k.
Quad logQuad(const Unpacked& u) {
  // √2 × 2^63, rounded down: significands above it take m below 1.
  constexpr std::uint64_t kSqrt2Significand = 0xB504F333F9DE6484;
  const bool high = u.significand > kSqrt2Significand;
  const int k = u.exponent + 63 + (high ? 1 : 0);
  const Quad m = toQuad(u, -k);
  const Quad kq = k;
  return kq * kLn2High + (kq * kLn2Low + logOfReduced(m));
}

// e^y rounded once to the x87 format: e^r · 2^k with y = k·ln 2 + r and
// |r| <= ln 2 / 2, where the first term left out, r^27/27!, is below 2^−130.
SoftExtended expToX87(Quad y) {
  // Beyond these e^y is above the largest or below half the smallest x87
  // value; inside them k fits an int with room to spare.
  if (y > Quad(11357)) return SoftExtended(infinity(false));
  if (y < Quad(-11400)) return SoftExtended();
  const std::int64_t k = nearestInteger(y * kInverseLn2);
  const Quad kq = static_cast<Quad>(k);
  const Quad r = (y - kq * kLn2High) - kq * kLn2Low;
  const auto& inverse = inverseFactorials();
  Quad sum = 0;
  for (int n = 26; n >= 0; --n) sum = inverse[n] + r * sum;
  return fromQuad(sum, static_cast<int>(k));
}

bool isOddInteger(const Unpacked& u) {
  return u.kind == Kind::Finite && u.exponent <= 0 && u.exponent > -64 &&
         ((u.significand >> -u.exponent) & 1) != 0;
}

}  // namespace

SoftExtended cos(SoftExtended x) {
  const Unpacked u = x.unpacked();
  if (outsideTrigonometricRange(u)) return SoftExtended(notANumber());
  if (u.kind == Kind::Zero) return SoftExtended(1);
  const auto [r, quarter] = reduceQuarterTurns(toQuad(u));
  switch (quarter) {
    case 0:
      return fromQuad(alternatingSeries(r, 0));
    case 1:
      return fromQuad(-r * alternatingSeries(r, 1));
    case 2:
      return fromQuad(-alternatingSeries(r, 0));
    default:
      return fromQuad(r * alternatingSeries(r, 1));
  }
}

SoftExtended tan(SoftExtended x) {
  const Unpacked u = x.unpacked();
  if (outsideTrigonometricRange(u)) return SoftExtended(notANumber());
  if (u.kind == Kind::Zero) return x;
  const auto [r, quarter] = reduceQuarterTurns(toQuad(u));
  const Quad sine = r * alternatingSeries(r, 1);
  const Quad cosine = alternatingSeries(r, 0);
  return fromQuad((quarter & 1) == 0 ? sine / cosine : -cosine / sine);
}

SoftExtended log(SoftExtended x) {
  const Unpacked u = x.unpacked();
  if (u.kind == Kind::NaN || (u.negative && u.kind != Kind::Zero))
    return SoftExtended(notANumber());
  if (u.kind == Kind::Zero) return SoftExtended(infinity(true));
  if (u.kind == Kind::Infinite) return x;
  return fromQuad(logQuad(u));
}

// The special cases are those of the C library's pow.
SoftExtended pow(SoftExtended base, SoftExtended exponent) {
  const Unpacked b = base.unpacked();
  const Unpacked e = exponent.unpacked();
  if (e.kind == Kind::Zero || base == 1) return SoftExtended(1);
  if (b.kind == Kind::NaN || e.kind == Kind::NaN) return SoftExtended(notANumber());
  const bool oddExponent = isOddInteger(e);
  if (e.kind == Kind::Infinite) {
    if (base == -1) return SoftExtended(1);
    const bool belowOne = fabs(base) < 1;
    return SoftExtended(belowOne == e.negative ? infinity(false) : zero(false));
  }
  const bool negativeResult = b.negative && oddExponent;
  if (b.kind == Kind::Zero || b.kind == Kind::Infinite) {
    const bool large = (b.kind == Kind::Infinite) != e.negative;
    return SoftExtended(large ? infinity(negativeResult) : zero(negativeResult));
  }
  if (b.negative && trunc(exponent) != exponent) return SoftExtended(notANumber());
  Unpacked magnitude = b;
  magnitude.negative = false;
  const SoftExtended result = expToX87(toQuad(e) * logQuad(magnitude));
  return negativeResult ? -result : result;
}

}  // namespace norvek::soft
