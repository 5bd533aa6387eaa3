/*
 * Turns a loop and its noise inputs into one power spectrum per source at the VCO output. The
 * factory first refuses a loop that is unusable, has no crossover or is unstable, then converts
 * each input to linear power or a table and marks the source as present. A source that fails is
 * left out with its own entry in `problems`, and the others go on. At evaluation the stored powers
 * are weighted by the closed loop's |T|² or |S|², and decibels return only in the level functions.
 */
#include "analysis/noise/noise_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/loop/error_response.h"

namespace norvek::analysis {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kBoltzmann = 1.380649e-23;  // J/K, exact since 2019

// Below a single point the VCO falls as 1/f² (−20 dB/decade); the reference
// stays flat.
constexpr double kVcoSingleSlope = -20;
constexpr double kReferenceSingleSlope = 0;

// Decibels of power, not amplitude: -90 gives 1e-9.
double powerOf(double dB) {
  return std::pow(10.0, dB / 10);
}

bool positive(double x) {
  return std::isfinite(x) && x > 0;
}

}  // namespace

std::string_view sourceName(NoiseSource s) {
  return kNoiseSourceNames[index(s)];
}

// The parameter's Kv is scaled by 1e6 to give Hz/V, so 20 becomes 2e7.
NoiseLoop noiseLoop(const LoopParameters& p) {
  return {loopConditions(p), double(p.Kv) * 1e6};
}

std::string describe(const NoiseProblem& p) {
  std::string text = "noise";
  if (p.source) text += " " + std::string(sourceName(*p.source));
  text += ": ";
  switch (p.reason) {
    case NoiseReason::LoopUnusable:
      return text + "the loop cannot be analysed";
    case NoiseReason::NoCrossover:
      return text + "no crossover: |G| does not pass through 1";
    case NoiseReason::Unstable:
      return text + "the loop is unstable";
    case NoiseReason::BadLevel:
      return text + "the level is not a finite number";
    case NoiseReason::BadTable:
      return text + "the table is not a valid one";
    case NoiseReason::BadReferenceFrequency:
      return text + "the reference frequency must be positive";
    case NoiseReason::BadTemperature:
      return text + "the temperature must not be negative";
    case NoiseReason::Silent:
      return text + "the source makes no noise";
    case NoiseReason::BadBand:
      return text + "the band must run from a positive frequency to a higher one";
    case NoiseReason::NoNoise:
      return text + "no source makes noise in the band";
    case NoiseReason::NotConverged:
      return text + "the integral did not converge";
    case NoiseReason::BadLeakage:
      return text + "the leakage must not be negative";
    case NoiseReason::NoLeakage:
      return text + "there is no leakage, so no spur";
  }
  return text;
}

// Needs w > 0, since both capacitor branches divide by s. Towards low w the resistors drop out and
// the capacitors alone divide: with C1 = C3 = 1 nF and C2 = 10 nF, r2 tends to 10/12 and r3 to
// 11/12.
ResistorTransfers resistorTransfers(const Network& n, double w) {
  const std::complex<double> s(0, w);
  const std::complex<double> branch2 = n.R2 + 1.0 / (s * n.C2);  // R2 and C2
  const std::complex<double> section = 1.0 + s * n.C3 * n.R3;    // R3C3 as a divider
  // In series with R2: the R2C2 branch drives C1 in parallel with R3C3.
  const std::complex<double> load = s * n.C1 + s * n.C3 / section;
  const std::complex<double> r2 = 1.0 / ((1.0 + branch2 * load) * section);
  // In series with R3: C1 in parallel with R2C2, then R3, drive C3. Written
  // in admittance of C3, so that C3 = 0 passes the voltage whole.
  const std::complex<double> shunt = 1.0 / (s * n.C1 + 1.0 / branch2);
  const std::complex<double> r3 = 1.0 / (1.0 + s * n.C3 * (shunt + n.R3));
  return {r2, r3};
}

