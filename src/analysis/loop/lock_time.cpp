#include "analysis/loop/lock_time.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "analysis/numerics/root_finding.h"
#include "analysis/numerics/state_matrix.h"
#include "analysis/outcome/figure_text.h"

namespace norvek::analysis {
namespace {

using Complex = std::complex<double>;
using Matrix = ErrorResponse::Matrix;
using Vector = ErrorResponse::Vector;
using Row = ErrorResponse::Row;

// The trace is cut into steps no longer than an eighth of the half period of
// the fastest oscillating pole, and at least this many of them.
constexpr double kMinSteps = 64;
// Poles further apart than this make the step matrix lose the slow modes
// to the rounding of the fast ones.
constexpr double kMaxStiffness = 1e7;
// Beyond this many steps the error decays too slowly to be traced.
constexpr double kMaxSteps = 1 << 18;
// The first trace runs until the bound is this share of the band (a band
// wider than kWideBand counts as that wide): the lock time and the phase
// error lie in it, and so does the largest later lobe unless that lobe is
// smaller still; then the trace is extended until the lobe is found.
constexpr double kFirstTraceShare = 1e-2;
constexpr double kWideBand = 1e-2;
// The extensions of the trace looked through for a later lobe.
constexpr int kMaxExtensions = 12;
// An interval whose estimated peak of |e| comes within this fraction of the
// band is examined exactly.
constexpr double kEstimateMargin = 1e-2;

Complex evaluate(const std::vector<double>& c, Complex x) {
  Complex sum = 0;
  for (auto it = c.rbegin(); it != c.rend(); ++it) sum = sum * x + *it;
  return sum;
}

// The first τ >= from after which `bound` (decreasing from there on) stays at
// or below `band`: infinite when it is not found to fall that far, nothing
// when the root search did not converge.
template <typename Bound>
std::optional<double> lastTimeAbove(Bound&& bound, double band, double from, double scale) {
  const auto excess = [&](double tau) { return std::log(bound(tau) / band); };
  const double f0 = excess(from);
  if (f0 <= 0) return from;
  const double x0 = from + scale;
  const double f1 = excess(x0);
  if (f1 <= 0) return findRoot(excess, from, x0, f0, f1);
  const auto bracket = expandBracket(excess, x0, 2);
  if (!bracket) return INFINITY;
  return findRoot(excess, bracket->lo, bracket->hi, bracket->flo, bracket->fhi);
}

// The terms |rᵢ|·exp(Re λᵢ·τ) of the bound |e(τ)| <= Σ |rᵢ|·exp(Re λᵢ·τ),
// with the residues rᵢ = N(λᵢ)/D'(λᵢ). They grow without bound as two poles
// merge; then there is no such bound.
struct ResidueTerm {
  double weight;  // |residue|
  double rate;    // Re λ
  double speed;   // |λ|
};

std::optional<std::vector<ResidueTerm>> residueTerms(const ErrorResponse& r) {
  std::vector<ResidueTerm> terms;
  const auto& poles = r.scaledPoles();
  for (const Complex& pole : poles) {
    // D'(λᵢ) = Π_{j≠i}(λᵢ − λⱼ) for the monic D, without the cancellation
    // of its coefficients.
    Complex slope = 1;
    for (const Complex& other : poles)
      if (&other != &pole) slope *= pole - other;
    const Complex residue = evaluate(r.numerator(), pole) / slope;
    if (!std::isfinite(std::abs(residue))) return std::nullopt;
    terms.push_back({std::abs(residue), pole.real(), std::abs(pole)});
  }
  return terms;
}

std::optional<double> residueHorizon(const ErrorResponse& r, const std::vector<ResidueTerm>& terms,
                                     double band) {
  const auto bound = [&](double tau) {
    double sum = 0;
    for (const ResidueTerm& t : terms) sum += t.weight * std::exp(t.rate * tau);
    return sum;
  };
  return lastTimeAbove(bound, band, 0, -1 / r.scaledPoles().back().real());
}

// The same bound that holds for repeated poles: E in Newton's form
// Σ cₖ / Π_{j<=k}(s − λⱼ), whose k-th term is the divided difference of
// exp(λτ) over λ₁…λₖ, at most τ^(k−1)/(k−1)!·exp(Re λₖ·τ) in magnitude with
// the poles sorted by real part. The cₖ come from synthetic division by the
// poles, without dividing by their differences.
std::optional<double> newtonHorizon(const ErrorResponse& r, double band) {
  const auto& poles = r.scaledPoles();
  const int n = r.order();
  std::vector<Complex> q(r.numerator().begin(), r.numerator().end());
  std::vector<double> weight(n);
  for (int m = n - 1; m >= 1; --m) {
    // q = (s − λₘ)·quotient + remainder, by Horner's scheme.
    std::vector<Complex> quotient(q.size() - 1);
    Complex carry = q.back();
    for (std::size_t i = quotient.size(); i-- > 0;) {
      quotient[i] = carry;
      carry = q[i] + poles[m] * carry;
    }
    weight[m] = std::abs(carry);
    q = std::move(quotient);
  }
  weight[0] = std::abs(q[0]);
  double from = 0;
  for (int k = 0; k < n; ++k) from = std::max(from, k / -poles[k].real());
  const auto bound = [&](double tau) {
    double sum = 0, power = 1;  // τ^k / k!
    for (int k = 0; k < n; ++k) {
      sum += weight[k] * power * std::exp(poles[k].real() * tau);
      power *= tau / (k + 1);
    }
    return sum;
  };
  return lastTimeAbove(bound, band, from, -1 / poles.back().real());
}

// exp(A·h/2ʲ) for j = 0…kLevels. Every sixth level comes from Eigen's matrix
// exponential, the five coarser ones from squaring it, so that no level
// carries the rounding of more than five squarings.
struct Ladder {
  static constexpr int kLevels = 24;
  std::array<Matrix, kLevels + 1> step;

