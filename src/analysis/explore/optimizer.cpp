#include "analysis/explore/optimizer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <stdexcept>

#include "analysis/explore/local_search.h"
#include "analysis/explore/ordered_map.h"
#include "analysis/explore/sweep_grid.h"

namespace norvek::analysis {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kActiveTolerance = 1e-3;
// The optimum is walked onto its boundaries to a tenth of the tolerance
// promised, from steps of ten times it.
constexpr double kBoundaryShare = 0.1;
constexpr double kBoundaryStep = 10;
// A grid is refined, each cell halved, while it has fewer feasible points
// than local searches and the refined grid stays below this many points.
constexpr std::size_t kMostRefinedPoints = 2000;
// Figures constant over cells are refined to this many points whatever the
// number feasible: only sampling finds the best cells.
constexpr std::size_t kMostSteppedPoints = 7000;

// How far a point is from meeting the requirements and how good its
// objective is, as ranks: a search puts what it is after first.
class Ranking {
 public:
  // `focus`: the requirement whose violation comes before the others'.
  explicit Ranking(const OptimizerProblem& problem, std::optional<std::size_t> focus = {})
      : problem_(problem), focus_(focus) {}

  Rank operator()(const PointFigures& f) const {
    const double total = violation(f);
    if (!focus_) return {total, objective(f), 0};
    return {violation(f, *focus_), total, objective(f)};
  }
  bool feasible(const PointFigures& f) const {
    return violation(f) == 0 && objective(f) < kInfinity;
  }
  // The objective made a figure to minimise; infinite without one.
  double objective(const PointFigures& f) const {
    if (!f.objective || !std::isfinite(*f.objective)) return kInfinity;
    return problem_.goal == Goal::Minimize ? *f.objective : -*f.objective;
  }

 private:
  // By how much, relative to its limit, a requirement is not met: 0 when
  // it is, infinite where the figure is missing.
  double violation(const PointFigures& f, std::size_t i) const {
    const auto& value = i < f.constrained.size() ? f.constrained[i] : std::nullopt;
    if (!value || std::isnan(*value)) return kInfinity;
    const Requirement& r = problem_.requirements[i];
    const double excess = r.relation == Relation::AtMost ? *value - r.limit : r.limit - *value;
    return excess <= 0 ? 0 : excess / (r.limit == 0 ? 1 : std::abs(r.limit));
  }
  double violation(const PointFigures& f) const {
    double total = 0;
    for (std::size_t i = 0; i < problem_.requirements.size(); ++i) total += violation(f, i);
    return total;
  }

  const OptimizerProblem& problem_;
  std::optional<std::size_t> focus_;
};

// Evaluates points, counts them and keeps the best value each constrained
// figure reached; from several threads at once.
class Evaluator {
 public:
  explicit Evaluator(const OptimizerProblem& problem)
      : problem_(problem), outcomes_(problem.requirements.size()) {}

  PointFigures operator()(const std::vector<double>& inputs) {
    PointFigures f = problem_.evaluate(inputs);
    ++count_;
    record(f);
    return f;
  }

  std::size_t count() const { return count_; }
  std::vector<RequirementOutcome> outcomes() const {
    std::lock_guard lock(mutex_);
    return outcomes_;
  }

 private:
  void record(const PointFigures& f) {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < outcomes_.size() && i < f.constrained.size(); ++i) {
      const auto& value = f.constrained[i];
      if (!value || std::isnan(*value)) continue;
      const Requirement& r = problem_.requirements[i];
      RequirementOutcome& o = outcomes_[i];
      const bool better =
          !o.best || (r.relation == Relation::AtMost ? *value < *o.best : *value > *o.best);
      if (better) o.best = *value;
      o.met = r.metBy(*o.best);
    }
  }

  const OptimizerProblem& problem_;
  std::atomic<std::size_t> count_{0};
  mutable std::mutex mutex_;
  std::vector<RequirementOutcome> outcomes_;
};

struct GridPoint {
  std::vector<double> inputs;
  PointFigures figures;
};

struct Grid {
  SweepGrid grid;
  std::vector<GridPoint> points;
};

SweepGrid gridOf(const OptimizerProblem& problem, std::size_t count) {
  std::vector<GridAxis> axes;
  for (const OptimizerRange& r : problem.ranges)
    axes.push_back({r.from, r.to, count,
                    SearchSpace::logarithmic(r) ? AxisSpacing::Log : AxisSpacing::Linear});
  return SweepGrid(axes);
}