std::optional<NoiseModel> NoiseModel::of(const Network& n, const NoiseLoop& loop,
                                         const LoopAnalysis& a, const NoiseInputs& in,
                                         std::vector<NoiseProblem>& problems) {
  const auto fail = [&](NoiseReason r) {
    problems.push_back({r, std::nullopt});
    return std::nullopt;
  };
  const LoopConditions& c = loop.conditions;
  // The tuning gain is checked apart from the conditions, which do not carry it; the resistor
  // noise is scaled by it.
  if (networkProblem(n) || conditionsProblem(c) || !positive(loop.kv))
    return fail(NoiseReason::LoopUnusable);
  if (!a.basis) return fail(NoiseReason::NoCrossover);
  const LoopBasis& basis = *a.basis;
  // The poles are worked out here only when the analysis left stability undecided.
  const bool stable =
      basis.stable ? *basis.stable : ErrorResponse(n, basis.model, basis.wc).stable();
  if (!stable) return fail(NoiseReason::Unstable);

  // The constructor sets fout_, which the detector and reference steps read. The order of the
  // three steps is also the order in which source problems are listed.
  NoiseModel model(n, loop, basis.model, basis.wc / kTwoPi);
  model.addDetector(in, c, problems);
  model.addTables(in, c.fr, problems);
  model.addResistors(in.temperature, problems);
  return model;
}

void NoiseModel::addDetector(const NoiseInputs& in, const LoopConditions& c,
                             std::vector<NoiseProblem>& problems) {
  const auto level = [&](NoiseSource s, const std::optional<double>& dB, double offset,
                         double& power) {
    // An input not given is no problem: the source just stays absent, its power at 0.
    if (!dB) return;
    if (!std::isfinite(*dB)) return problems.push_back({NoiseReason::BadLevel, s});
    power = powerOf(*dB + offset);
    has_[index(s)] = true;
  };
  // With fom = -230, fr = 10 MHz and N = 100 the floor is -230 + 70 + 40 = -120 dBc/Hz, stored as
  // 1e-12.
  level(NoiseSource::Pll, in.fom, 10 * std::log10(c.fr) + 20 * std::log10(c.N), pll_);
  // Normalised to 1 GHz at 10 kHz: at 1 Hz it is 10⁴ times that.
  level(NoiseSource::Flicker, in.flicker, 20 * std::log10(fout_ / 1e9) + 40, flicker_);
}

void NoiseModel::addTables(const NoiseInputs& in, double fr, std::vector<NoiseProblem>& problems) {
  const auto table = [&](NoiseSource s, const std::vector<NoisePoint>& points, double singleSlope,
                         std::optional<NoiseTable>& to) {
    // The table must pass before it is built, because NoiseTable reads the first point and divides
    // by offset differences unchecked.
    if (tableRefusal(points)) return problems.push_back({NoiseReason::BadTable, s});
    to.emplace(points, singleSlope);
    for (const auto& p : points) tableOffsets_.push_back(p.offset);
    has_[index(s)] = true;
  };
  if (in.vco) table(NoiseSource::Vco, *in.vco, kVcoSingleSlope, vco_);
  if (in.reference) {
    // Without a frequency of its own the reference runs at fr, and the gain below becomes N².
    const double fref = in.referenceFrequency.value_or(fr);
    if (!positive(fref))
      problems.push_back({NoiseReason::BadReferenceFrequency, NoiseSource::Reference});
    else {
      table(NoiseSource::Reference, *in.reference, kReferenceSingleSlope, reference_);
      // Phase noise power grows with the square of the frequency ratio: from 10 MHz to 1 GHz it is
      // 100² = 1e4, or +40 dB.
      referenceGain_ = (fout_ / fref) * (fout_ / fref);
    }
  }
  // The two tables were appended one after the other, so their offsets must be merged into rising
  // order; an offset in both stays twice.
  std::sort(tableOffsets_.begin(), tableOffsets_.end());
}

