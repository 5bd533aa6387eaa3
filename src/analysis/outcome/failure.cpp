/*
 * Ties each failure kind to a fixed message and to the set of analysis steps whose figures it
 * removes, held as a 16-bit mask. One constexpr table carries both, and a row is found by using
 * the kind's value as the index, so the table must keep the enumeration's order; a compile-time
 * check enforces this. A step query tests one bit of a row's mask, and a warning copies the row's
 * text. Nothing here changes at run time.
 */
#include "analysis/outcome/failure.h"

#include <algorithm>
#include <array>

namespace norvek::analysis {
namespace {

using Steps = std::uint16_t;

// The step's value is the position of its bit: Network (0) gives 1, Lock (5) gives 32. Steps holds
// positions 0 to 15; a step numbered 16 would be cut to 0 by the cast and never count as left out.
constexpr Steps bit(Step s) {
  return static_cast<Steps>(1u << static_cast<unsigned>(s));
}
// Needs at least one step, because a fold over | has no value for an empty pack; kNothing stands
// for the empty set. Lock and NextLobe give 32 | 64 = 96.
template <typename... S>
constexpr Steps steps(S... s) {
  return static_cast<Steps>((bit(s) | ...));
}

// After the crossover: what an unstable loop has not.
constexpr Steps kClosedLoopOn = steps(Step::HalfPower, Step::Peak, Step::Lock, Step::NextLobe);
// Bits 1 to 6. Network is not among them, so a synthesis that yields no parts has to add it.
constexpr Steps kAnalysis = steps(Step::Loop, Step::PhaseCrossing) | kClosedLoopOn;
// With no bit set, leavesOut is false for every step: the kind is only a note.
constexpr Steps kNothing = 0;

// The kind is stored only so that the assertion below can compare it with the row's position;
// lookups go by position alone.
struct Kind {
  Failure kind;
  std::string_view message;
  Steps leavesOut;
};

// The size follows from the rows, so a new kind needs its row at the same place as its enumerator.
constexpr std::array kKinds{
    Kind{Failure::InvalidNetwork, "the network has a part that cannot be analysed", kAnalysis},
    Kind{Failure::InvalidConditions, "the loop's conditions cannot be analysed", kAnalysis},
    Kind{Failure::NoCrossover, "no crossover: |G| does not pass through 1", kAnalysis},
    Kind{Failure::PhaseAlwaysBelow180, "gain margin: the phase of G never rises above -180°",
         steps(Step::PhaseCrossing)},
    Kind{Failure::PhaseCrossingAtInfinity,
         "gain margin: without the R3C3 section the phase of G reaches -180° only at infinite "
         "frequency",
         steps(Step::PhaseCrossing)},
    Kind{Failure::Unstable,
         "the loop is unstable (a closed-loop pole has no negative real part): no closed-loop "
         "figures and no lock time",
         kClosedLoopOn},
    Kind{Failure::NoClosedLoopPeak, "closed loop: |T| has no peak above 0 dB", steps(Step::Peak)},
    Kind{Failure::NoHalfPowerPoint, "closed loop: |T| never falls to -3 dB",
         steps(Step::HalfPower)},
    Kind{Failure::NoHop, "lock time: there is no hop (fh = 0)", steps(Step::Lock, Step::NextLobe)},
    Kind{Failure::NoErrorBand, "lock time: the allowed error fe must be positive",
         steps(Step::Lock, Step::NextLobe)},
    Kind{Failure::TooStiff,
         "lock time: the loop's time constants are too far apart to trace its error accurately",
         steps(Step::Lock, Step::NextLobe)},
    Kind{Failure::DecaysTooSlowly, "lock time: the error decays too slowly to be traced",
         steps(Step::Lock, Step::NextLobe)},
    Kind{Failure::NoLaterLobe, "next-lobe ratio: |e| has no peak after the lock time",
         steps(Step::NextLobe)},
    Kind{Failure::LaterLobeUnresolved,
         "next-lobe ratio: the largest peak of |e| after the lock time lies beyond the time that "
         "can be traced",
         steps(Step::NextLobe)},
    Kind{Failure::CycleSlips,
         "the peak phase error reaches 2π: the loop slips cycles and the linear lock time is "
         "optimistic",
         kNothing},
    Kind{Failure::CrossoverNotConverged, "no crossover: the search for |G| = 1 did not converge",
         kAnalysis},
    Kind{Failure::ClosedLoopNotConverged,
         "closed loop: the search for the -3 dB point and the peak did not converge",
         steps(Step::HalfPower, Step::Peak)},
    Kind{Failure::LockNotConverged, "lock time: the search for the last crossing did not converge",
         steps(Step::Lock, Step::NextLobe)},
    Kind{Failure::SynthesisNotConverged, "the synthesis's root search did not converge",
         steps(Step::Network) | kAnalysis},
    Kind{Failure::NoSettlingEstimate,
         "Ts: the loop is overdamped (z > 0.99), so the calculator gives no Ts",
         steps(Step::Settling)},
    Kind{Failure::ExactTargets,
         "exact synthesis needs Att >= 0, a positive B and fr, a margin between 0° and 90°",
         steps(Step::Network) | kAnalysis},
    Kind{Failure::ExactUnreachable, "no network keeps the rules and reaches the margin at B",
         steps(Step::Network) | kAnalysis},
    Kind{Failure::ExactRatioTooLarge,
         "the margin at B needs a larger C2/C1 than the synthesis takes",
         steps(Step::Network) | kAnalysis},
    Kind{Failure::ExactNoRatio, "no ratio C2/C1 gives the margin",
         steps(Step::Network) | kAnalysis},
    Kind{Failure::GammaTargets,
         "gamma synthesis needs a positive fc, a margin between 0° and 90°, and positive T31, "
         "gamma and K",
         steps(Step::Network) | kAnalysis},
    Kind{Failure::GammaNoT1, "gamma synthesis: no T1 gives the phase margin",
         steps(Step::Network) | kAnalysis},
    Kind{Failure::NotPassive, "no passive network has these loop coefficients",
         steps(Step::Network) | kAnalysis},
    Kind{Failure::C3BelowMinimum, "C3 is below the minimum", kNothing},
    Kind{Failure::AttenuationShort, "Att at fr: the network attenuates less than asked", kNothing},
};

// Every kind has its row, in the order of the enumeration.
static_assert([] {
  // Catches rows that are swapped or missing in the middle; a row missing at the end passes here
  // and fails the count below.
  for (std::size_t i = 0; i < kKinds.size(); ++i)
    if (static_cast<std::size_t>(kKinds[i].kind) != i) return false;
  // Names the last enumerator, so a kind appended after AttenuationShort must take its place here.
  return static_cast<std::size_t>(Failure::AttenuationShort) + 1 == kKinds.size();
}());

// Indexes without a bounds check: kind must be one of the named enumerators.
constexpr const Kind& row(Failure kind) {
  return kKinds[static_cast<std::size_t>(kind)];
}

}  // namespace

// Unstable has the mask 8 + 16 + 32 + 64 = 120: Lock (32) is left out, PhaseCrossing (4) is not.
bool leavesOut(Failure kind, Step step) {
  return (row(kind).leavesOut & bit(step)) != 0;
}

// The view points at a string literal, so it stays valid for the whole run.
std::string_view message(Failure kind) {
  return row(kind).message;
}

Warning warning(Failure kind) {
  return {kind, std::string(message(kind))};
}

}  // namespace norvek::analysis
