// The loop's figures in frequency: crossover, margins, closed loop, and what
// happens at the reference frequency.
#pragma once

#include <optional>

#include "analysis/loop/loop_model.h"
#include "analysis/outcome/failure.h"

namespace norvek::analysis {

// The crossover |G(jω)| = 1 in rad/s, a bracketed root to full double
// precision; |G| falls strictly with ω for a passive network. Nothing, with
// the reason, when there is none.
std::optional<double> crossover(const LoopModel& m, Failure& reason);

// The frequency (rad/s) where the phase of G reaches −180°, and the gain
// margin there (dB). Nothing, with the reason, when there is none.
struct PhaseCrossing {
  double w180;
  double gainMargin;
};
std::optional<PhaseCrossing> phaseCrossing(const LoopModel& m, Failure& reason);

// Closed loop: the −3 dB frequency and the peak of |T| (rad/s and dB), from
// the real roots of the polynomials in ω² that define them, each refined by a
// bracketed root finder. `wc` sets the scale of the polynomials.
struct ClosedLoopPeak {
  std::optional<double> w3dB;
  std::optional<double> peaking;
  std::optional<double> wPeak;
};
ClosedLoopPeak closedLoopPeak(const LoopModel& m, double wc, Warnings& warnings);

// At the reference frequency (Hz), all in dB; `m` is the loop model of `n`.
struct ReferenceFigures {
  double attenuation = 0;  // what the R3C3 section adds: |Z without it| / |Z|
  double nominal = 0;      // of the unloaded section: 10·log10(1 + (ωr·R3·C3)²)
  double openLoop = 0;     // |G|
  double closedLoop = 0;   // |T|
};
ReferenceFigures referenceFigures(const Network& n, const LoopModel& m, double fr);

}  // namespace norvek::analysis
