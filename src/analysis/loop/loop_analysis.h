// The full analysis of one network in its loop, and what a plot samples.
#pragma once

#include <complex>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/loop/error_response.h"
#include "analysis/loop/frequency_figures.h"
#include "analysis/loop/lock_time.h"
#include "analysis/loop/network.h"
#include "analysis/outcome/failure.h"

namespace norvek::analysis {

struct ClosedLoopFigures {
  std::optional<double> f3dB;     // Hz
  std::optional<double> peaking;  // dB
  std::optional<double> fPeak;    // Hz
};

// What the analyses of the same network that follow its loop analysis (the
// noise, the plots) start from, so that none of them finds it again.
struct LoopBasis {
  LoopModel model;
  double wc = 0;  // the crossover, rad/s
  // Whether every closed-loop pole is in the left half plane; known when
  // the analysis found the poles.
  std::optional<bool> stable;
};

// Every figure in SI units, angles in degrees, ratios in dB. A figure that
// does not exist is empty, and `warnings` says why.
struct LoopAnalysis {
  std::optional<double> fc;           // crossover |G| = 1, Hz
  std::optional<double> phaseMargin;  // at fc, degrees
  std::optional<double> gainMargin;   // at f180, dB
  std::optional<double> f180;         // where the phase of G is −180°, Hz
  ClosedLoopFigures closedLoop;
  std::optional<ReferenceFigures> reference;
  std::vector<std::complex<double>> poles;  // closed loop, rad/s, by real part
  LockFigures lock;
  Warnings warnings;
  std::optional<LoopBasis> basis;  // empty without a crossover
};

// The steps of an analysis a caller wants. The checks of the network and
// the conditions, the crossover, the margin and the figures at fr are
// always done; Step::Loop asks for the closed-loop poles besides, and every
// other step is done only when asked for. A step left out has no figures
// and no warnings; the figures of the steps done are the very doubles of
// the full analysis.
class AnalysisSteps {
 public:
  static constexpr AnalysisSteps all() { return AnalysisSteps(0xffff); }
  static constexpr AnalysisSteps none() { return AnalysisSteps(0); }
  constexpr AnalysisSteps& add(Step step) {
    bits_ = static_cast<std::uint16_t>(bits_ | bit(step));
    return *this;
  }
  constexpr bool has(Step step) const { return (bits_ & bit(step)) != 0; }

 private:
  constexpr explicit AnalysisSteps(std::uint16_t bits) : bits_(bits) {}
  static constexpr std::uint16_t bit(Step step) {
    return static_cast<std::uint16_t>(1u << static_cast<unsigned>(step));
  }
  std::uint16_t bits_;
};

LoopAnalysis analyzeLoop(const Network& n, const LoopConditions& c,
                         AnalysisSteps steps = AnalysisSteps::all());

// The responses a plot samples, for a network that analyzeLoop accepts (its
// crossover exists). Frequencies (positive) in Hz, times in seconds.
class LoopResponse {
 public:
  // Nothing when the network or the conditions cannot be analysed.
  static std::optional<LoopResponse> of(const Network& n, const LoopConditions& c);
  // The same from the loop analysis of `n` in the loop of hop `fh` (Hz),
  // which gives the model and the crossover; nothing without a crossover.
  static std::optional<LoopResponse> of(const Network& n, const LoopAnalysis& a, double fh);

  double openLoopGain(double f) const;    // |G|, dB
  double openLoopPhase(double f) const;   // phase of G, degrees, from −180° + … continuous
  double closedLoopGain(double f) const;  // |T|, dB
  // |frequency error| fh·|e(t)| after the hop at t = 0, Hz; 0 before it.
  double frequencyError(double t) const;

 private:
  LoopResponse(const Network& n, const LoopModel& m, double wc, double fh);
  LoopModel model_;
  ErrorResponse error_;
  double fh_;
};

}  // namespace norvek::analysis