  Ladder(const Matrix& a, double h) {
    for (int anchor = kLevels; anchor > 0; anchor -= 6) {
      step[anchor] = exponential(a * std::ldexp(h, -anchor));
      for (int j = anchor - 1; j > anchor - 6; --j) step[j] = step[j + 1] * step[j + 1];
    }
    step[0] = exponential(a * h);
  }
};

// A point inside one step of the trace: its offset from the step's start
// and the state there.
struct Point {
  double delta;
  Vector x;
};

// The exact samples e, e' and ∫e of the trace, one per step, from the
// state `start` (the hop's, or where an earlier trace ended).
class Trace {
 public:
  Trace(const ErrorResponse& r, double length, std::size_t steps, const Vector& start)
      : r_(r),
        h_(length / static_cast<double>(steps)),
        ladder_(r.a(), h_),
        slopeRow_(r.ce() * r.a()) {
    x_.reserve(steps + 1);
    x_.push_back(start);
    for (std::size_t k = 0; k < steps; ++k) x_.push_back(ladder_.step[0] * x_.back());
    for (const Vector& x : x_) {
      e_.push_back(r.ce() * x);
      slope_.push_back(slopeRow_ * x);
      integral_.push_back(r.ctheta() * x);
    }
  }

  std::size_t steps() const { return x_.size() - 1; }
  double h() const { return h_; }
  double length() const { return h_ * double(steps()); }
  const Vector& last() const { return x_.back(); }
  // The steps where e' changes sign: each holds an extremum of e.
  std::size_t extrema() const {
    std::size_t count = 0;
    for (std::size_t k = 0; k < steps(); ++k) count += extremumInside(k) ? 1 : 0;
    return count;
  }
  double e(std::size_t k) const { return e_[k]; }
  double slope(std::size_t k) const { return slope_[k]; }
  double integral(std::size_t k) const { return integral_[k]; }
  double integral(const Point& p) const { return r_.ctheta() * p.x; }
  double error(const Point& p) const { return r_.ce() * p.x; }
  Point start(std::size_t k) const { return {0, x_[k]}; }
  Point end(std::size_t k) const { return {h_, x_[k + 1]}; }
  bool extremumInside(std::size_t k) const { return slope_[k] * slope_[k + 1] < 0; }

