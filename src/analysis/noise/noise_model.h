// The phase noise at the VCO output of a network's loop, source by source.
// Each source is a single-sideband L(f) at offset f from fout = N·fr, shaped
// by the closed loop: T = G/(1 + G) for what enters at the detector, S =
// 1/(1 + G) for what enters at the VCO.
#pragma once

#include <array>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/loop/loop_analysis.h"
#include "analysis/loop/loop_model.h"
#include "analysis/loop/network.h"
#include "analysis/noise/noise_table.h"
#include "analysis/outcome/figure_text.h"
#include "base/loop_parameters.h"

namespace norvek::analysis {

enum class NoiseSource : std::uint8_t { Pll, Flicker, Reference, Vco, R2, R3 };

inline constexpr std::size_t kNoiseSourceCount = 6;
inline constexpr std::array<NoiseSource, kNoiseSourceCount> kNoiseSources = {
    NoiseSource::Pll, NoiseSource::Flicker, NoiseSource::Reference,
    NoiseSource::Vco, NoiseSource::R2,      NoiseSource::R3};

template <typename T>
using PerSource = std::array<T, kNoiseSourceCount>;

inline constexpr PerSource<std::string_view> kNoiseSourceNames = {"pll", "flicker", "reference",
                                                                  "vco", "R2",      "R3"};
// A figure whose value is a source's index is written as its name.
inline constexpr Unit kSource{"", Scaling::Category, kNoiseSourceNames};

constexpr std::size_t index(NoiseSource s) {
  return static_cast<std::size_t>(s);
}

// "pll", "flicker", "reference", "vco", "R2", "R3".
std::string_view sourceName(NoiseSource s);

struct NoiseBand {
  double from = 0;  // Hz
  double to = 0;    // Hz
};

// What is known of the noise; every source left out is not in the total,
// except the resistors', which always are.
struct NoiseInputs {
  // The detector and pump's floor as a figure of merit: L = fom +
  // 10·log10(fr/Hz) + 20·log10(N), dBc/Hz.
  std::optional<double> fom;
  // Their 1/f noise, dBc/Hz at 10 kHz offset on a 1 GHz carrier.
  std::optional<double> flicker;
  // The free-running VCO; below a single point it rises 20 dB/decade.
  std::optional<std::vector<NoisePoint>> vco;
  // The reference oscillator at its own frequency; flat below a single point.
  std::optional<std::vector<NoisePoint>> reference;
  std::optional<double> referenceFrequency;  // Hz, fr when not given
  double temperature = 300;                  // of R2 and R3, K
  std::optional<NoiseBand> band;             // integrated over; 100 Hz to fr/2 when not given
  std::optional<double> leakage;             // of the charge pump, A
};

// The loop as the noise sees it: K = Ip·Kv/N hides the VCO's own gain, which
// turns a tuning voltage into phase.
struct NoiseLoop {
  LoopConditions conditions;
  double kv = 0;  // Hz/V
};
NoiseLoop noiseLoop(const LoopParameters& p);

// Why a noise figure, a source or the whole model cannot be had.
enum class NoiseReason : std::uint8_t {
  LoopUnusable,           // the network or the loop conditions cannot be analysed
  NoCrossover,            // |G| does not pass through 1
  Unstable,               // a closed-loop pole is not in the left half plane
  BadLevel,               // a fom or flicker level that is not a finite number
  BadTable,               // a table that is not a valid one
  BadReferenceFrequency,  // not a positive finite number
  BadTemperature,         // negative or not finite
  Silent,                 // the source makes no noise (R3 = 0, or 0 K)
  BadBand,                // not 0 < from < to, finite
  NoNoise,                // no source makes noise in the band
  NotConverged,           // the integral did not reach its tolerance
  BadLeakage,             // negative or not finite
  NoLeakage,              // zero leakage: there is no spur
};

struct NoiseProblem {
  NoiseReason reason;
  std::optional<NoiseSource> source;  // when it concerns one source

  friend bool operator==(const NoiseProblem&, const NoiseProblem&) = default;
};

// "noise: the loop is unstable", "noise R3: the source makes no noise".
std::string describe(const NoiseProblem& p);

class NoiseModel {
 public:
  // The model, or nothing with the reason in `problems`; a source that
  // cannot be had is left out with its own reason there. `a` is the loop
  // analysis of `n` in loop.conditions: the model takes its loop, its
  // crossover and its stability (found here only when `a` has no poles).
  static std::optional<NoiseModel> of(const Network& n, const NoiseLoop& loop,
                                      const LoopAnalysis& a, const NoiseInputs& in,
                                      std::vector<NoiseProblem>& problems);

  bool has(NoiseSource s) const { return has_[index(s)]; }
  double fc() const { return fc_; }  // the crossover, Hz
  double fout() const { return fout_; }
  // The offsets of the tables' points, Hz, for integrals to break at.
  const std::vector<double>& tableOffsets() const { return tableOffsets_; }

  // Each source's 10^(L/10) per Hz at ln f (offset f in Hz); 0 where absent.
  PerSource<double> power(double lnf) const;
  // L(f) of one source present, and of the total, dBc/Hz.
  double level(NoiseSource s, double f) const;
  double totalLevel(double f) const;

  // The loop at ω (rad/s): transimpedance Z and S = 1/(1 + G).
  std::complex<double> transimpedance(double w) const { return loop_.transimpedance(w); }
  std::complex<double> sensitivity(double w) const;
  double kv() const { return kv_; }

 private:
  NoiseModel(const Network& n, const NoiseLoop& loop, const LoopModel& m, double fc);
  void addDetector(const NoiseInputs& in, const LoopConditions& c,
                   std::vector<NoiseProblem>& problems);
  void addTables(const NoiseInputs& in, double fr, std::vector<NoiseProblem>& problems);
  void addResistors(double temperature, std::vector<NoiseProblem>& problems);

  Network net_;
  LoopModel loop_;
  double kv_, fout_, fc_;
  PerSource<bool> has_{};
  double pll_ = 0;            // 10^(L/10) of the flat floor before |T|²
  double flicker_ = 0;        // the same at 1 Hz for the 1/f noise
  double referenceGain_ = 0;  // (fout/fref)²
  std::optional<NoiseTable> vco_, reference_;
  PerSource<double> thermal_{};  // 4kTR/2 of R2 and R3, V²/Hz
  std::vector<double> tableOffsets_;
};

// The transfers of a noise voltage in series with R2 and with R3 to the
// tuning node (node 2), the pump an open circuit; ω in rad/s.
struct ResistorTransfers {
  std::complex<double> r2, r3;
};
ResistorTransfers resistorTransfers(const Network& n, double w);

}  // namespace norvek::analysis
