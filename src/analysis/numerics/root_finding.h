// One-dimensional root finding and bracketing.
//
// Written here because the analysis layer may use only Eigen and the
// standard library, and neither has a bracketed scalar root finder.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace norvek::analysis {

// Brent's method needs far fewer steps than this for a smooth function on a
// bracket of sane size; one that needs more is not to be trusted.
inline constexpr int kMaxRootIterations = 300;

// Brent's method on [a, b], where f(a) and f(b) have opposite signs (or one
// of them is zero). Iterates until the bracket is a few units in the last
// place of the root wide, so the root is found to full double precision.
// Nothing when the bracket is still wider after kMaxRootIterations steps:
// the last estimate is no root, and each caller says so.
template <typename F>
std::optional<double> findRoot(F&& f, double a, double b, double fa, double fb) {
  if (fa == 0) return a;
  if (fb == 0) return b;
  constexpr double kEps = std::numeric_limits<double>::epsilon();
  double c = a, fc = fa, d = b - a, e = d;
  for (int i = 0; i < kMaxRootIterations; ++i) {
    if ((fb > 0) == (fc > 0)) {
      c = a;
      fc = fa;
      d = e = b - a;
    }
    if (std::abs(fc) < std::abs(fb)) {
      a = b, b = c, c = a;
      fa = fb, fb = fc, fc = fa;
    }
    const double tol = 2 * kEps * std::abs(b) + std::numeric_limits<double>::denorm_min();
    const double m = (c - b) / 2;
    if (std::abs(m) <= tol || fb == 0) return b;
    if (std::abs(e) >= tol && std::abs(fa) > std::abs(fb)) {
      // Inverse quadratic interpolation, or the secant when only two points
      // are distinct.
      const double s = fb / fa;
      double p, q;
      if (a == c) {
        p = 2 * m * s;
        q = 1 - s;
      } else {
        const double qa = fa / fc, r = fb / fc;
        p = s * (2 * m * qa * (qa - r) - (b - a) * (r - 1));
        q = (qa - 1) * (r - 1) * (s - 1);
      }
      if (p > 0) q = -q;
      p = std::abs(p);
      if (2 * p < std::min(3 * m * q - std::abs(tol * q), std::abs(e * q))) {
        e = d;
        d = p / q;
      } else {
        d = e = m;
      }
    } else {
      d = e = m;
    }
    a = b;
    fa = fb;
    b += std::abs(d) > tol ? d : (m > 0 ? tol : -tol);
    fb = f(b);
  }
  return std::nullopt;
}

template <typename F>
std::optional<double> findRoot(F&& f, double a, double b) {
  return findRoot(f, a, b, f(a), f(b));
}

// A bracket of a sign change of f: x0 is multiplied by `factor` (upwards
// when factor > 1, downwards when it is below 1) until f changes sign.
// Positive arguments only; nothing when no sign change turns up within
// `steps` multiplications.
struct Bracket {
  double lo, hi, flo, fhi;
};

template <typename F>
std::optional<Bracket> expandBracket(F&& f, double x0, double factor, int steps = 400) {
  double x = x0, fx = f(x);
  for (int i = 0; i < steps; ++i) {
    const double next = x * factor;
    const double fnext = f(next);
    if (std::isnan(fnext)) return std::nullopt;
    if ((fnext > 0) != (fx > 0) || fnext == 0 || fx == 0) {
      if (next > x) return Bracket{x, next, fx, fnext};
      return Bracket{next, x, fnext, fx};
    }
    x = next;
    fx = fnext;
  }
  return std::nullopt;
}

// A root of f near `guess` (a positive number, itself a root of a close
// approximation of f): brackets it by widening around the guess, then
// refines with findRoot. The guess stands when no sign change is found
// within a factor of ten of it; nothing when the refinement did not
// converge.
template <typename F>
std::optional<double> polishRoot(F&& f, double guess) {
  for (double width = 1e-9; width <= 10; width *= 16) {
    const double lo = guess / (1 + width), hi = guess * (1 + width);
    const double flo = f(lo), fhi = f(hi);
    if ((flo > 0) != (fhi > 0) || flo == 0 || fhi == 0) return findRoot(f, lo, hi, flo, fhi);
  }
  return guess;
}

}  // namespace norvek::analysis
