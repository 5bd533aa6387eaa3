// Warnings of a calculation: it goes on regardless, as the calculator does,
// but the user is told. Each warning is one line of text without the
// program's name; the batch commands print them and list them in the JSON.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/loop_parameters.h"
#include "base/runtime_error.h"
#include "calculation/calculation.h"

namespace norvek {

// "typo.dat: File not found; using the defaults".
std::string loadWarning(const std::string& path, const RuntimeError& error);

// Inputs no loop filter can sensibly have: fv, fr, Kv, Ip, B, ph, Att or fh
// zero or negative; fe not below fh; B not below fr/10, too close to the
// reference for a sampled loop to act as a continuous one; and an N that
// is not fv/fr, when fv, fr and N are still as `loaded` from the file.
std::vector<std::string> implausibleInputs(const LoopParameters& parameters,
                                           const std::optional<LoopParameters>& loaded);

// The load warning, if the defaults were taken, then implausibleInputs.
std::vector<std::string> calculationWarnings(const Calculation& calculation,
                                             const std::string& path);

}  // namespace norvek
