/*
 * Three derivative-free searches that improve a ranked point by calling the caller's evaluation
 * and comparing results. The simplex and lattice searches compare whole ranks, while the boundary
 * walk tests feasibility and the objective separately. Each works in search coordinates and
 * converts to inputs just before evaluating, which is where values are clamped to their ranges. A
 * point is replaced only by one that compares strictly better, apart from steps inside a simplex
 * or a bisection, so a search does not return a worse point than it was given.
 */
#include "analysis/explore/local_search.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace norvek::analysis {
namespace {

// Bounds the simplex and lattice loops. Reaching it is no error: the best point so far is
// returned.
constexpr int kMaxIterations = 4000;
constexpr int kRestarts = 4;
constexpr int kMaxWalkRounds = 60;

// Strict, so equal ranks, two infinite ones included, count as no improvement.
bool before(const RankedPoint& a, const RankedPoint& b) {
  return a.rank < b.rank;
}

// Nelder–Mead with the usual coefficients. It only compares ranks, so a
// ranking that puts every feasible point first keeps the simplex on the
// feasible side once it gets there, and moves it towards it until then.
RankedPoint nelderMead(const RankedEvaluation& evaluate, const SearchSpace& space,
                       RankedPoint start, const std::vector<double>& step, double tolerance) {
  const std::size_t d = start.inputs.size();
  struct Vertex {
    std::vector<double> v;
    RankedPoint p;
  };
  // The vertex keeps the unclamped coordinates while its point is evaluated at clamped inputs, so
  // a simplex may reach past a range's end and different vertices may share the same inputs.
  auto at = [&](std::vector<double> v) {
    RankedPoint p = evaluate(space.inputs(v));
    return Vertex{std::move(v), std::move(p)};
  };
  const std::vector<double> v0 = space.coordinates(start.inputs);
  std::vector<Vertex> simplex;
  // The start is not evaluated again, so its rank must already come from the same ranking as
  // `evaluate` uses.
  simplex.push_back({v0, std::move(start)});
  for (std::size_t a = 0; a < d; ++a) {
    std::vector<double> v = v0;
    // Step inwards where a step outwards would leave the range.
    const double up = v[a] + step[a];
    v[a] = up <= space.coordinate(a, space.ranges[a].to) ? up : v[a] - step[a];
    simplex.push_back(at(std::move(v)));
  }
  auto byRank = [](const Vertex& a, const Vertex& b) { return before(a.p, b.p); };
  // The point a fraction t of the way from c to w: -1 mirrors w through c, -2 goes twice as far
  // beyond, 0.5 stops halfway.
  auto combine = [&](const std::vector<double>& c, const std::vector<double>& w, double t) {
    std::vector<double> r(d);
    for (std::size_t a = 0; a < d; ++a) r[a] = c[a] + t * (w[a] - c[a]);
    return r;
  };
  for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
    // From here index 0 is the best vertex, d the worst and d - 1 the next worst; the choices
    // below depend on this order.
    std::stable_sort(simplex.begin(), simplex.end(), byRank);
    bool settled = true;
    for (std::size_t a = 0; a < d && settled; ++a)
      for (std::size_t k = 1; k <= d && settled; ++k)
        settled = std::abs(simplex[k].v[a] - simplex[0].v[a]) <=
                  space.tolerance(a, simplex[0].v[a], tolerance);
    if (settled) break;
    // The worst vertex is left out, since it is the one to be moved through this centre.
    std::vector<double> centroid(d, 0.0);
    for (std::size_t k = 0; k < d; ++k)
      for (std::size_t a = 0; a < d; ++a) centroid[a] += simplex[k].v[a] / static_cast<double>(d);
    Vertex& worst = simplex[d];
    Vertex reflected = at(combine(centroid, worst.v, -1.0));
    if (before(reflected.p, simplex[0].p)) {
      Vertex expanded = at(combine(centroid, worst.v, -2.0));
      worst = before(expanded.p, reflected.p) ? std::move(expanded) : std::move(reflected);
    } else if (before(reflected.p, simplex[d - 1].p)) {
      worst = std::move(reflected);
    } else {
      const bool outside = before(reflected.p, worst.p);
      Vertex contracted = at(combine(centroid, outside ? reflected.v : worst.v, 0.5));
      if (before(contracted.p, outside ? reflected.p : worst.p)) {
        worst = std::move(contracted);
      } else {
        // Vertex 0 stays where it is, so shrinking cannot lose the best point.
        for (std::size_t k = 1; k <= d; ++k)
          simplex[k] = at(combine(simplex[0].v, simplex[k].v, 0.5));
      }
    }
  }
  // The iteration limit can end the loop just after a vertex was replaced, with the order stale.
  std::stable_sort(simplex.begin(), simplex.end(), byRank);
  return std::move(simplex[0].p);
}

}  // namespace

double SearchSpace::coordinate(std::size_t a, double x) const {
  return logarithmic(ranges[a]) ? std::log(x) : x;
}

double SearchSpace::input(std::size_t a, double v) const {
  const OptimizerRange& r = ranges[a];
  const double x = logarithmic(r) ? std::exp(v) : v;
  return std::clamp(x, r.from, r.to);
}

