#include "analysis/explore/optimizer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <stdexcept>

#include "analysis/explore/ordered_map.h"
#include "analysis/explore/sweep_grid.h"

namespace norvek::analysis {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kActiveTolerance = 1e-3;
constexpr int kMaxIterations = 4000;
constexpr int kRestarts = 4;

bool logarithmic(const OptimizerRange& r) {
  return r.from > 0 && r.to > 0;
}

// The search runs in coordinates v: ln x on a logarithmic range, x otherwise.
struct Space {
  std::vector<OptimizerRange> ranges;

  double coordinate(std::size_t a, double x) const {
    return logarithmic(ranges[a]) ? std::log(x) : x;
  }
  double input(std::size_t a, double v) const {
    const OptimizerRange& r = ranges[a];
    const double x = logarithmic(r) ? std::exp(v) : v;
    return std::clamp(x, r.from, r.to);
  }
  std::vector<double> inputs(const std::vector<double>& v) const {
    std::vector<double> x(v.size());
    for (std::size_t a = 0; a < v.size(); ++a) x[a] = input(a, v[a]);
    return x;
  }
  // A settled coordinate: 1e-4 of ln x is 1e-4 relative in x.
  double tolerance(std::size_t a, double v, double relative) const {
    return logarithmic(ranges[a]) ? relative : relative * std::max(std::abs(v), 1e-300);
  }
};

struct Scored {
  std::vector<double> inputs;
  PointFigures figures;
  double score = kInfinity;  // the objective to minimise; infinite when infeasible
};

class Evaluator {
 public:
  explicit Evaluator(const OptimizerProblem& problem)
      : problem_(problem), outcomes_(problem.requirements.size()) {}

  Scored operator()(const std::vector<double>& inputs) {
    Scored s{inputs, problem_.evaluate(inputs)};
    ++count_;
    record(s);
    if (s.figures.objective && std::isfinite(*s.figures.objective) && feasible(s.figures))
      s.score = problem_.goal == Goal::Minimize ? *s.figures.objective : -*s.figures.objective;
    return s;
  }

  std::size_t count() const { return count_; }
  std::vector<RequirementOutcome> outcomes() const {
    std::lock_guard lock(mutex_);
    return outcomes_;
  }

 private:
  bool feasible(const PointFigures& f) const {
    for (std::size_t i = 0; i < problem_.requirements.size(); ++i) {
      const auto& value = i < f.constrained.size() ? f.constrained[i] : std::nullopt;
      if (!problem_.requirements[i].metBy(value)) return false;
    }
    return true;
  }