void NoiseModel::addResistors(double temperature, std::vector<NoiseProblem>& problems) {
  const bool usable = std::isfinite(temperature) && temperature >= 0;
  for (const auto& [s, r] :
       {std::pair{NoiseSource::R2, net_.R2}, std::pair{NoiseSource::R3, net_.R3}}) {
    // Temperature is tested first, so a bad one is reported for both resistors, even one of 0 ohm.
    if (!usable) {
      problems.push_back({NoiseReason::BadTemperature, s});
    } else if (r == 0 || temperature == 0) {
      problems.push_back({NoiseReason::Silent, s});
    } else {
      // 4kTR V²/Hz, one-sided, in series with the resistor; L is half the
      // phase PSD it makes.
      thermal_[index(s)] = 4 * kBoltzmann * temperature * r / 2;
      has_[index(s)] = true;
    }
  }
}

NoiseModel::NoiseModel(const Network& n, const NoiseLoop& loop, const LoopModel& m, double fc)
    : net_(n), loop_(m), kv_(loop.kv), fout_(loop.conditions.N * loop.conditions.fr), fc_(fc) {}

std::complex<double> NoiseModel::sensitivity(double w) const {
  return 1.0 / (1.0 + loop_.openLoop(w));
}

// Takes ln f because the tables are lines in ln f. The result is linear power, so sources can be
// summed directly.
PerSource<double> NoiseModel::power(double lnf) const {
  const double f = std::exp(lnf);
  const double w = kTwoPi * f;
  const std::complex<double> s(0, w);
  // T = K·(1 + sT2)/D and S = s²·(A2·s² + A1·s + A0)/D share D.
  const std::complex<double> forward = loop_.K * (1.0 + s * loop_.T2);
  // Working with numerators over the shared D avoids forming G, which grows without limit as s
  // nears 0, where T simply tends to 1 and S to 0.
  const std::complex<double> filter = ((loop_.A2 * s + loop_.A1) * s + loop_.A0) * s * s;
  // Not zero for a stable loop, whose poles all lie off the imaginary axis.
  const double d2 = std::norm(forward + filter);
  // T + S = 1 holds for the complex values, not for these squares: at the crossover with 60° of
  // phase margin both are 1.
  const double t2 = std::norm(forward) / d2, s2 = std::norm(filter) / d2;

  PerSource<double> p{};
  p[index(NoiseSource::Pll)] = pll_ * t2;
  // The stored value is for 1 Hz, so dividing by f gives the 1/f fall: 1e-8 there is 1e-12 at 10
  // kHz.
  p[index(NoiseSource::Flicker)] = flicker_ / f * t2;
  if (has(NoiseSource::Reference))
    p[index(NoiseSource::Reference)] = std::exp(reference_->lnPower(lnf)) * referenceGain_ * t2;
  // Presence must be tested before the table is read, since an absent source has none.
  if (has(NoiseSource::Vco)) p[index(NoiseSource::Vco)] = std::exp(vco_->lnPower(lnf)) * s2;
  if (has(NoiseSource::R2) || has(NoiseSource::R3)) {
    // A tuning voltage v moves the phase by 2π·Kv·v/(jω): (Kv/f)² per V².
    const double vcoGain = (kv_ / f) * (kv_ / f) * s2;
    const ResistorTransfers h = resistorTransfers(net_, w);
    // An absent resistor has a thermal power of 0 and so adds nothing. For 8.28e-18 V²/Hz, Kv = 20
    // MHz/V and f = 1 MHz, the gain is 400 and the result about -145 dBc/Hz where |h| and |S| are
    // 1.
    p[index(NoiseSource::R2)] = thermal_[index(NoiseSource::R2)] * std::norm(h.r2) * vcoGain;
    p[index(NoiseSource::R3)] = thermal_[index(NoiseSource::R3)] * std::norm(h.r3) * vcoGain;
  }
  return p;
}

// Evaluates every source to pick one. For an absent source the logarithm of 0 gives minus
// infinity.
double NoiseModel::level(NoiseSource s, double f) const {
  return 10 * std::log10(power(std::log(f))[index(s)]);
}

// Powers are added, not decibels, as the sources are taken as uncorrelated: two at -100 dBc/Hz
// make -97.
double NoiseModel::totalLevel(double f) const {
  double sum = 0;
  for (const double p : power(std::log(f))) sum += p;
  return 10 * std::log10(sum);
}

}  // namespace norvek::analysis
