#include "app/report/sweep_point.h"

#include <stdexcept>

namespace norvek {
namespace {

Operation couplingOperation(Coupling coupling) {
  return coupling == Coupling::FrequencyFromRatio ? Operation::FrequencyFromRatio
                                                  : Operation::RatioFromFrequencies;
}

// Returns false, with the failure recorded, when a coupling failed.
bool type(const PointSetup& setup, std::span<const double> values, SweepPoint& point) {
  LoopParameters& p = point.calculation.parameters;
  for (std::size_t a = 0; a < values.size(); ++a) {
    const Input& in = input(setup.inputs[a]);
    const InputText text{in.id, shortestText(values[a])};
    const EntryResult r = readInputText(text);
    if (r.outcome != EntryOutcome::Accepted)
      throw std::logic_error("the entry refused a value inside an axis it accepts the ends of");
    storeValue(p, in.variable, r.value);
    try {
      couple(p, in.coupling);
    } catch (const RuntimeError& error) {
      point.classic.failure = CalculationFailure{error, couplingOperation(in.coupling)};
      point.calculation.failure = point.classic.failure;
      return false;
    }
  }
  return true;
}

}  // namespace

SweepPoint evaluatePoint(const PointSetup& setup, std::span<const double> values) {
  SweepPoint point;
  point.calculation.parameters = setup.base;
  if (!type(setup, values, point)) return point;
  point.classic = evaluateClassic(point.calculation.parameters);
  Calculation& c = point.calculation;
  c.design = point.classic.design;
  c.guardPassed = point.classic.guardPassed;
  c.failure = point.classic.failure;
  // A failed calculation has no classic network, and its inputs may be the
  // very cause: nothing is analysed, as in analyze.
  if (setup.networks && !c.failure) point.report = reportNetworks(*setup.networks, c);
  return point;
}

const NetworkReport* findNetwork(const LoopReport& report, std::string_view name) {
  for (const NetworkReport& n : report.networks)
    if (n.name == name) return &n;
  return nullptr;
}

}  // namespace norvek
