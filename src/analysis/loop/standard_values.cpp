#include "analysis/loop/standard_values.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "analysis/loop/frequency_figures.h"
#include "analysis/loop/loop_model.h"

namespace norvek::analysis {
namespace {

// IEC 60063. E24 and E96 are not rounded geometric series: E24 keeps the
// older values 2.7 … 4.7 and 8.2, and so are the tables, not a formula.
constexpr std::array<std::uint16_t, 6> kE6 = {10, 15, 22, 33, 47, 68};
constexpr std::array<std::uint16_t, 12> kE12 = {10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
constexpr std::array<std::uint16_t, 24> kE24 = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                                33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
constexpr std::array<std::uint16_t, 96> kE96 = {
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
    147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
    215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
    316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
    464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};

struct SeriesEntry {
  ESeries series;
  std::string_view name;
  std::span<const std::uint16_t> mantissas;
  int digits;  // of each mantissa
};

constexpr SeriesEntry kSeries[] = {
    {ESeries::E6, "E6", kE6, 2},
    {ESeries::E12, "E12", kE12, 2},
    {ESeries::E24, "E24", kE24, 2},
    {ESeries::E96, "E96", kE96, 3},
};

const SeriesEntry& entry(ESeries s) {
  return kSeries[static_cast<int>(s)];
}

// mantissa·10^exponent as the double nearest to it, the value its decimal
// text reads as: powers of ten up to 10²² are exact, and one multiplication
// or division of exact operands rounds once.
double scaled(double mantissa, int exponent) {
  constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (std::abs(exponent) <= 22)
    return exponent >= 0 ? mantissa * kPowers[exponent] : mantissa / kPowers[-exponent];
  return mantissa * std::pow(10.0, exponent);
}

// The standard value `index` places from the first of the decade whose
// first value is 10^decade (the index may run into the next decades).
double standardValue(const SeriesEntry& e, int decade, int index) {
  const int n = static_cast<int>(e.mantissas.size());
  const int shift = index >= 0 ? index / n : -((-index + n - 1) / n);
  return scaled(e.mantissas[index - shift * n], decade + shift - (e.digits - 1));
}

}  // namespace

std::span<const std::uint16_t> seriesMantissas(ESeries s) {
  return entry(s).mantissas;
}

std::string_view seriesName(ESeries s) {
  return entry(s).name;
}

std::optional<ESeries> parseSeries(std::string_view name) {
  for (const auto& e : kSeries)
    if (e.name == name) return e.series;
  return std::nullopt;
}

StandardPair standardNeighbours(double value, ESeries s) {
  const SeriesEntry& e = entry(s);
  const int decade = static_cast<int>(std::floor(std::log10(value)));
  // The last value of the decade at or below `value`, looking one value
  // either side in case the logarithm rounded across a decade.
  int below = -1;
  const int n = static_cast<int>(e.mantissas.size());
  for (int i = -1; i <= n; ++i)
    if (standardValue(e, decade, i) <= value * (1 + 4 * std::numeric_limits<double>::epsilon()))
      below = i;
  const double low = standardValue(e, decade, below);
  if (std::abs(low - value) <= 4 * std::numeric_limits<double>::epsilon() * value)
    return {low, low};
  return {low, standardValue(e, decade, below + 1)};
}

double nearestStandard(double value, ESeries s) {
  const auto [below, above] = standardNeighbours(value, s);
  return std::log(value / below) <= std::log(above / value) ? below : above;
}

std::string_view fitName(Fit f) {
  return f == Fit::Nearest ? "nearest" : "best";
}

std::optional<Fit> parseFit(std::string_view name) {
  if (name == "nearest") return Fit::Nearest;
  if (name == "best") return Fit::Best;
  return std::nullopt;
}

namespace {

struct Rounding {
  double Network::*part;
  bool capacitor;
};

constexpr Rounding kParts[] = {{&Network::C1, true},
                               {&Network::C2, true},
                               {&Network::R2, false},
                               {&Network::C3, true},
                               {&Network::R3, false}};

// Crossover (rad/s) and margin (degrees), or nothing without a crossover
// (or when its search did not converge: such a candidate is not chosen).
std::optional<std::pair<double, double>> crossoverAndMargin(const Network& n, double K) {
  const LoopModel m(n, K);
  Failure reason{};
  const auto wc = crossover(m, reason);
  if (!wc) return std::nullopt;
  return std::pair{*wc, m.phaseAboveMinus180(*wc)};
}

// The choices of each part: its two neighbours in its series, or itself
// when it is zero.
std::array<StandardPair, 5> neighbours(const Network& n, ESeries capacitors, ESeries resistors) {
  std::array<StandardPair, 5> choices;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    const double value = n.*kParts[i].part;
    const ESeries series = kParts[i].capacitor ? capacitors : resistors;
    choices[i] = value > 0 ? standardNeighbours(value, series) : StandardPair{value, value};
  }
  return choices;
}

Network nearestNetwork(const Network& n, ESeries capacitors, ESeries resistors) {
  Network r = n;
  for (std::size_t i = 0; i < std::size(kParts); ++i)
    if (r.*kParts[i].part > 0)
      r.*kParts[i].part =
          nearestStandard(n.*kParts[i].part, kParts[i].capacitor ? capacitors : resistors);
  return r;
}

Network bestNetwork(const Network& n, ESeries capacitors, ESeries resistors, double K,
                    const std::optional<std::pair<double, double>>& target) {
  const std::array<StandardPair, 5> choices = neighbours(n, capacitors, resistors);
  const auto combination = [&](unsigned mask) {
    Network r = n;
    for (std::size_t i = 0; i < choices.size(); ++i)
      r.*kParts[i].part = (mask >> i & 1) ? choices[i].above : choices[i].below;
    return r;
  };
  if (!target) return combination(0);
  Network best = combination(0);
  double bestCost = std::numeric_limits<double>::infinity();
  for (unsigned mask = 0; mask < 32; ++mask) {
    const Network candidate = combination(mask);
    const auto figures = crossoverAndMargin(candidate, K);
    if (!figures) continue;
    const double cost = std::pow(std::log(figures->first / target->first) / 0.01, 2) +
                        std::pow((figures->second - target->second) / 0.5, 2);
    if (cost < bestCost) {
      bestCost = cost;
      best = candidate;
    }
  }
  return best;
}

}  // namespace

Network roundNetwork(const Network& n, ESeries capacitors, ESeries resistors, Fit fit,
                     const LoopConditions& c) {
  if (fit == Fit::Nearest) return nearestNetwork(n, capacitors, resistors);
  return bestNetwork(n, capacitors, resistors, c.K, crossoverAndMargin(n, c.K));
}

Network roundNetwork(const Network& n, const LoopAnalysis& a, ESeries capacitors, ESeries resistors,
                     Fit fit, const LoopConditions& c) {
  if (fit == Fit::Nearest) return nearestNetwork(n, capacitors, resistors);
  std::optional<std::pair<double, double>> target;
  if (a.basis && a.phaseMargin) target.emplace(a.basis->wc, *a.phaseMargin);
  return bestNetwork(n, capacitors, resistors, c.K, target);
}

}  // namespace norvek::analysis
