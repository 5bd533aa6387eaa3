// The FPU's long double as the reference for the software extended type.
#pragma once

#include <cstdint>
#include <cstring>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>

#include "calc/soft_extended.h"

namespace norvek::testing {

static_assert(LDBL_MANT_DIG == 64, "the reference is the x87 long double");

inline soft::X87Bits bitsOf(long double v) {
  soft::X87Bits bits;
  std::memcpy(&bits.significand, &v, 8);
  std::memcpy(&bits.signExponent, reinterpret_cast<const char*>(&v) + 8, 2);
  return bits;
}

inline long double longDoubleOf(soft::X87Bits bits) {
  long double v = 0;
  std::memcpy(&v, &bits.significand, 8);
  std::memcpy(reinterpret_cast<char*>(&v) + 8, &bits.signExponent, 2);
  return v;
}

inline bool isNaN(soft::X87Bits bits) {
  return (bits.signExponent & 0x7FFF) == 0x7FFF && (bits.significand << 1) != 0;
}

// Equal bits, or two NaNs: the payload of a NaN is not part of the result.
inline bool sameResult(soft::X87Bits a, soft::X87Bits b) {
  return a == b || (isNaN(a) && isNaN(b));
}

inline std::string hex(soft::X87Bits bits) {
  std::ostringstream out;
  out << std::hex << std::setfill('0') << std::setw(4) << bits.signExponent << ':' << std::setw(16)
      << bits.significand;
  return out.str();
}

__extension__ typedef __int128 Int128;

// Position of a finite value on the line of all x87 values, so that the
// difference of two positions is their distance in units in the last place.
inline Int128 ulpPosition(soft::X87Bits bits) {
  const Int128 exponent = bits.signExponent & 0x7FFF;
  const Int128 fraction = bits.significand & ~(std::uint64_t{1} << 63);
  const Int128 magnitude = (exponent << 63) + fraction;
  return (bits.signExponent & 0x8000) != 0 ? -magnitude : magnitude;
}

inline long ulpDistance(soft::X87Bits a, soft::X87Bits b) {
  Int128 d = ulpPosition(a) - ulpPosition(b);
  if (d < 0) d = -d;
  return d < Int128{1} << 62 ? static_cast<long>(d) : long{1} << 62;
}

}  // namespace norvek::testing