  // The root of row·x − target between `from` and offset `to` of one step,
  // where it is the only one: binary lifting with the ladder, then a Newton
  // step from the last point before the root.
  Point refine(const Row& row, double target, Point from, double to) const {
    const double f0 = row * from.x - target;
    if (f0 == 0) return from;
    for (int j = 1; j <= Ladder::kLevels; ++j) {
      const double dj = std::ldexp(h_, -j);
      if (from.delta + dj >= to) continue;
      const Vector next = ladder_.step[j] * from.x;
      const double f = row * next - target;
      if (f != 0 && (f > 0) == (f0 > 0)) from = {from.delta + dj, next};
    }
    const Vector ax = r_.a() * from.x;
    const double slope = row * ax;
    double step = slope != 0 ? -(row * from.x - target) / slope : 0;
    step = std::clamp(step, 0.0, std::min(std::ldexp(h_, -Ladder::kLevels), to - from.delta));
    // The state moves on by its own Taylor expansion over this tiny step.
    return {from.delta + step, from.x + step * ax + step * step / 2 * (r_.a() * ax)};
  }

  // The extremum of e inside step k (when e' changes sign there).
  Point extremum(std::size_t k) const { return refine(slopeRow_, 0, start(k), h_); }

  // An estimate of the largest |e| on step k from the cubic through the
  // samples and slopes at both ends; it decides which steps are examined
  // exactly.
  double estimatedPeak(std::size_t k) const {
    const double e0 = e_[k], e1 = e_[k + 1], d0 = h_ * slope_[k], d1 = h_ * slope_[k + 1];
    double best = std::max(std::abs(e0), std::abs(e1));
    if (!extremumInside(k)) return best;
    const double c = 3 * (e1 - e0) - 2 * d0 - d1, d = 2 * (e0 - e1) + d0 + d1;
    // Stationary points of e0 + d0·s + c·s² + d·s³ on (0, 1).
    const double disc = c * c - 3 * d * d0;
    if (disc < 0) return best;
    for (const double sign : {-1.0, 1.0}) {
      const double s = d != 0 ? (-c + sign * std::sqrt(disc)) / (3 * d) : -d0 / (2 * c);
      if (s > 0 && s < 1) best = std::max(best, std::abs(e0 + s * (d0 + s * (c + s * d))));
    }
    return best;
  }

