#include "analysis/loop/exact_synthesis.h"

#include <cmath>
#include <complex>
#include <numbers>

#include "analysis/numerics/root_finding.h"

namespace norvek::analysis {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kC3OverC1 = 0.1;

// Set by any root search of the synthesis that did not converge: then its
// result is not to be trusted, and it says so instead.
struct Searches {
  bool unconverged = false;

  std::optional<double> checked(std::optional<double> root) {
    if (!root) unconverged = true;
    return root;
  }
};

// The shape of the loop for C1 = 1: C2 = r, C3 = 1/10, R2·C2 = T2 and
// R3·C3 = T3. The phase of G does not depend on C1, only on T2, r and T3.
struct Shape {
  double T3;
  double r;
  Searches& searches;

  double a0() const { return 1 + kC3OverC1 + r; }
  double a1(double T2) const { return T2 * (1 + kC3OverC1) + T3 * (1 + r); }
  double a2(double T2) const { return T2 * T3; }

  // 180° plus the phase of G, in radians.
  double margin(double w, double T2) const {
    return std::atan(w * T2) - std::atan2(w * a1(T2), a0() - a2(T2) * w * w);
  }
  // d(margin)/dω times a positive factor: zero where the phase peaks.
  double peakSlope(double w, double T2) const {
    const double b1 = a1(T2) / a0(), b2 = a2(T2) / a0(), u = 1 - b2 * w * w;
    return T2 / (1 + w * w * T2 * T2) - b1 * (1 + b2 * w * w) / (u * u + b1 * b1 * w * w);
  }

  // The T2 whose phase peak is at ω. Without the section the peak of
  // atan(ωT2) − atan(ωρT2) is at ω = 1/(T2·√ρ). With it the peak condition
  // holds twice inside (T3, 1/(ω²·T3)), the limit C2/C1 → ∞ allows; the
  // larger root is the maximum.
  std::optional<double> peakT2(double w) const {
    if (T3 == 0) return 1 / (w * std::sqrt((1 + kC3OverC1) / a0()));
    double lo = std::log(T3), hi = -std::log(w * w * T3);
    if (lo >= hi) return std::nullopt;
    const auto slope = [&](double u) { return peakSlope(w, std::exp(u)); };
    const auto inside = positiveInside(slope, lo, hi);
    if (!inside) return std::nullopt;
    const double fhi = slope(hi);
    if (fhi > 0) return std::nullopt;
    const auto u = searches.checked(findRoot(slope, *inside, hi, slope(*inside), fhi));
    if (!u) return std::nullopt;
    return std::exp(*u);
  }

  // A point where f > 0 in (lo, hi), by golden-section search for the
  // maximum of f, stopping as soon as one is found.
  template <typename F>
  static std::optional<double> positiveInside(F&& f, double lo, double hi) {
    constexpr double kRatio = 0.6180339887498949;
    double x1 = hi - kRatio * (hi - lo), x2 = lo + kRatio * (hi - lo);
    double f1 = f(x1), f2 = f(x2);
    for (int i = 0; i < 100; ++i) {
      if (f1 > 0) return x1;
      if (f2 > 0) return x2;
      if (f1 > f2) {
        hi = x2, x2 = x1, f2 = f1;
        x1 = hi - kRatio * (hi - lo), f1 = f(x1);
      } else {
        lo = x1, x1 = x2, f1 = f2;
        x2 = lo + kRatio * (hi - lo), f2 = f(x2);
      }
    }
    return std::nullopt;
  }

