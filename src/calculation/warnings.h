// Warnings of a calculation: it goes on regardless, as the calculator does,
// but the user is told. Each warning is one line of text without the
// program's name; the batch commands print them and list them in the JSON.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/loop_parameters.h"
#include "base/runtime_error.h"
#include "calculation/calculation.h"

namespace norvek {

// "typo.dat: File not found; using the defaults".
std::string loadWarning(const std::string& path, const RuntimeError& error);

// Who prints the warnings. The loop analysis states fe ≤ 0 itself, for
// each network, as the reason it has no lock time: with Analysis the inputs
// leave that one out, so that it is not said twice.
enum class WarningScope : std::uint8_t { Calculation, Analysis };

// Inputs no loop filter can sensibly have: fv, fr, Kv, Ip, B, ph, Att, fh or
// fe zero or negative; ph of 90 degrees or more; fe not below fh; B not
// below fr/10, too close to the reference for a sampled loop to act as a
// continuous one; and an N that is not fv/fr, when fv, fr and N are still
// as `loaded` from the file.
std::vector<std::string> implausibleInputs(const LoopParameters& parameters,
                                           const std::optional<LoopParameters>& loaded,
                                           WarningScope scope = WarningScope::Calculation);

// "N = 1.5 is not a whole number: the entry rounds it to N = 2", for each
// stored value the entry rounded.
std::vector<std::string> roundedEntries(std::span<const InputValue> stored);

// The load warning, if the defaults were taken; where a save kept the file
// that could not be loaded; roundedEntries; then implausibleInputs. The
// load warning only where some input keeps the defaults' value: one not
// stored, not set by a coupling and not among `varied` (the inputs a
// sweep or a search gives values of its own).
std::vector<std::string> calculationWarnings(const Calculation& calculation,
                                             const std::string& path,
                                             WarningScope scope = WarningScope::Calculation,
                                             std::span<const InputId> varied = {});

}  // namespace norvek
