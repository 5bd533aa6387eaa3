#include "app/report/sweep_point.h"

#include <array>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>

namespace norvek {
namespace {

Operation couplingOperation(Coupling coupling) {
  return coupling == Coupling::FrequencyFromRatio ? Operation::FrequencyFromRatio
                                                  : Operation::RatioFromFrequencies;
}

// The entry's value of a grid value's text. An axis's values recur on
// every pass over the axes after it, so each thread keeps what the entry
// made of every value it typed at each input: the entry's exact decimal
// conversion is then done once per value, not once per point. A search's
// values do not recur; what is kept of them is dropped now and then.
const EntryValue& typed(InputId id, double value) {
  constexpr std::size_t kMostKept = std::size_t{1} << 14;
  thread_local std::array<std::unordered_map<std::uint64_t, EntryValue>, kInputs.size()> kept;
  std::unordered_map<std::uint64_t, EntryValue>& values = kept[static_cast<std::size_t>(id)];
  // By their bits: -0 and 0 are different texts.
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  if (const auto known = values.find(bits); known != values.end()) return known->second;
  const EntryResult r = readInputText({id, shortestText(value)});
  if (r.outcome != EntryOutcome::Accepted)
    throw std::logic_error("the entry refused a value inside an axis it accepts the ends of");
  if (values.size() >= kMostKept) values.clear();
  return values.emplace(bits, r.value).first->second;
}

// Returns false, with the failure recorded, when a coupling failed.
bool type(const PointSetup& setup, std::span<const double> values, SweepPoint& point) {
  LoopParameters& p = point.calculation.parameters;
  for (std::size_t a = 0; a < values.size(); ++a) {
    const Input& in = input(setup.inputs[a]);
    storeValue(p, in.variable, typed(in.id, values[a]));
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
  if (setup.networks && !c.failure) point.report = reportNetworks(*setup.networks, c, setup.steps);
  return point;
}

analysis::AnalysisSteps stepsFor(std::span<const analysis::Figure* const> figures) {
  analysis::AnalysisSteps steps = analysis::AnalysisSteps::none();
  for (const analysis::Figure* f : figures)
    if (f->step != analysis::Step::Loop) steps.add(f->step);
  return steps;
}

const NetworkReport* findNetwork(const LoopReport& report, std::string_view name) {
  for (const NetworkReport& n : report.networks)
    if (n.name == name) return &n;
  return nullptr;
}

}  // namespace norvek
