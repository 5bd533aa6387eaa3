// The noise figures of one network in its loop: spot levels, the integrated
// phase error and jitter with each source's share, and the reference spurs
// of the pump's leakage.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "analysis/noise/noise_model.h"

namespace norvek::analysis {

// The offsets of the spot levels, Hz.
inline constexpr std::array<double, 5> kSpotOffsets = {1e2, 1e3, 1e4, 1e5, 1e6};

struct SpotNoise {
  double offset = 0;                         // Hz
  double total = 0;                          // dBc/Hz
  PerSource<std::optional<double>> sources;  // dBc/Hz, the sources present
};

struct ReferenceSpur {
  int harmonic = 0;      // k
  double frequency = 0;  // k·fr, Hz
  double level = 0;      // dBc
};

// A figure that cannot be had is empty, and `problems` says why.
struct NoiseAnalysis {
  std::optional<NoiseBand> band;            // what was integrated over
  std::optional<double> phaseError;         // rms, rad
  std::optional<double> phaseErrorDeg;      // rms, degrees
  std::optional<double> jitter;             // rms, s
  PerSource<std::optional<double>> shares;  // of σφ², the sources present
  std::optional<NoiseSource> dominant;      // the largest share
  std::vector<SpotNoise> spot;              // at kSpotOffsets
  std::vector<ReferenceSpur> spurs;         // k = 1, 2, when the leakage is given
  std::vector<NoiseProblem> problems;
};

// The relative tolerance of σφ².
inline constexpr double kNoiseIntegralTolerance = 1e-8;

// The noise of network `n` from its loop analysis `a` in loop.conditions,
// which gives the loop, the crossover and, when it found the poles, the
// stability.
NoiseAnalysis analyzeNoise(const Network& n, const NoiseLoop& loop, const LoopAnalysis& a,
                           const NoiseInputs& in);
// The same for a network on its own: its loop is analysed first, as far as
// the noise needs.
NoiseAnalysis analyzeNoise(const Network& n, const NoiseLoop& loop, const NoiseInputs& in);

// The spur of leakage `leakage` (A) at k·fr: the pump replaces the leaked
// charge once a period, a pulse train whose k-th harmonic is 2·I_leak; the
// ripple it makes through Z and S modulates the VCO with β = Kv·ripple/(k·fr),
// whose sideband is β/2. dBc.
double leakageSpur(const NoiseModel& m, double fr, double leakage, int k);

}  // namespace norvek::analysis
