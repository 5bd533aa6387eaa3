/*
 * Turns a noise model of the loop into spot noise, the integrated phase error and jitter with the
 * share of each source, and the leakage spurs. analyzeNoise builds the model first and returns
 * without figures if that fails. After that the parts do not depend on each other, so a bad band
 * still leaves the spot noise and the spurs. A part that cannot be computed adds its reason to
 * `problems`.
 */
#include "analysis/noise/noise_analysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/numerics/quadrature.h"

namespace norvek::analysis {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kDefaultBandFrom = 100;  // Hz; the default band ends at fr/2

// The default band needs fr above 200 Hz: at fr = 200 it would run from 100 to 100 and be refused
// like a reversed band.
std::optional<NoiseBand> bandOf(const NoiseInputs& in, double fr) {
  const NoiseBand b = in.band.value_or(NoiseBand{kDefaultBandFrom, fr / 2});
  if (!(std::isfinite(b.from) && std::isfinite(b.to) && b.from > 0 && b.from < b.to))
    return std::nullopt;
  return b;
}

// In u = ln f the integrand 2·10^(L/10)·f is smooth but for the kinks of the
// tables at their points, and the loop turns over near fc.
std::vector<double> breaksIn(const NoiseModel& m, const NoiseBand& b) {
  std::vector<double> breaks{std::log(b.from)};
  std::vector<double> inner = m.tableOffsets();
  inner.push_back(m.fc());
  std::sort(inner.begin(), inner.end());
  // Keeps the breaks strictly ascending: points outside the band are skipped, and so are points
  // whose logarithm repeats the last one.
  for (const double f : inner)
    if (f > b.from && f < b.to && std::log(f) > breaks.back()) breaks.push_back(std::log(f));
  // The last break has to be exactly ln(b.to). A point that rounds to the same logarithm is
  // overwritten, which avoids an interval of zero width.
  const double end = std::log(b.to);
  if (end > breaks.back())
    breaks.push_back(end);
  else
    breaks.back() = end;
  return breaks;
}

void integrate(const NoiseModel& m, const NoiseBand& b, NoiseAnalysis& a) {
  const std::vector<double> breaks = breaksIn(m, b);
  const auto integrand = [&m](double u) {
    PerSource<double> p = m.power(u);
    const double df = 2 * std::exp(u);  // Sφ = 2·L, df = f·du
    for (double& x : p) x *= df;
    return p;
  };
  const auto q = integrateAdaptive<kNoiseSourceCount>(integrand, breaks, kNoiseIntegralTolerance);
  if (!q.converged) return a.problems.push_back({NoiseReason::NotConverged, std::nullopt});
  double variance = 0;
  for (const double v : q.integrals) variance += v;
  if (!(variance > 0)) return a.problems.push_back({NoiseReason::NoNoise, std::nullopt});

  a.phaseError = std::sqrt(variance);
  a.phaseErrorDeg = *a.phaseError * 180 / std::numbers::pi;
  // An error of 0.01 rad at 1 GHz is 0.01/(2π·10⁹), about 1.6 ps.
  a.jitter = *a.phaseError / (kTwoPi * m.fout());
  double largest = -1;
  for (const NoiseSource s : kNoiseSources) {
    if (!m.has(s)) continue;
    const double share = q.integrals[index(s)] / variance;
    a.shares[index(s)] = share;
    if (share > largest) largest = share, a.dominant = s;
  }
}

SpotNoise spotAt(const NoiseModel& m, double f) {
  const PerSource<double> p = m.power(std::log(f));
  SpotNoise spot{f, 0, {}};
  double total = 0;
  for (const NoiseSource s : kNoiseSources) {
    if (!m.has(s)) continue;
    // Powers add, not decibels: two sources at −100 dBc/Hz total 10·log10(2·10⁻¹⁰), about −97
    // dBc/Hz.
    total += p[index(s)];
    spot.sources[index(s)] = 10 * std::log10(p[index(s)]);
  }
  spot.total = 10 * std::log10(total);
  return spot;
}

void addSpurs(const NoiseModel& m, double fr, double leakage, NoiseAnalysis& a) {
  if (!(std::isfinite(leakage) && leakage >= 0))
    return a.problems.push_back({NoiseReason::BadLeakage, std::nullopt});
  // Zero would make the spur level the logarithm of zero, minus infinity, so a reason is reported
  // instead.
  if (leakage == 0) return a.problems.push_back({NoiseReason::NoLeakage, std::nullopt});
  for (const int k : {1, 2}) a.spurs.push_back({k, k * fr, leakageSpur(m, fr, leakage, k)});
}

bool anySource(const NoiseModel& m) {
  return std::any_of(kNoiseSources.begin(), kNoiseSources.end(),
                     [&](NoiseSource s) { return m.has(s); });
}

}  // namespace

double leakageSpur(const NoiseModel& m, double fr, double leakage, int k) {
  const double w = kTwoPi * k * fr;
  const double ripple = 2 * leakage * std::abs(m.transimpedance(w)) * std::abs(m.sensitivity(w));
  // The peak frequency deviation kv·ripple over the ripple's own frequency k·fr is the phase
  // deviation, and a sideband of a small phase modulation has half of that relative to the
  // carrier: 0.002 rad gives 20·log10(0.001) = −60 dBc.
  return 20 * std::log10(m.kv() * ripple / (k * fr) / 2);
}

NoiseAnalysis analyzeNoise(const Network& n, const NoiseLoop& loop, const LoopAnalysis& l,
                           const NoiseInputs& in) {
  NoiseAnalysis a;
  const auto model = NoiseModel::of(n, loop, l, in, a.problems);
  if (!model) return a;
  const double fr = loop.conditions.fr;

  if (anySource(*model)) {
    for (const double f : kSpotOffsets) a.spot.push_back(spotAt(*model, f));
    a.band = bandOf(in, fr);
    if (a.band)
      integrate(*model, *a.band, a);
    else
      a.problems.push_back({NoiseReason::BadBand, std::nullopt});
  } else {
    a.problems.push_back({NoiseReason::NoNoise, std::nullopt});
  }
  // Spurs need no noise source, so they are computed even when the branch above found none. An
  // absent leakage adds neither spurs nor a problem, unlike a leakage of zero.
  if (in.leakage) addSpurs(*model, fr, *in.leakage, a);
  return a;
}

NoiseAnalysis analyzeNoise(const Network& n, const NoiseLoop& loop, const NoiseInputs& in) {
  return analyzeNoise(n, loop, analyzeLoop(n, loop.conditions, AnalysisSteps::none()), in);
}

}  // namespace norvek::analysis
