#include "analysis/loop/frequency_figures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/numerics/root_finding.h"

namespace norvek::analysis {
namespace {

using Poly = std::vector<double>;  // lowest power first

Poly multiply(const Poly& a, const Poly& b) {
  Poly c(a.size() + b.size() - 1, 0.0);
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j) c[i + j] += a[i] * b[j];
  return c;
}

Poly add(Poly a, const Poly& b, double factor = 1) {
  if (a.size() < b.size()) a.resize(b.size(), 0.0);
  for (std::size_t i = 0; i < b.size(); ++i) a[i] += factor * b[i];
  return a;
}

Poly derivative(const Poly& a) {
  Poly d;
  for (std::size_t i = 1; i < a.size(); ++i) d.push_back(double(i) * a[i]);
  return d;
}

double evaluate(const Poly& p, double x) {
  double sum = 0;
  for (auto it = p.rbegin(); it != p.rend(); ++it) sum = sum * x + *it;
  return sum;
}

// The real roots of p in (lo, hi) where it changes sign: the roots of p'
// cut the interval into pieces on which p is monotonic, and each piece with
// a sign change holds one root. Recursion down to degree one. Nothing when
// a root search did not converge.
std::optional<std::vector<double>> signChangeRoots(Poly p, double lo, double hi) {
  while (!p.empty() && p.back() == 0) p.pop_back();
  if (p.size() < 2) return std::vector<double>{};
  const auto turns = signChangeRoots(derivative(p), lo, hi);
  if (!turns) return std::nullopt;
  std::vector<double> ends{lo};
  ends.insert(ends.end(), turns->begin(), turns->end());
  ends.push_back(hi);
  std::vector<double> roots;
  const auto f = [&](double x) { return evaluate(p, x); };
  for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
    const double fa = f(ends[i]), fb = f(ends[i + 1]);
    if ((fa > 0) == (fb > 0) || fb == 0) continue;
    const auto root = findRoot(f, ends[i], ends[i + 1], fa, fb);
    if (!root) return std::nullopt;
    roots.push_back(*root);
  }
  return roots;
}

// The positive roots of a polynomial where it changes sign, within
// Cauchy's bound on the size of its roots; starting points for refinement.
std::optional<std::vector<double>> positiveRealRoots(Poly p) {
  while (!p.empty() && p.back() == 0) p.pop_back();
  if (p.size() < 2) return std::vector<double>{};
  double bound = 0;
  for (std::size_t i = 0; i + 1 < p.size(); ++i) bound = std::max(bound, std::abs(p[i] / p.back()));
  return signChangeRoots(p, 0, 1 + bound);
}

// |T|² = N(y)/M(y) in y = (ω/wc)², with D made monic in p = s/wc:
// N = d0² + d1²·y and M = (d0 − d2·y + d4·y²)² + y·(d1 − d3·y)². The
// numerator of T is d0 + d1·p, since D's two lowest coefficients are K and
// K·T2.
struct ClosedLoopSquare {
  double d[5];

  ClosedLoopSquare(const LoopModel& m, double wc) {
    const auto c = m.characteristic();
    const int n = m.A2 > 0 ? 4 : 3;
    const double lead = c[n] * std::pow(wc, n);
    for (int k = 0; k < 5; ++k) d[k] = c[k] * std::pow(wc, k) / lead;
  }

  double real(double y) const { return d[0] - d[2] * y + d[4] * y * y; }
  double imag(double y) const { return d[1] - d[3] * y; }  // Im D(jν) / ν
  double num(double y) const { return d[0] * d[0] + d[1] * d[1] * y; }
  double den(double y) const { return real(y) * real(y) + y * imag(y) * imag(y); }
  double denSlope(double y) const {
    return 2 * real(y) * (2 * d[4] * y - d[2]) + imag(y) * imag(y) - 2 * y * d[3] * imag(y);
  }
  double square(double y) const { return num(y) / den(y); }
  // The numerator of d|T|²/dy, and |T|² − 1/2 times 2M, both factored.
  double slope(double y) const { return d[1] * d[1] * den(y) - num(y) * denSlope(y); }
  double halfPower(double y) const { return 2 * num(y) - den(y); }