// The grid of `count` values a range; the points of `coarser`, a grid of
// half as many cells, are taken from it rather than evaluated again.
Grid sweep(Evaluator& evaluate, const OptimizerProblem& problem, std::size_t count,
           const Grid* coarser = nullptr) {
  Grid g{gridOf(problem, count), {}};
  g.points.reserve(g.grid.size());
  orderedMap(
      g.grid.size(), {problem.threads, 16, 0},
      [&](std::size_t i) {
        if (coarser) {
          GridIndices at = g.grid.indices(i);
          const bool shared =
              std::all_of(at.begin(), at.end(), [](std::size_t k) { return k % 2 == 0; });
          if (shared) {
            for (std::size_t& k : at) k /= 2;
            return coarser->points[coarser->grid.point(at)];
          }
        }
        std::vector<double> x = g.grid.values(i);
        PointFigures f = evaluate(x);
        return GridPoint{std::move(x), std::move(f)};
      },
      [&](std::size_t, GridPoint p) { g.points.push_back(std::move(p)); });
  return g;
}

std::size_t feasibleCount(const Grid& g, const Ranking& ranking) {
  return static_cast<std::size_t>(
      std::count_if(g.points.begin(), g.points.end(),
                    [&](const GridPoint& p) { return ranking.feasible(p.figures); }));
}

// The coarse grid, refined while it has too few feasible points to start
// the local searches from: a thin feasible set falls between its points.
Grid searchGrid(Evaluator& evaluate, const OptimizerProblem& problem, const Ranking& ranking) {
  std::size_t count = std::max<std::size_t>(problem.coarseCount, 2);
  Grid g = sweep(evaluate, problem, count);
  for (;;) {
    const std::size_t finer = 2 * count - 1;
    const double points =
        std::pow(static_cast<double>(finer), static_cast<double>(problem.ranges.size()));
    const bool enough = !problem.stepped && feasibleCount(g, ranking) >= problem.starts;
    if (enough || points > (problem.stepped ? kMostSteppedPoints : kMostRefinedPoints)) return g;
    g = sweep(evaluate, problem, finer, &g);
    count = finer;
  }
}

// The points next to point i, diagonals included.
std::vector<std::size_t> neighbours(const SweepGrid& grid, std::size_t i) {
  const std::size_t d = grid.axes().size();
  std::size_t offsets = 1;
  for (std::size_t a = 0; a < d; ++a) offsets *= 3;
  const GridIndices at = grid.indices(i);
  std::vector<std::size_t> near;
  for (std::size_t n = 0; n < offsets; ++n) {
    GridIndices next = at;
    bool inside = true;
    for (std::size_t a = 0, code = n; a < d; ++a, code /= 3) {
      const std::size_t offset = code % 3;  // 0, 1, 2: one back, none, one on
      inside = inside && !(offset == 0 && at[a] == 0) &&
               !(offset == 2 && at[a] + 1 == grid.axes()[a].count);
      next[a] = at[a] + offset - 1;
    }
    if (inside && next != at) near.push_back(grid.point(next));
  }
  return near;
}

// The grid points that no neighbour ranks before, ties going to the lower
// index, best first: one a basin the grid resolves, so that searches from
// them go to different optima. Points without the figures the ranking
// needs take no part.
std::vector<RankedPoint> basins(const Grid& g, const Ranking& ranking, std::size_t most) {
  std::vector<Rank> ranks;
  ranks.reserve(g.points.size());
  for (const GridPoint& p : g.points) ranks.push_back(ranking(p.figures));
  auto beats = [&](std::size_t j, std::size_t i) {
    return ranks[j] < ranks[i] || (ranks[j] == ranks[i] && j < i);
  };
  std::vector<std::size_t> minima;
  for (std::size_t i = 0; i < g.points.size(); ++i) {
    const std::vector<std::size_t> near = neighbours(g.grid, i);
    if (ranks[i][0] < kInfinity &&
        std::none_of(near.begin(), near.end(), [&](std::size_t j) { return beats(j, i); }))
      minima.push_back(i);
  }
  std::stable_sort(minima.begin(), minima.end(),
                   [&](std::size_t a, std::size_t b) { return ranks[a] < ranks[b]; });
  minima.resize(std::min(minima.size(), std::max<std::size_t>(most, 1)));
  std::vector<RankedPoint> starts;
  for (const std::size_t i : minima)
    starts.push_back({g.points[i].inputs, g.points[i].figures, ranks[i]});
  return starts;
}

class Search {
 public:
  Search(const OptimizerProblem& problem, Evaluator& evaluate, const Grid& grid)
      : problem_(problem), evaluate_(evaluate), space_{problem.ranges} {
    // One grid cell in each coordinate as the first step.
    const double cells = static_cast<double>(grid.grid.axes().front().count - 1);
    for (std::size_t a = 0; a < problem.ranges.size(); ++a)
      step_.push_back((space_.coordinate(a, problem.ranges[a].to) -
                       space_.coordinate(a, problem.ranges[a].from)) /
                      cells);
  }