  void record(const Scored& s) {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < outcomes_.size() && i < s.figures.constrained.size(); ++i) {
      const auto& value = s.figures.constrained[i];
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

// Nelder–Mead with the usual coefficients; an infeasible vertex scores
// infinity, so the simplex stays on the feasible side.
Scored nelderMead(Evaluator& evaluate, const Space& space, Scored start,
                  const std::vector<double>& step, double tolerance) {
  const std::size_t d = start.inputs.size();
  struct Vertex {
    std::vector<double> v;
    Scored s;
  };
  auto at = [&](std::vector<double> v) {
    Scored s = evaluate(space.inputs(v));
    return Vertex{std::move(v), std::move(s)};
  };
  std::vector<double> v0(d);
  for (std::size_t a = 0; a < d; ++a) v0[a] = space.coordinate(a, start.inputs[a]);
  std::vector<Vertex> simplex;
  simplex.push_back({v0, std::move(start)});
  for (std::size_t a = 0; a < d; ++a) {
    std::vector<double> v = v0;
    // Step inwards where a step outwards would leave the range.
    const double up = v[a] + step[a];
    v[a] = up <= space.coordinate(a, space.ranges[a].to) ? up : v[a] - step[a];
    simplex.push_back(at(std::move(v)));
  }
  auto byScore = [](const Vertex& a, const Vertex& b) { return a.s.score < b.s.score; };
  auto combine = [&](const std::vector<double>& c, const std::vector<double>& w, double t) {
    std::vector<double> r(d);
    for (std::size_t a = 0; a < d; ++a) r[a] = c[a] + t * (w[a] - c[a]);
    return r;
  };
  for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
    std::sort(simplex.begin(), simplex.end(), byScore);
    bool settled = true;
    for (std::size_t a = 0; a < d && settled; ++a)
      for (std::size_t k = 1; k <= d && settled; ++k)
        settled = std::abs(simplex[k].v[a] - simplex[0].v[a]) <=
                  space.tolerance(a, simplex[0].v[a], tolerance);
    if (settled) break;
    std::vector<double> centroid(d, 0.0);
    for (std::size_t k = 0; k < d; ++k)
      for (std::size_t a = 0; a < d; ++a) centroid[a] += simplex[k].v[a] / static_cast<double>(d);
    Vertex& worst = simplex[d];
    Vertex reflected = at(combine(centroid, worst.v, -1.0));
    if (reflected.s.score < simplex[0].s.score) {
      Vertex expanded = at(combine(centroid, worst.v, -2.0));
      worst = expanded.s.score < reflected.s.score ? std::move(expanded) : std::move(reflected);
    } else if (reflected.s.score < simplex[d - 1].s.score) {
      worst = std::move(reflected);
    } else {
      const bool outside = reflected.s.score < worst.s.score;
      Vertex contracted = at(combine(centroid, outside ? reflected.v : worst.v, 0.5));
      if (contracted.s.score < std::min(worst.s.score, reflected.s.score)) {
        worst = std::move(contracted);
      } else {
        for (std::size_t k = 1; k <= d; ++k)
          simplex[k] = at(combine(simplex[0].v, simplex[k].v, 0.5));
      }
    }
  }
  std::sort(simplex.begin(), simplex.end(), byScore);
  return std::move(simplex[0].s);
}

std::vector<Scored> coarseSweep(Evaluator& evaluate, const OptimizerProblem& problem) {
  std::vector<GridAxis> axes;
  for (const OptimizerRange& r : problem.ranges)
    axes.push_back({r.from, r.to, std::max<std::size_t>(problem.coarseCount, 2),
                    logarithmic(r) ? AxisSpacing::Log : AxisSpacing::Linear});
  const SweepGrid grid(axes);
  std::vector<Scored> points;
  points.reserve(grid.size());
  orderedMap(
      grid.size(), {problem.threads, 16, 0},
      [&](std::size_t i) { return evaluate(grid.values(i)); },
      [&](std::size_t, Scored s) { points.push_back(std::move(s)); });
  return points;
}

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
  const Space space{problem.ranges};
  std::vector<Scored> coarse = coarseSweep(evaluate, problem);

  // The best feasible points of the sweep, best first.
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < coarse.size(); ++i)
    if (std::isfinite(coarse[i].score)) order.push_back(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return coarse[a].score < coarse[b].score; });

  OptimizerResult result;
  if (!order.empty()) {
    // One grid cell in each coordinate as the first step.
    std::vector<double> step(problem.ranges.size());
    const double cells = static_cast<double>(std::max<std::size_t>(problem.coarseCount, 2) - 1);
    for (std::size_t a = 0; a < step.size(); ++a)
      step[a] = (space.coordinate(a, problem.ranges[a].to) -
                 space.coordinate(a, problem.ranges[a].from)) /
                cells;
    Scored best = coarse[order.front()];
    for (std::size_t s = 0; s < std::min(problem.starts, order.size()); ++s) {
      Scored found = coarse[order[s]];
      std::vector<double> restartStep = step;
      // Restarts from the point found, with smaller steps: a simplex that
      // has collapsed against a constraint gets a fresh shape.
      for (int r = 0; r <= kRestarts; ++r) {
        Scored next = nelderMead(evaluate, space, found, restartStep, problem.tolerance);
        const bool improved = next.score < found.score;
        found = std::move(next);
        if (!improved && r > 0) break;
        for (double& x : restartStep) x /= 4;
      }
      if (found.score < best.score) best = std::move(found);
    }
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
