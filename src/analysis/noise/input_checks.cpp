/*
 * Picks out values whose size suggests a slip of sign or unit, or a phase error too large for the
 * model, and words a warning for each. One table drives it: a rule names a function that collects
 * candidates from CheckedValues, a limit and the texts of the message. doubtfulValues runs the
 * rules in table order and keeps the worst offender of each; describe finds the rule again by its
 * Doubt to build the sentence. Nothing is rejected or altered here.
 */
#include "analysis/noise/input_checks.h"

#include <algorithm>
#include <array>
#include <span>

#include "analysis/outcome/figure_text.h"

namespace norvek::analysis {
namespace {

constexpr Unit kAmperes{"A", Scaling::SiPrefix};
constexpr Unit kKelvin{"K", Scaling::Plain};
constexpr Unit kMilliamperes{"mA", Scaling::Plain};

// `what` views a string literal, so the name stays valid in a DoubtfulValue after the candidate
// list is gone.
struct Candidate {
  double value;
  std::string_view what;
};
using Candidates = std::vector<Candidate>;

Candidates fom(const CheckedValues& v) {
  if (v.noise && v.noise->fom) return {{*v.noise->fom, "the figure of merit"}};
  return {};
}

// Every point gets the same name, so the warning tells which table is in doubt but not which
// offset.
Candidates tableLevels(const std::optional<std::vector<NoisePoint>>& table, std::string_view what) {
  Candidates all;
  if (table)
    for (const NoisePoint& p : *table) all.push_back({p.level, what});
  return all;
}

Candidates vcoLevels(const CheckedValues& v) {
  return v.noise ? tableLevels(v.noise->vco, "a VCO level") : Candidates{};
}

Candidates referenceLevels(const CheckedValues& v) {
  return v.noise ? tableLevels(v.noise->reference, "a reference level") : Candidates{};
}

Candidates leakage(const CheckedValues& v) {
  if (v.noise && v.noise->leakage) return {{*v.noise->leakage, "the leakage"}};
  return {};
}

Candidates capacitors(const CheckedValues& v) {
  if (!v.given) return {};
  return {{v.given->C1, "C1"}, {v.given->C2, "C2"}, {v.given->C3, "C3"}};
}

Candidates resistors(const CheckedValues& v) {
  if (!v.given) return {};
  return {{v.given->R2, "R2"}, {v.given->R3, "R3"}};
}

Candidates temperature(const CheckedValues& v) {
  if (v.noise) return {{v.noise->temperature, "the temperature"}};
  return {};
}

Candidates pumpCurrent(const CheckedValues& v) {
  if (v.pumpCurrent) return {{*v.pumpCurrent, "Ip"}};
  return {};
}

Candidates phaseErrors(const CheckedValues& v) {
  Candidates all;
  for (const double e : v.phaseErrors) all.push_back({e, "the rms phase error"});
  return all;
}

// A value is doubtful beyond its limit, above or below; zero and negative
// values are refused or reported elsewhere and not doubted here.
struct Rule {
  Doubt doubt;
  Candidates (*candidates)(const CheckedValues&);
  // True doubts values greater than the limit, false those between zero and the limit; the limit
  // itself passes either way.
  bool above;
  // In the unit of the candidates. limitText repeats it for the message, so the two must change
  // together.
  double limit;
  std::string_view limitText;
  Unit unit;
  std::string_view hint;
};

// The row order is the order of the reported doubts, and each Doubt needs a row because ruleOf
// dereferences its search result without testing for the end.
constexpr std::array kRules = {
    Rule{Doubt::FomHigh, fom, true, -150, "-150 dBc/Hz", kDbcPerHz,
         "a figure of merit is negative, about -220; is the minus sign missing?"},
    Rule{Doubt::VcoLevelHigh, vcoLevels, true, -20, "-20 dBc/Hz", kDbcPerHz,
         "phase noise is below the carrier, a negative number of dBc/Hz"},
    Rule{Doubt::ReferenceLevelHigh, referenceLevels, true, -20, "-20 dBc/Hz", kDbcPerHz,
         "phase noise is below the carrier, a negative number of dBc/Hz"},
    Rule{Doubt::LeakageHigh, leakage, true, 1e-6, "1 µA", kAmperes, "it is in A, so 1n is 1 nA"},
    Rule{Doubt::CapacitanceHigh, capacitors, true, 1e-3, "1 mF", kFarads,
         "a capacitance is in F, so 1.8n is 1.8 nF"},
    Rule{Doubt::ResistanceLow, resistors, false, 1, "1 Ω", kOhms,
         "a resistance is in Ω, so 1.5k is 1.5 kΩ"},
    Rule{Doubt::TemperatureLow, temperature, false, 150, "150 K", kKelvin,
         "it is in kelvin, so 300 is 27 °C"},
    // Ip is a single, as the calculator keeps it: the limit is too, so that
    // 0.01 typed is not below it.
    Rule{Doubt::PumpCurrentLow, pumpCurrent, false, 0.01F, "0.01 mA", kMilliamperes,
         "it is in mA, so 5 is 5 mA"},
    Rule{Doubt::PhaseErrorHigh, phaseErrors, true, 0.5, "0.5 rad", kRadians,
         "the linear noise model no longer holds, so the noise figures are not to be trusted"},
};

const Rule& ruleOf(Doubt doubt) {
  return *std::ranges::find(kRules, doubt, &Rule::doubt);
}

}  // namespace

std::vector<DoubtfulValue> doubtfulValues(const CheckedValues& values) {
  std::vector<DoubtfulValue> doubts;
  for (const Rule& rule : kRules) {
    std::optional<Candidate> worst;
    for (const Candidate& c : rule.candidates(values)) {
      // A resistance of 0.5 Ω is beyond its limit of 1 Ω, while R3 = 0, a network without that
      // section, is not. NaN fails the comparisons and is not doubted.
      const bool beyond = rule.above ? c.value > rule.limit : c.value > 0 && c.value < rule.limit;
      // With C1 = 1.8 and C2 = 18, C2 replaces C1 and is the one reported; of equal values the
      // first stays.
      const bool worse = !worst || (rule.above ? c.value > worst->value : c.value < worst->value);
      if (beyond && worse) worst = c;
    }
    if (worst) doubts.push_back({rule.doubt, worst->value, worst->what});
  }
  return doubts;
}

std::string describe(const DoubtfulValue& d) {
  const Rule& rule = ruleOf(d.doubt);
  return std::string(d.what) + " is " + valueText(d.value, rule.unit) +
         (rule.above ? ", above " : ", below ") + std::string(rule.limitText) + ": " +
         std::string(rule.hint);
}

std::vector<std::string> describeDoubts(const CheckedValues& values) {
  std::vector<std::string> texts;
  for (const DoubtfulValue& d : doubtfulValues(values)) texts.push_back(describe(d));
  return texts;
}

}  // namespace norvek::analysis