  // A local search from each start, in parallel; the results in the order
  // of the starts, whatever the number of threads.
  std::vector<RankedPoint> from(std::vector<RankedPoint> starts, const Ranking& ranking) {
    std::vector<RankedPoint> found;
    const RankedEvaluation at = evaluation(ranking);
    orderedMap(
        starts.size(), {problem_.threads, 1, 0},
        [&](std::size_t s) {
          return problem_.stepped
                     ? latticeSearch(at, space_, starts[s], step_, problem_.tolerance)
                     : nelderMeadWithRestarts(at, space_, starts[s], step_, problem_.tolerance);
        },
        [&](std::size_t, RankedPoint p) { found.push_back(std::move(p)); });
    return found;
  }

  RankedPoint toBoundary(RankedPoint optimum, const Ranking& ranking) {
    return walkToBoundary(
        evaluation(ranking), space_,
        [&](const RankedPoint& p) { return ranking.feasible(p.figures); },
        [&](const RankedPoint& p) { return ranking.objective(p.figures); }, std::move(optimum),
        kBoundaryStep * problem_.tolerance, kBoundaryShare * problem_.tolerance);
  }

 private:
  RankedEvaluation evaluation(const Ranking& ranking) {
    return [this, &ranking](const std::vector<double>& x) {
      PointFigures f = evaluate_(x);
      const Rank rank = ranking(f);
      return RankedPoint{x, std::move(f), rank};
    };
  }

  const OptimizerProblem& problem_;
  Evaluator& evaluate_;
  SearchSpace space_;
  std::vector<double> step_;
};

std::vector<std::size_t> activeAt(const OptimizerProblem& problem, const PointFigures& f) {
  std::vector<std::size_t> active;
  for (std::size_t i = 0; i < problem.requirements.size() && i < f.constrained.size(); ++i) {
    // A flag is met or not: it has no limit to be at.
    if (!f.constrained[i] || problem.requirements[i].figure->kind() != FigureKind::Quantity)
      continue;
    const double limit = problem.requirements[i].limit;
    const double slack = limit == 0 ? 1e-9 : kActiveTolerance * std::abs(limit);
    if (std::abs(*f.constrained[i] - limit) <= slack) active.push_back(i);
  }
  return active;
}

}  // namespace

OptimizerResult optimize(const OptimizerProblem& problem) {
  if (problem.ranges.empty() || problem.ranges.size() > kMaxAxes)
    throw std::invalid_argument("optimize varies one to three inputs");
  for (const OptimizerRange& r : problem.ranges)
    if (!(r.from < r.to)) throw std::invalid_argument("an optimizer range needs FROM < TO");

  Evaluator evaluate(problem);
  const Ranking ranking(problem);
  const Grid grid = searchGrid(evaluate, problem, ranking);
  Search search(problem, evaluate, grid);
  std::vector<RankedPoint> found = search.from(basins(grid, ranking, problem.starts), ranking);
  auto anyFeasible = [&] {
    return std::any_of(found.begin(), found.end(),
                       [&](const RankedPoint& p) { return ranking.feasible(p.figures); });
  };
  if (!anyFeasible()) {
    // Before giving up: each requirement no point met, made as nearly met
    // as it can be, then the others with it; a point that meets them all
    // is a start for the objective.
    std::vector<RankedPoint> met;
    const std::vector<RequirementOutcome> outcomes = evaluate.outcomes();
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
      if (outcomes[i].met) continue;
      const Ranking own(problem, i);
      for (RankedPoint& p : search.from(basins(grid, own, problem.starts), own))
        if (ranking.feasible(p.figures)) met.push_back(std::move(p));
    }
    for (RankedPoint& p : met) p.rank = ranking(p.figures);
    for (RankedPoint& p : search.from(std::move(met), ranking)) found.push_back(std::move(p));
  }

  OptimizerResult result;
  if (anyFeasible()) {
    RankedPoint best = *std::min_element(
        found.begin(), found.end(),
        [](const RankedPoint& a, const RankedPoint& b) { return a.rank < b.rank; });
    best = search.toBoundary(std::move(best), ranking);
    result.feasible = true;
    result.inputs = best.inputs;
    result.objective = *best.figures.objective;
    result.active = activeAt(problem, best.figures);
  }
  result.evaluations = evaluate.count();
  result.requirements = evaluate.outcomes();
  return result;
}

std::vector<std::size_t> paretoFront(std::span<const std::pair<double, double>> points) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < points.size(); ++i)
    if (!std::isnan(points[i].first) && !std::isnan(points[i].second)) order.push_back(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return points[a] < points[b]; });
  std::vector<std::size_t> front;
  double lowest = kInfinity;
  for (std::size_t i : order) {
    if (points[i].second < lowest) {
      front.push_back(i);
      lowest = points[i].second;
    }
  }
  return front;
}

}  // namespace norvek::analysis
