// The best design under constraints, over continuous ranges of the varied
// inputs: a coarse sweep of the ranges (refined while it has too few
// feasible points), then Nelder–Mead from the best points of separate
// basins of the sweep, in the logarithms of the inputs (where a range is
// positive), until the inputs settle to a relative tolerance; points are
// ranked by their violation of the constraints first, so a search that
// starts outside the feasible set moves into it. When none gets there,
// each constraint no point met is searched for its own least violation
// before the problem is called infeasible. The optimum is then walked onto
// the boundaries that stop it. The objective and the constrained figures
// come from one evaluation per point, which may fail (no value at all) and
// is called from several threads.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "analysis/explore/requirement.h"

namespace norvek::analysis {

enum class Goal { Minimize, Maximize };

struct OptimizerRange {
  double from = 0;  // from < to; both > 0 for a search in the logarithm
  double to = 0;
};

// The figures of one point: nothing where the point failed or the figure
// does not exist there. Constraints in the order of the requirements.
struct PointFigures {
  std::optional<double> objective;
  std::vector<std::optional<double>> constrained;
};

using PointEvaluation = std::function<PointFigures(const std::vector<double>& inputs)>;

struct OptimizerProblem {
  std::vector<OptimizerRange> ranges;  // one per varied input, at most three
  Goal goal = Goal::Minimize;
  std::vector<Requirement> requirements;
  PointEvaluation evaluate;
  std::size_t coarseCount = 21;  // sweep values per range
  std::size_t starts = 8;        // local searches, from that many separate basins
  double tolerance = 1e-4;       // relative, in the inputs
  // The figures are constant over cells of the inputs (a rounded network's
  // are): the grid is refined further and searched on a lattice instead of
  // by Nelder–Mead, which would stall in the cell it starts in.
  bool stepped = false;
  unsigned threads = 0;  // for the sweep and the searches; 0: every core
};

struct RequirementOutcome {
  // The best value any evaluated point reached (the least for <=, the
  // greatest for >=), nothing when no point had the figure. Unmet, it is
  // the least violation the search for it found.
  std::optional<double> best;
  bool met = false;  // by that best value
};

struct OptimizerResult {
  bool feasible = false;
  std::vector<double> inputs;  // the optimum (or, infeasible, empty)
  double objective = 0;
  std::size_t evaluations = 0;
  // Requirements whose figure is at its limit at the optimum, to within
  // 10^-3 of the limit (10^-9 absolute for a limit of 0).
  std::vector<std::size_t> active;
  // One per requirement; when nothing is feasible, the unmet ones say
  // which could not be reached (all met means: not all at once).
  std::vector<RequirementOutcome> requirements;
};

OptimizerResult optimize(const OptimizerProblem& problem);

// The points no other point beats in both figures, both minimised, as
// indices in increasing order of the first figure. NaN points take no part.
std::vector<std::size_t> paretoFront(std::span<const std::pair<double, double>> points);

}  // namespace norvek::analysis