 private:
  const ErrorResponse& r_;
  double h_;
  Ladder ladder_;
  Row slopeRow_;
  std::vector<Vector> x_;
  std::vector<double> e_, slope_, integral_;
};

// The points of step k where |e| may be largest: its ends and the extremum
// inside it.
std::vector<Point> landmarks(const Trace& trace, std::size_t k) {
  std::vector<Point> points{trace.start(k)};
  if (trace.extremumInside(k)) points.push_back(trace.extremum(k));
  points.push_back(trace.end(k));
  return points;
}

struct Crossing {
  double tau;        // scaled time of the last |e| = band
  std::size_t step;  // the step it lies in
};

// The last time |e| >= band: the last step whose largest |e| reaches the band,
// then the root of e = ±band after its last point at or above the band.
Crossing lastCrossing(const Trace& trace, const ErrorResponse& r, double band) {
  for (std::size_t k = trace.steps(); k-- > 0;) {
    if (trace.estimatedPeak(k) < band * (1 - kEstimateMargin)) continue;
    const auto points = landmarks(trace, k);
    std::size_t last = points.size();
    for (std::size_t i = 0; i < points.size(); ++i)
      if (std::abs(trace.error(points[i])) >= band) last = i;
    if (last == points.size()) continue;
    const double base = double(k) * trace.h();
    if (last + 1 == points.size()) return {base + trace.h(), k};
    const double target = std::copysign(band, trace.error(points[last]));
    const Point p = trace.refine(r.ce(), target, points[last], points[last + 1].delta);
    return {base + p.delta, k};
  }
  return {0, 0};
}

// The largest peak of |e| after the crossing, or nothing when |e| has no
// extremum after it within the trace.
std::optional<double> largestLaterPeak(const Trace& trace, const Crossing& lock) {
  std::vector<std::pair<double, std::size_t>> candidates;
  for (std::size_t k = lock.step; k < trace.steps(); ++k)
    if (trace.extremumInside(k)) candidates.emplace_back(trace.estimatedPeak(k), k);
  if (candidates.empty()) return std::nullopt;
  double best = 0;
  for (const auto& [estimate, k] : candidates) best = std::max(best, estimate);
  std::optional<double> peak;
  for (const auto& [estimate, k] : candidates) {
    if (estimate < best * (1 - kEstimateMargin)) continue;
    const Point p = trace.extremum(k);
    if (double(k) * trace.h() + p.delta <= lock.tau) continue;
    peak = std::max(peak.value_or(0), std::abs(trace.error(p)));
  }
  return peak;
}

// The steps of a trace of `length`: no longer than an eighth of the half
// period of the fastest oscillating pole, and at least kMinSteps of them;
// nothing when there would be too many.
std::optional<std::size_t> stepsFor(const ErrorResponse& r, double length) {
  double oscillation = 0;
  for (const Complex pole : r.scaledPoles())
    oscillation = std::max(oscillation, std::abs(pole.imag()));
  double h = length / kMinSteps;
  if (oscillation > 0) h = std::min(h, std::numbers::pi / (8 * oscillation));
  const double steps = std::ceil(length / h);
  if (!std::isfinite(steps) || steps > kMaxSteps) return std::nullopt;
  return static_cast<std::size_t>(steps);
}

// The time after which e has no extremum, from e' = Σ rᵢλᵢ·exp(λᵢτ): where
// the slowest pole is real and its term outweighs all the others together,
// it does so ever after, as they fall faster. Nothing where that cannot be
// shown.
std::optional<double> monotoneFrom(const ErrorResponse& r) {
  if (r.scaledPoles().back().imag() != 0) return std::nullopt;
  auto terms = residueTerms(r);
  if (!terms) return std::nullopt;
  const ResidueTerm slowest = terms->back();
  terms->pop_back();
  const double lead = slowest.weight * slowest.speed;
  double nearest = -INFINITY;  // the rate of the next slowest pole
  for (const ResidueTerm& t : *terms) {
    if (!(t.rate < slowest.rate)) return std::nullopt;
    nearest = std::max(nearest, t.rate);
  }
  if (!(lead > 0) || terms->empty()) return std::nullopt;
  const auto others = [&](double tau) {
    double sum = 0;
    for (const ResidueTerm& t : *terms)
      sum += t.weight * t.speed * std::exp((t.rate - slowest.rate) * tau);
    return sum;
  };
  const auto from = lastTimeAbove(others, lead, 0, 1 / (slowest.rate - nearest));
  if (!from || !std::isfinite(*from)) return std::nullopt;
  return from;
}

// What is known of the lobes of |e| after the lock time.
struct LaterLobe {
  std::optional<double> peak;  // the largest |e| at an extremum after it
  bool none = false;           // without a peak: it is shown that there is none
};

// The largest later lobe, however small: the trace is extended until the
// bound after its end is below the largest peak found, or, without a peak,
// until e is shown to have no more extrema. A sum of n exponentials with
// real exponents has at most n − 1 extrema, and monotoneFrom gives where a
// real slowest pole takes over; an oscillating slowest pair always brings
// another lobe.
LaterLobe laterLobe(const ErrorResponse& r, const Trace& first, const Crossing& lock) {
  LaterLobe lobe{largestLaterPeak(first, lock)};
  const auto& poles = r.scaledPoles();
  const bool real =
      std::all_of(poles.begin(), poles.end(), [](Complex pole) { return pole.imag() == 0; });
  const auto monotone = monotoneFrom(r);
  std::size_t extrema = first.extrema();
  double end = first.length();
  Vector state = first.last();
  for (int extension = 0; extension <= kMaxExtensions; ++extension) {
    double until = 0;
    if (lobe.peak) {
      const auto beyond = settlingHorizon(r, *lobe.peak);
      if (!beyond || !std::isfinite(*beyond)) break;
      if (*beyond <= end) return lobe;
      until = *beyond;
    } else {
      const bool noMore = real && extrema + 1 >= static_cast<std::size_t>(r.order());
      if (noMore || (monotone && *monotone <= end)) return {std::nullopt, true};
      until = monotone ? std::max(*monotone, end * 1.5) : 2 * end;
    }
    if (extension == kMaxExtensions) break;
    const auto steps = stepsFor(r, until - end);
    if (!steps) break;
    const Trace next(r, until - end, *steps, state);
    // Every extremum of the extension lies after the lock time.
    if (const auto peak = largestLaterPeak(next, {-1, 0}))
      lobe.peak = std::max(lobe.peak.value_or(0), *peak);
    extrema += next.extrema();
    end = until;
    state = next.last();
  }
  return {};
}

// The largest |∫e|: ∫e has its extrema where e changes sign.
double largestIntegral(const Trace& trace, const ErrorResponse& r) {
  double sampled = 0;
  for (std::size_t k = 0; k <= trace.steps(); ++k)
    sampled = std::max(sampled, std::abs(trace.integral(k)));
  double best = sampled;
  for (std::size_t k = 0; k < trace.steps(); ++k) {
    if (trace.e(k) * trace.e(k + 1) > 0) continue;
    const double ends = std::max(std::abs(trace.integral(k)), std::abs(trace.integral(k + 1)));
    if (ends < sampled * (1 - kEstimateMargin)) continue;
    const Point zero = trace.refine(r.ce(), 0, trace.start(k), trace.h());
    best = std::max(best, std::abs(trace.integral(zero)));
  }
  return best;
}

}  // namespace

std::optional<double> settlingHorizon(const ErrorResponse& r, double band) {
  const auto newton = newtonHorizon(r, band);
  if (!newton) return std::nullopt;
  const auto terms = residueTerms(r);
  if (!terms) return newton;
  const auto residue = residueHorizon(r, *terms, band);
  if (!residue) return std::nullopt;
  return std::min(*residue, *newton);
}

LockFigures lockFigures(const ErrorResponse& r, double band, double phaseScale,
                        Warnings& warnings) {
  LockFigures f;
  const auto& poles = r.scaledPoles();
  const auto [slowest, fastest] = std::minmax_element(
      poles.begin(), poles.end(), [](Complex x, Complex y) { return std::abs(x) < std::abs(y); });
  if (std::abs(*fastest) > kMaxStiffness * std::abs(*slowest)) {
    // The kind's own text names no figure; this one says the limit.
    warnings.push_back(
        {Failure::TooStiff, "lock time: the loop's time constants are more than 1e" +
                                std::to_string(std::lround(std::log10(kMaxStiffness))) +
                                " apart, too far to trace its error accurately"});
    return f;
  }
  const auto horizon = settlingHorizon(r, band);
  const auto traced = settlingHorizon(r, std::min(band, kWideBand) * kFirstTraceShare);
  if (!horizon || !traced) {
    warnings.push_back(warning(Failure::LockNotConverged));
    return f;
  }
  const double length = *traced;
  const auto steps = stepsFor(r, length);
  if (!steps) {
    warnings.push_back(
        {Failure::DecaysTooSlowly, std::string(message(Failure::DecaysTooSlowly)) + " (" +
                                       valueText(length / r.timeScale(), kSeconds) + ")"});
    return f;
  }
  f.horizon = *horizon / r.timeScale();
  const Trace trace(r, length, *steps, r.b());

  const Crossing lock = lastCrossing(trace, r, band);
  f.time = lock.tau / r.timeScale();
  const LaterLobe lobe = laterLobe(r, trace, lock);
  if (lobe.peak)
    f.nextLobeRatio = *lobe.peak / band;
  else
    warnings.push_back(warning(lobe.none ? Failure::NoLaterLobe : Failure::LaterLobeUnresolved));

  f.phasePeak = largestIntegral(trace, r) / r.timeScale() * phaseScale;
  f.linear = *f.phasePeak < 2 * std::numbers::pi;
  if (!*f.linear) warnings.push_back(warning(Failure::CycleSlips));
  return f;
}

}  // namespace norvek::analysis
