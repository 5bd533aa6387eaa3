// Run-time errors of a calculation told in the user's terms: what was being
// computed, from which inputs, and for a failed save the path and the
// system's reason.
#pragma once

#include <string>

#include "calculation/calculation.h"

namespace norvek {

// For example "Division by zero while computing the loop gain K = Ip·Kv/N
// (N = 0)". The inputs named are those of the failing step that are zero or
// negative, which is where such an error comes from; all of the step's
// inputs when none is. A failed save reads "Path/File access error while
// saving PATH: Is a directory".
std::string describeFailure(const CalculationFailure& failure, const LoopParameters& parameters,
                            const std::string& path);

}  // namespace norvek
