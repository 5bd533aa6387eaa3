// The power ratio of an attenuation in decibels, 10^(dB/10), as the
// synthesis raises it: power(10, dB / 10) with the quotient rounded to
// extended, bit for bit, without the C library's general pow for the
// attenuations a design uses.
#pragma once

#include "calc/extended_arithmetic.h"

namespace norvek {

// Attenuations in [kDecibelShortPathFrom, kDecibelShortPathTo] dB take the
// short path where there is one (the FPU with the GNU C library); every
// single in that range gives the bits of power(10, X(dB) / 10), which
// bench/decibel_ratio_check.cpp verifies one by one. Others take power().
inline constexpr float kDecibelShortPathFrom = 0x1p-60f;
inline constexpr float kDecibelShortPathTo = 3000;

Extended decibelRatio(float decibels);

namespace detail {

// Whether this build has the short path at all.
bool hasDecibelShortPath();

// The short path alone: false outside its range, or where the general pow
// takes another way (an integer exponent below 4).
bool decibelRatioShortPath(float decibels, Extended::Real& result);

}  // namespace detail
}  // namespace norvek
