// The division ratio N that keeps the VCO on the grid fv = N · fr.
//
// fv is in MHz and fr in kHz, so fv = N · fr / 1000. These operations only
// change the record; repainting the frequency lines is the caller's job.
#pragma once

#include <cstdint>

#include "base/loop_parameters.h"
#include "base/runtime_error.h"

namespace norvek {

// Where the division-ratio coupling fails, among the called procedures:
// point 1 for the quotient fv ÷ fr × 1000, 3 for its store into the 32-bit N
// and 4 for the grid frequency N × fr ÷ 1000.
inline constexpr ErrorLocation kRatioQuotientAt{ErrorSection::Procedures, 1};
inline constexpr ErrorLocation kRatioStoreAt{ErrorSection::Procedures, 3};
inline constexpr ErrorLocation kGridFrequencyAt{ErrorSection::Procedures, 4};

// floor(fv ÷ fr × 1000) in extended precision, as a 32-bit integer. fr = 0
// raises "Division by zero" (11), or "Overflow" (6) when fv is 0 too; a
// floored quotient outside the 32-bit range raises "Overflow" (6).
std::int32_t divisionRatio(double fv, double fr);

// N × fr ÷ 1000 in extended precision, rounded to the nearest double;
// beyond the double range it raises "Overflow" (6).
double gridFrequency(std::int32_t N, double fr);

// After a new fv or fr: N from fv and fr, then fv moved onto the grid.
// On a failure the record is left as it was.
void ratioFromFrequencies(LoopParameters& p);

// After a new N: fv from N and fr. On a failure fv is left as it was.
void frequencyFromRatio(LoopParameters& p);

}  // namespace norvek
