// Lock time and detector phase error after a frequency hop.
#pragma once

#include <optional>

#include "analysis/loop/error_response.h"
#include "analysis/outcome/failure.h"

namespace norvek::analysis {

struct LockFigures {
  std::optional<double> time;           // last time |e(t)| >= fe/fh, s
  std::optional<double> horizon;        // after it the pole/residue bound stays below fe/fh, s
  std::optional<double> nextLobeRatio;  // largest later peak of |e| over fe/fh
  std::optional<double> phasePeak;      // peak detector phase error, rad
  std::optional<bool> linear;           // false when the phase error reaches 2π
};

// The lock figures of a stable loop for a relative error band `band`
// (fe/fh, positive) and the phase-error scale 2π·|fh|/N (rad/s). A figure
// that does not exist is left empty and the reason added to `warnings`.
LockFigures lockFigures(const ErrorResponse& r, double band, double phaseScale, Warnings& warnings);

// The time after which the bound from the poles and residues stays below
// `band`, in the response's scaled time (infinite when it is not found to
// fall below it); nothing when a root search did not converge. Exposed for
// the tests.
std::optional<double> settlingHorizon(const ErrorResponse& r, double band);

}  // namespace norvek::analysis
