#include "calc/decibel_ratio.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#if !defined(NORVEK_SOFT_EXTENDED) && defined(__GLIBC__) && \
    (defined(__x86_64__) || defined(__i386__))
#define NORVEK_DECIBEL_SHORT_PATH 1
#endif

namespace norvek {
namespace {

using Real = Extended::Real;

#ifdef NORVEK_DECIBEL_SHORT_PATH
// The GNU C library's x87 powl(x, y), for a finite x > 0 and a y that is not
// an integer of magnitude below 4, forms log2 x to about 128 bits as a
// 32-bit part and a 64-bit rest, then t = y·log2 x as y's first 32 bits
// times the first part (exact) plus the rest of the products, and gives
// (f2xm1(t − round(t)) + 1) · 2^round(t). Only the logarithm is costly, and
// for x = 10 it is this constant pair, exactly as that computation leaves it.
constexpr long double kLog2Of10High = 0xd.49a784bp-2L;
constexpr long double kLog2Of10Rest = 0xc.d1b8afe492bf6ffp-34L;

// x with the low 32 bits of its 64-bit significand cleared.
long double first32Bits(long double x) {
  unsigned char bytes[sizeof x];
  std::memcpy(bytes, &x, sizeof x);
  std::memset(bytes, 0, 4);  // little-endian: the significand's low half
  std::memcpy(&x, bytes, sizeof x);
  return x;
}

long double twoToTheMinusOne(long double x) {
  long double r;
  asm("f2xm1" : "=t"(r) : "0"(x));
  return r;
}

// The same steps in the same order as that powl.
long double powerOfTen(long double y) {
  const long double yHigh = first32Bits(y);
  const long double yLow = y - yHigh;
  const long double tHigh = kLog2Of10High * yHigh;
  const long double tLow = kLog2Of10High * yLow + kLog2Of10Rest * y;
  const long double n = std::round(tHigh);
  const long double fraction = tHigh - n + tLow;
  // n is at most 997 here: the scaling is exact.
  return std::ldexp(twoToTheMinusOne(fraction) + 1.0L, static_cast<int>(n));
}
#endif

}  // namespace

namespace detail {

bool hasDecibelShortPath() {
#ifdef NORVEK_DECIBEL_SHORT_PATH
  return true;
#else
  return false;
#endif
}

bool decibelRatioShortPath([[maybe_unused]] float decibels, [[maybe_unused]] Real& result) {
#ifdef NORVEK_DECIBEL_SHORT_PATH
  if (!(decibels >= kDecibelShortPathFrom && decibels <= kDecibelShortPathTo)) return false;
  const Real e = Real(decibels) / 10;
  // pow multiplies out integer exponents below 4 (and the calculation
  // squares for 2).
  if (e == 1 || e == 2 || e == 3) return false;
  result = powerOfTen(e);
  return true;
#else
  return false;
#endif
}

}  // namespace detail

Extended decibelRatio(float decibels) {
  Real r;
  if (detail::decibelRatioShortPath(decibels, r)) return Extended::fromReal(r);
  return power(10, Extended(decibels) / 10);
}

}  // namespace norvek
