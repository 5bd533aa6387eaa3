// Why the analysis leaves a network or a figure out: a kind the views can
// switch on, with the text a person reads beside it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace norvek::analysis {

enum class Failure : std::uint8_t {
  // The network or its loop cannot be analysed at all.
  InvalidNetwork,     // a part that is not finite, negative or zero
  InvalidConditions,  // the loop gain, N or fr not positive, fh or fe not finite
  NoCrossover,
  // The phase crossing and the gain margin.
  PhaseAlwaysBelow180,
  PhaseCrossingAtInfinity,
  // The closed loop.
  Unstable,
  NoClosedLoopPeak,
  NoHalfPowerPoint,
  // The lock after the hop.
  NoHop,
  NoErrorBand,
  TooStiff,
  DecaysTooSlowly,
  NoLaterLobe,          // shown from the poles and residues
  LaterLobeUnresolved,  // too far out to be traced
  CycleSlips,           // a note: the figures stand, the linear lock time is optimistic
  // A bracketed root search that did not narrow to full precision, by what
  // it was searching for.
  CrossoverNotConverged,
  ClosedLoopNotConverged,
  LockNotConverged,
  SynthesisNotConverged,
  // The calculator gives no Ts past its damping guard.
  NoSettlingEstimate,
  // Syntheses.
  ExactTargets,
  ExactUnreachable,
  ExactRatioTooLarge,
  ExactNoRatio,
  GammaTargets,
  GammaNoT1,
  NotPassive,
  C3BelowMinimum,    // a note: the network stands
  AttenuationShort,  // a note: the figures stand
};

// The steps of the analysis, each giving some of the figures; a failure
// leaves out those of one or more steps.
enum class Step : std::uint8_t {
  Network,        // the five parts
  Loop,           // the crossover and the margin, the figures at fr, the poles
  PhaseCrossing,  // the gain margin and where the phase is -180°
  HalfPower,      // the closed loop's -3 dB point
  Peak,           // the closed loop's peak
  Lock,           // the lock time, its bound and the phase error
  NextLobe,       // the largest lobe after the lock time
  Settling,       // the calculator's own Ts
  Noise,          // the integrated phase error and jitter, and the dominant source
  NoiseSpot,      // the spot levels of the phase noise
  Spur,           // the reference spur of the pump's leakage
};

// Whether a failure of this kind leaves out the figures of `step`.
bool leavesOut(Failure kind, Step step);

// The text of a kind. Some kinds carry details as well (which part, how
// long); their Warning says them.
std::string_view message(Failure kind);

// One thing the analysis says about a network: its kind and its full text.
struct Warning {
  Failure kind;
  std::string text;

  friend bool operator==(const Warning&, const Warning&) = default;
};

// The kind with its own message.
Warning warning(Failure kind);

using Warnings = std::vector<Warning>;

}  // namespace norvek::analysis