  Poly denPoly() const {
    const Poly re{d[0], -d[2], d[4]}, im{d[1], -d[3]};
    Poly shifted{0.0};
    for (double x : multiply(im, im)) shifted.push_back(x);
    return add(multiply(re, re), shifted);
  }
  Poly numPoly() const { return {d[0] * d[0], d[1] * d[1]}; }
};

double dB(double ratio) {
  return 20 * std::log10(ratio);
}

}  // namespace

std::optional<double> crossover(const LoopModel& m, Failure& reason) {
  const auto excess = [&](double w) { return std::log(m.openLoopMagnitude(w)); };
  // |G| is above 1 below the crossover: start at the natural frequency of the
  // plain second-order loop and walk towards the sign change.
  const double w0 = std::sqrt(m.K / m.A0);
  const auto bracket = expandBracket(excess, w0, excess(w0) > 0 ? 2.0 : 0.5);
  if (!bracket) {
    reason = Failure::NoCrossover;
    return std::nullopt;
  }
  const auto w = findRoot(excess, bracket->lo, bracket->hi, bracket->flo, bracket->fhi);
  if (!w) reason = Failure::CrossoverNotConverged;
  return w;
}

std::optional<PhaseCrossing> phaseCrossing(const LoopModel& m, Failure& reason) {
  // The phase of G is −180° + atan(ωT2) − arg(A0 − A2ω² + jA1ω); it is −180°
  // where T2·(A0 − A2ω²) = A1.
  const double above = m.T2 * m.A0 - m.A1;
  if (above <= 0) {
    reason = Failure::PhaseAlwaysBelow180;
    return std::nullopt;
  }
  if (m.A2 == 0) {
    reason = Failure::PhaseCrossingAtInfinity;
    return std::nullopt;
  }
  const double w = std::sqrt(above / (m.T2 * m.A2));
  return PhaseCrossing{w, -dB(m.openLoopMagnitude(w))};
}

ClosedLoopPeak closedLoopPeak(const LoopModel& m, double wc, Warnings& warnings) {
  const ClosedLoopSquare t(m, wc);
  ClosedLoopPeak peak;
  const auto notConverged = [&] {
    warnings.push_back(warning(Failure::ClosedLoopNotConverged));
    return ClosedLoopPeak{};
  };

  // Stationary points of |T|²: roots of N'·M − N·M'.
  const Poly stationary = add(multiply({t.d[1] * t.d[1]}, t.denPoly()),
                              multiply(t.numPoly(), derivative(t.denPoly())), -1);
  const auto guesses = positiveRealRoots(stationary);
  if (!guesses) return notConverged();
  std::optional<double> yPeak;
  for (const double guess : *guesses) {
    const auto y = polishRoot([&](double v) { return t.slope(v); }, guess);
    if (!y) return notConverged();
    if (!yPeak || t.square(*y) > t.square(*yPeak)) yPeak = y;
  }

  // The −3 dB point is the first root of 2N − M.
  const Poly half = add(multiply({2.0}, t.numPoly()), t.denPoly(), -1);
  const auto roots = positiveRealRoots(half);
  if (!roots) return notConverged();
  std::optional<double> yHalf;
  if (!roots->empty()) {
    yHalf = polishRoot([&](double v) { return t.halfPower(v); }, roots->front());
    if (!yHalf) return notConverged();
  }

  if (yPeak && t.square(*yPeak) > 1) {
    peak.wPeak = wc * std::sqrt(*yPeak);
    peak.peaking = 10 * std::log10(t.square(*yPeak));
  } else {
    warnings.push_back(warning(Failure::NoClosedLoopPeak));
  }
  if (yHalf) {
    peak.w3dB = wc * std::sqrt(*yHalf);
  } else {
    warnings.push_back(warning(Failure::NoHalfPowerPoint));
  }
  return peak;
}

ReferenceFigures referenceFigures(const Network& n, const LoopModel& full, double fr) {
  const double w = 2 * std::numbers::pi * fr;
  ReferenceFigures f;
  f.attenuation = dB(std::abs(LoopModel::withoutR3C3(n, full.K).transimpedance(w)) /
                     std::abs(full.transimpedance(w)));
  f.nominal = 10 * std::log10(1 + std::pow(w * n.R3 * n.C3, 2));
  f.openLoop = dB(full.openLoopMagnitude(w));
  f.closedLoop = dB(std::abs(full.closedLoop(w)));
  return f;
}

}  // namespace norvek::analysis