  // The margin at a crossover ω whose phase peak is there, in degrees.
  std::optional<double> peakMargin(double w) const {
    const auto T2 = peakT2(w);
    if (!T2) return std::nullopt;
    return margin(w, *T2) * 180 / kPi;
  }
};

// The margin at ω with the peak there, as a function of ln(C2/C1); −90° where
// the phase has no peak at ω (C2/C1 too small).
double marginExcess(double T3, double w, double logR, double target, Searches& searches) {
  return Shape{T3, std::exp(logR), searches}.peakMargin(w).value_or(-90) - target;
}

// The root of an increasing f below `top`, where f(top) >= 0: steps down in
// the logarithm until f turns negative, then refines.
template <typename F>
std::optional<double> rootBelow(F&& f, double top, double ftop, Searches& searches) {
  double lo = top, flo = ftop;
  for (int i = 0; i < 80 && flo >= 0; ++i) flo = f(lo -= std::numbers::ln2);
  if (flo >= 0) return std::nullopt;
  return searches.checked(findRoot(f, lo, top, flo, ftop));
}

ExactSynthesis failed(Failure failure) {
  ExactSynthesis s;
  s.failure = failure;
  return s;
}

}  // namespace

ExactSynthesis synthesizeExact(const LoopTargets& t, const LoopConditions& c) {
  ExactSynthesis s;
  const double T3 = std::sqrt(std::pow(10, t.attenuation / 10) - 1) / (2 * kPi * c.fr);
  const double wB = 2 * kPi * t.fc;
  if (!(std::isfinite(T3) && wB > 0 && t.phaseMargin > 0 && t.phaseMargin < 90 && c.K > 0))
    return failed(Failure::ExactTargets);
  Searches searches;
  const double logMax = std::log(kMaxC2OverC1);
  const auto excess = [&](double logR) {
    return marginExcess(T3, wB, logR, t.phaseMargin, searches);
  };
  const double fmax = excess(logMax);
  if (fmax < 0) {
    s.sectionProduct = wB * T3;
    const double supremum = 90 - 2 * std::atan(wB * T3) * 180 / kPi;
    s.failure = t.phaseMargin < supremum ? Failure::ExactRatioTooLarge : Failure::ExactUnreachable;
    if (supremum > 0) s.phaseMarginAtB = supremum;
    const Shape limit{T3, kMaxC2OverC1, searches};
    s.phaseMarginAtMaxRatio = limit.peakMargin(wB);
    if (T3 > 0) {
      // The margin at a ratio falls with fc, and its limit reaches ph at
      // this fc; below it, the margin at the largest ratio is bisected for.
      const double top = std::log(std::tan((90 - t.phaseMargin) / 2 * kPi / 180) / T3);
      s.fcAtPh = std::exp(top) / (2 * kPi);
      // Falls with fc: its negative rises.
      const auto fcShortfall = [&](double logW) {
        return t.phaseMargin - limit.peakMargin(std::exp(logW)).value_or(-90);
      };
      if (const auto logW = rootBelow(fcShortfall, top, fcShortfall(top), searches))
        s.fcAtPhAtMaxRatio = std::exp(*logW) / (2 * kPi);
    }
    return searches.unconverged ? failed(Failure::SynthesisNotConverged) : s;
  }
  // The margin grows with C2/C1.
  const auto logR = rootBelow(excess, logMax, fmax, searches);
  if (searches.unconverged) return failed(Failure::SynthesisNotConverged);
  if (!logR) return failed(Failure::ExactNoRatio);
  const Shape shape{T3, std::exp(*logR), searches};
  const auto peak = shape.peakT2(wB);
  if (!peak)
    return failed(searches.unconverged ? Failure::SynthesisNotConverged : Failure::ExactNoRatio);
  const double T2 = *peak;
  // |G(jωB)| = 1 fixes C1: Z scales as 1/C1.
  const std::complex<double> sB(0, wB);
  const std::complex<double> shapeZ =
      (1.0 + sB * T2) / (sB * ((shape.a2(T2) * sB + shape.a1(T2)) * sB + shape.a0()));
  Network n;
  n.C1 = c.K * std::abs(shapeZ) / wB;
  n.C2 = shape.r * n.C1;
  n.R2 = T2 / n.C2;
  n.C3 = kC3OverC1 * n.C1;
  n.R3 = T3 / n.C3;
  s.network = n;
  return s;
}

}  // namespace norvek::analysis