std::vector<double> SearchSpace::coordinates(const std::vector<double>& x) const {
  std::vector<double> v(x.size());
  for (std::size_t a = 0; a < x.size(); ++a) v[a] = coordinate(a, x[a]);
  return v;
}

std::vector<double> SearchSpace::inputs(const std::vector<double>& v) const {
  std::vector<double> x(v.size());
  for (std::size_t a = 0; a < v.size(); ++a) x[a] = input(a, v[a]);
  return x;
}

double SearchSpace::tolerance(std::size_t a, double v, double relative) const {
  // A difference in ln x is already relative. Otherwise it scales with |v|, and the floor keeps it
  // above zero at v = 0.
  return logarithmic(ranges[a]) ? relative : relative * std::max(std::abs(v), 1e-300);
}

RankedPoint nelderMeadWithRestarts(const RankedEvaluation& evaluate, const SearchSpace& space,
                                   RankedPoint start, std::vector<double> step, double tolerance) {
  RankedPoint found = std::move(start);
  for (int r = 0; r <= kRestarts; ++r) {
    RankedPoint next = nelderMead(evaluate, space, found, step, tolerance);
    const bool improved = before(next, found);
    if (improved || r == 0) found = std::move(next);
    if (!improved && r > 0) break;
    // Five runs at most, the last with 1/256 of the first step.
    for (double& x : step) x /= 4;
  }
  return found;
}

RankedPoint latticeSearch(const RankedEvaluation& evaluate, const SearchSpace& space,
                          RankedPoint start, std::vector<double> step, double tolerance) {
  const std::size_t d = start.inputs.size();
  std::size_t neighbours = 1;
  for (std::size_t a = 0; a < d; ++a) neighbours *= 3;
  RankedPoint at = std::move(start);
  for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
    const std::vector<double> v = space.coordinates(at.inputs);
    bool fine = true;
    for (std::size_t a = 0; a < d; ++a)
      fine = fine && step[a] <= space.tolerance(a, v[a], tolerance);
    if (fine) break;
    std::optional<RankedPoint> best;
    for (std::size_t n = 0; n < neighbours; ++n) {
      std::vector<double> w = v;
      // The base-3 digits of n give each coordinate's move, less one. With d = 2, n = 5 has digits
      // 2 and 1: one step up in coordinate 0, none in coordinate 1.
      for (std::size_t a = 0, code = n; a < d; ++a, code /= 3)
        w[a] += (static_cast<double>(code % 3) - 1) * step[a];
      const std::vector<double> x = space.inputs(w);
      if (x == at.inputs) continue;
      RankedPoint p = evaluate(x);
      // `at` stays fixed until all neighbours are seen, so the move goes to the best of them, not
      // the first better one.
      if (before(p, best ? *best : at)) best = std::move(p);
    }
    if (best) {
      at = std::move(*best);
    } else {
      for (double& s : step) s /= 2;
    }
  }
  return at;
}

RankedPoint walkToBoundary(const RankedEvaluation& evaluate, const SearchSpace& space,
                           const Feasibility& feasible, const ObjectiveOf& objective,
                           RankedPoint optimum, double step, double tolerance) {
  // The feasible end of a bisection of [inside, outside] in coordinate a.
  auto bisect = [&](std::size_t a, RankedPoint inside, double outside) {
    // Only coordinate a changes. `inside` must be feasible and stays so, because a midpoint
    // replaces it only after passing that test.
    std::vector<double> v = space.coordinates(inside.inputs);
    double in = v[a];
    while (std::abs(outside - in) > space.tolerance(a, in, tolerance)) {
      v[a] = (in + outside) / 2;
      RankedPoint mid = evaluate(space.inputs(v));
      if (!feasible(mid)) {
        outside = v[a];
      } else if (objective(mid) <= objective(inside)) {
        in = v[a];
        inside = std::move(mid);
      } else {
        break;  // not monotonic between the two: keep what was reached
      }
    }
    return inside;
  };
  for (int round = 0; round < kMaxWalkRounds; ++round) {
    bool moved = false;
    for (std::size_t a = 0; a < optimum.inputs.size(); ++a) {
      for (const double sign : {1.0, -1.0}) {
        std::vector<double> v = space.coordinates(optimum.inputs);
        const double from = v[a];
        // On a logarithmic range a step of 0.001 adds 0.001 to ln x, multiplying x by about 1.001.
        v[a] += sign * space.tolerance(a, from, step);
        const std::vector<double> x = space.inputs(v);
        if (x == optimum.inputs) continue;  // at the end of the range
        RankedPoint trial = evaluate(x);
        if (!(objective(trial) < objective(optimum))) continue;
        // The outer end is taken from the clamped input, so the bisection stays within the range.
        RankedPoint reached =
            feasible(trial) ? std::move(trial) : bisect(a, optimum, space.coordinate(a, x[a]));
        // A bisection that gained nothing returns the optimum itself; the strict test keeps that
        // from counting as a move and prolonging the rounds.
        if (objective(reached) < objective(optimum)) {
          optimum = std::move(reached);
          moved = true;
        }
      }
    }
    if (!moved) break;
  }
  return optimum;
}

}  // namespace norvek::analysis
