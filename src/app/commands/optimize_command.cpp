#include "app/commands/optimize_command.h"

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "analysis/explore/optimizer.h"
#include "analysis/explore/ordered_map.h"
#include "analysis/explore/sweep_grid.h"
#include "analysis/outcome/figure_text.h"
#include "app/commands/calc_command.h"
#include "app/commands/input_doubts.h"
#include "app/commands/output_files.h"
#include "app/options/usage_error.h"
#include "app/output/analyze_json.h"
#include "app/output/analyze_table.h"
#include "app/output/json_writer.h"
#include "app/output/sweep_plots.h"
#include "app/output/sweep_rows.h"
#include "calculation/failure_description.h"
#include "calculation/warnings.h"
#include "params/system_error_text.h"

namespace norvek {
namespace {

using analysis::Figure;

// Points per axis of the sweep the trade-off front is taken from.
constexpr std::array<std::size_t, 3> kFrontCounts = {201, 41, 15};

struct Search {
  const OptimizeRequest& request;
  PointSetup setup;
  std::string judged;  // the network's name

  std::optional<double> figure(const SweepPoint& p, const Figure& f) const {
    return pointFigure(p, judged, f);
  }
  analysis::PointFigures figures(const std::vector<double>& inputs) const {
    const SweepPoint p = evaluatePoint(setup, inputs);
    analysis::PointFigures f{figure(p, *request.objective), {}};
    for (const analysis::Requirement& c : request.constraints)
      f.constrained.push_back(figure(p, *c.figure));
    return f;
  }
};

// The values of the optimum typed at their entries after the value
// options, as analyze would be given them.
std::vector<InputValue> withOptimum(std::vector<InputValue> values, const OptimizeRequest& r,
                                    const std::vector<double>& optimum) {
  for (std::size_t a = 0; a < r.ranges.size(); ++a) {
    const InputText text{r.ranges[a].input, shortestText(optimum[a])};
    values.push_back(typedValue(text, readInputText(text).value));
  }
  return values;
}

struct FrontPoint {
  std::vector<double> inputs;
  double objective, second;
};

// The feasible points of a sweep of the ranges no other beats in both the
// objective (made least) and the second figure (least).
std::vector<FrontPoint> tradeOffFront(const Search& s, unsigned threads) {
  const OptimizeRequest& r = s.request;
  std::vector<analysis::GridAxis> axes;
  for (const VaryOption& v : r.ranges) {
    const bool log = v.axis.from > 0;
    axes.push_back({v.axis.from, v.axis.to, kFrontCounts[r.ranges.size() - 1],
                    log ? analysis::AxisSpacing::Log : analysis::AxisSpacing::Linear});
  }
  const analysis::SweepGrid grid(axes);
  std::vector<FrontPoint> feasible;
  analysis::orderedMap(
      grid.size(), {threads, 16, 0},
      [&](std::size_t i) -> std::optional<FrontPoint> {
        const std::vector<double> at = grid.values(i);
        const SweepPoint p = evaluatePoint(s.setup, at);
        const auto objective = s.figure(p, *r.objective);
        const auto second = s.figure(p, *r.pareto);
        if (!objective || !second) return std::nullopt;
        for (const analysis::Requirement& c : r.constraints)
          if (!c.metBy(s.figure(p, *c.figure))) return std::nullopt;
        return FrontPoint{at, *objective, *second};
      },
      [&](std::size_t, std::optional<FrontPoint> p) {
        if (p) feasible.push_back(std::move(*p));
      });
  std::vector<std::pair<double, double>> pairs;
  const double sign = r.goal == analysis::Goal::Minimize ? 1 : -1;
  for (const FrontPoint& p : feasible) pairs.emplace_back(sign * p.objective, p.second);
  std::vector<FrontPoint> front;
  for (const std::size_t i : analysis::paretoFront(pairs)) front.push_back(feasible[i]);
  return front;
}

std::string frontCsv(const OptimizeRequest& r, const std::vector<FrontPoint>& front) {
  std::string csv;
  for (const VaryOption& v : r.ranges) csv += std::string(input(v.input).name) + ",";
  csv += std::string(r.objective->name) + "," + std::string(r.pareto->name) + "\n";
  for (const FrontPoint& p : front) {
    for (const double x : p.inputs) csv += shortestText(x) + ",";
    csv += shortestText(p.objective) + "," + shortestText(p.second) + "\n";
  }
  return csv;
}

std::string activeList(const OptimizeRequest& r, const analysis::OptimizerResult& result) {
  std::string text;
  for (const std::size_t i : result.active)
    text += (text.empty() ? "" : ", ") + r.constraints[i].text;
  return text.empty() ? "none" : text;
}

void writeSummaryJson(JsonWriter& json, const OptimizeRequest& r,
                      const analysis::OptimizerResult& result) {
  json.key("feasible").boolean(result.feasible);
  json.key("objective").beginObject().key("figure").string(r.objective->name);
  json.key("goal").string(r.goal == analysis::Goal::Minimize ? "minimize" : "maximize");
  json.key("value");
  if (result.feasible) {
    json.real(result.objective);
  } else {
    json.null();
  }
  json.endObject();
  json.key("inputs");
  if (result.feasible) {
    json.beginObject();
    for (std::size_t a = 0; a < r.ranges.size(); ++a)
      json.key(input(r.ranges[a].input).name).real(result.inputs[a]);
    json.endObject();
  } else {
    json.null();
  }
  json.key("evaluations").number(static_cast<long long>(result.evaluations));
  json.key("active").beginArray();
  for (const std::size_t i : result.active) json.string(r.constraints[i].text);
  json.endArray();
  json.key("requirements").beginArray();
  for (std::size_t i = 0; i < r.constraints.size(); ++i) {
    const analysis::RequirementOutcome& o = result.requirements[i];
    json.beginObject().key("require").string(r.constraints[i].text).key("met").boolean(o.met);
    json.key("best");
    if (o.best && std::isfinite(*o.best)) {
      json.real(*o.best);
    } else {
      json.null();
    }
    json.endObject();
  }
  json.endArray();
}

void writeInfeasible(std::ostream& out, const OptimizeRequest& r,
                     const analysis::OptimizerResult& result) {
  out << "No point meets every constraint.\n";
  bool eachMet = true;
  for (std::size_t i = 0; i < r.constraints.size(); ++i) {
    const analysis::RequirementOutcome& o = result.requirements[i];
    const analysis::Requirement& c = r.constraints[i];
    if (o.met) continue;
    eachMet = false;
    out << c.text << " could not be met: ";
    if (o.best) {
      out << "the best reached is " << c.figure->name << " = "
          << analysis::valueText(*o.best, c.figure->unit) << '\n';
    } else {
      out << "no point has " << c.figure->name << '\n';
    }
  }
  if (eachMet)
    out << (r.constraints.empty() ? "No point has " + std::string(r.objective->name) + ".\n"
                                  : "Each constraint is met somewhere, but not all at once.\n");
  out << "Points evaluated: " << result.evaluations << '\n';
}

}  // namespace

int runOptimizeCommand(const OptimizeOptions& options, const CommandContext& context) {
  const OptimizeRequest request = readOptimizeRequest(options, &context.fileSystem);
  const std::vector<InputValue> values = readValueOptions(options.analyze.values);
  auto [csvFile, plotFile] =
      prepareCsvAndPlot(context.fileSystem, context.svgToPng != nullptr,
                        options.analyze.values.file, request.csv, request.plot);

  const std::string& path = options.analyze.values.file;
  const Calculation base = calculate(context.fileSystem, path, values);
  if (stoppedAtCoupling(base)) {
    context.err << "norvek: " << describeFailure(*base.failure, base.parameters, path) << '\n';
    return kExitRunTimeError;
  }
  // Built member by member: from one brace list GCC 12 at -O3 takes the
  // empty vector of inputs for one that may be used uninitialised.
  PointSetup setup;
  setup.base = base.parameters;
  setup.networks = &request.analyze;
  Search search{request, std::move(setup), networkNames(request.analyze).back()};
  std::vector<const Figure*> judged{request.objective};
  if (request.pareto) judged.push_back(request.pareto);
  for (const analysis::Requirement& c : request.constraints) judged.push_back(c.figure);
  search.setup.steps = stepsFor(judged);
  analysis::OptimizerProblem problem;
  for (const VaryOption& v : request.ranges) {
    search.setup.inputs.push_back(v.input);
    problem.ranges.push_back({v.axis.from, v.axis.to});
  }
  problem.goal = request.goal;
  problem.requirements = request.constraints;
  problem.evaluate = [&search](const std::vector<double>& inputs) {
    return search.figures(inputs);
  };
  problem.threads = request.threads;
  // A rounded network's parts, and so its figures, change in steps.
  problem.stepped = !request.analyze.rounding.fits.empty();
  const analysis::OptimizerResult result = analysis::optimize(problem);

  std::vector<FrontPoint> front;
  if (request.pareto) front = tradeOffFront(search, request.threads);

  JsonWriter json;
  if (request.json) {
    json.beginObject();
    writeSummaryJson(json, request, result);
  }
  if (!result.feasible) {
    for (const std::string& w :
         calculationWarnings(base, path, WarningScope::Analysis, variedInputs(request.ranges)))
      context.err << "norvek: " << w << '\n';
    for (const std::string& w : inputDoubts(request.analyze, base, nullptr, request.ranges))
      context.err << "norvek: " << w << '\n';
    if (!request.json) writeInfeasible(context.out, request, result);
    if (request.json) json.key("optimum").null();
  } else {
    const Calculation at =
        calculate(context.fileSystem, path, withOptimum(values, request, result.inputs));
    std::vector<std::string> warnings = calculationWarnings(at, path, WarningScope::Analysis);
    const LoopReport report = at.failure ? LoopReport{} : reportNetworks(request.analyze, at);
    for (std::string& w : inputDoubts(request.analyze, at, &report, request.ranges))
      warnings.push_back(std::move(w));
    for (const std::string& w : warnings) context.err << "norvek: " << w << '\n';
    if (request.json) {
      json.key("optimum");
      writeAnalyzeObject(json, at, report, warnings);
    } else {
      context.out << "Optimum ("
                  << (request.goal == analysis::Goal::Minimize ? "least " : "greatest ")
                  << request.objective->name << " of " << search.judged << "):";
      for (const VaryOption& v : request.ranges)
        context.out << "  " << inputAssignment(at.parameters, input(v.input));
      context.out << "\n\n";
      writeAnalyzeTable(context.out, report);
      context.out << "\nPoints evaluated: " << result.evaluations << '\n'
                  << "Active constraints: " << activeList(request, result) << '\n';
    }
  }
  if (request.pareto) {
    const std::string csv = frontCsv(request, front);
    if (request.json) {
      json.key("pareto").beginArray();
      for (const FrontPoint& p : front) {
        json.beginObject();
        for (std::size_t a = 0; a < request.ranges.size(); ++a)
          json.key(input(request.ranges[a].input).name).real(p.inputs[a]);
        json.key(request.objective->name).real(p.objective);
        json.key(request.pareto->name).real(p.second);
        json.endObject();
      }
      json.endArray();
    } else if (!csvFile) {
      context.out << "\nTrade-off front of " << request.objective->name << " and "
                  << request.pareto->name << ":\n"
                  << csv;
    }
    context.out.flush();  // before a file that is standard output too
    try {
      if (csvFile) csvFile->commit(csv);
      if (plotFile) {
        std::vector<std::pair<double, double>> pairs;
        for (const FrontPoint& p : front) pairs.emplace_back(p.objective, p.second);
        std::optional<std::pair<double, double>> optimum;
        if (result.feasible) {
          const SweepPoint p = evaluatePoint(search.setup, result.inputs);
          const auto second = search.figure(p, *request.pareto);
          if (second) optimum = std::pair{result.objective, *second};
        }
        plotFile->commit(paretoPlotFile(*request.objective, *request.pareto, pairs, optimum,
                                        request.plot->format, context.svgToPng));
      }
    } catch (const RuntimeError& error) {
      context.err << "norvek: " << fileErrorText(error) << " while writing the trade-off front\n";
      return kExitRunTimeError;
    } catch (const std::runtime_error& error) {
      context.err << "norvek: the plot could not be drawn: " << error.what() << '\n';
      return kExitRunTimeError;
    }
  }
  if (request.json) {
    json.endObject();
    context.out << json.text() << '\n';
  }
  return result.feasible ? kExitNormal : kExitInfeasible;
}

}  // namespace norvek
