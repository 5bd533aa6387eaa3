// The optimizer's local searches: Nelder–Mead on a ranking of points, and
// the walk of an optimum onto the boundary that stops it. The search runs
// in coordinates v: ln x on a logarithmic range (both ends > 0), x
// otherwise, so that a step is relative in x where it can be.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "analysis/explore/optimizer.h"

namespace norvek::analysis {

inline constexpr double kNoRank = std::numeric_limits<double>::infinity();

// How a point stands in one search, compared lexicographically: the less,
// the better. A search's ranking decides what comes first (the violation
// of the constraints, the objective).
using Rank = std::array<double, 3>;

struct RankedPoint {
  std::vector<double> inputs;
  PointFigures figures;
  Rank rank{kNoRank, kNoRank, kNoRank};
};

struct SearchSpace {
  std::vector<OptimizerRange> ranges;

  static bool logarithmic(const OptimizerRange& r) { return r.from > 0 && r.to > 0; }
  double coordinate(std::size_t a, double x) const;
  // The input at coordinate v, kept inside its range.
  double input(std::size_t a, double v) const;
  std::vector<double> coordinates(const std::vector<double>& x) const;
  std::vector<double> inputs(const std::vector<double>& v) const;
  // A coordinate difference that is `relative` of the input: 1e-4 of ln x
  // is 1e-4 relative in x.
  double tolerance(std::size_t a, double v, double relative) const;
};

// The point at some inputs, evaluated and ranked; called from one thread
// per search.
using RankedEvaluation = std::function<RankedPoint(const std::vector<double>& inputs)>;

// Nelder–Mead from `start`, with `step` in each coordinate as the first
// simplex, restarted with smaller steps while that improves the point (a
// simplex collapsed against a constraint gets a fresh shape), until the
// inputs settle to `tolerance` relative.
RankedPoint nelderMeadWithRestarts(const RankedEvaluation& evaluate, const SearchSpace& space,
                                   RankedPoint start, std::vector<double> step, double tolerance);

// A search for figures that are constant over cells of the inputs, as a
// rounded network's are, where a simplex would stall on the cell it starts
// in: from `start`, a step of `step` to each neighbour on the coordinates'
// lattice (diagonals included) that ranks before it, halving the step when
// none does, until the step is `tolerance` relative.
RankedPoint latticeSearch(const RankedEvaluation& evaluate, const SearchSpace& space,
                          RankedPoint start, std::vector<double> step, double tolerance);

// From a feasible optimum, a step along each coordinate in turn that
// reaches a better objective outside the feasible set is bisected down to
// `tolerance` relative, and the last feasible point of it kept, until no
// coordinate improves: the optimum comes to lie on the boundaries that stop
// it, not a simplex's size inside them.
using Feasibility = std::function<bool(const RankedPoint&)>;
using ObjectiveOf = std::function<double(const RankedPoint&)>;
RankedPoint walkToBoundary(const RankedEvaluation& evaluate, const SearchSpace& space,
                           const Feasibility& feasible, const ObjectiveOf& objective,
                           RankedPoint optimum, double step, double tolerance);

}  // namespace norvek::analysis
