/*
 * Builds the loops found at the ends of the given input ranges and ranks the analysed figures over
 * them. cornerLoops makes each corner through makeCorner, which changes a copy of the nominal
 * parameters and derives the loop conditions only if that worked. A failure travels as data in the
 * corner's problem, and the analysis functions turn it into a result that carries just that
 * problem. Each corner can therefore keep its position, which is how worstCase refers to it.
 */
#include "analysis/variation/corners.h"

#include <cmath>
#include <limits>

#include "base/runtime_error.h"
#include "base/shortest_text.h"
#include "calc/division_ratio.h"

namespace norvek::analysis {
namespace {

// Indexed by the value of CornerInput, so the order must follow the enum's.
constexpr std::string_view kInputNames[] = {"Kv", "Ip", "N", "fr"};

// nominal·(100 + x)/100: multiplied first, so that round numbers stay round
// (200 kHz at -10 % is 180 kHz exactly, as typed).
double changed(double nominal, double percent) {
  return nominal * (100 + percent) / 100;
}

// The first setting for the input wins; null means that the input keeps its nominal value.
const CornerSetting* settingOf(const Corner& c, CornerInput input) {
  for (const CornerSetting& s : c.settings)
    if (s.input == input) return &s;
  return nullptr;
}

// The division ratio as the entry stores a typed whole number, or why not.
std::optional<Warning> changeRatio(LoopParameters& p, std::int32_t nominal, double percent) {
  // A nominal N of 5 at -50 % is 2.5 and becomes 2, while 1 at -50 % is 0.5, becomes 0 and is
  // refused below.
  const double n = std::nearbyint(changed(nominal, percent));  // half to even
  // Written as a negation so that NaN, which fails both comparisons, is refused too. The check has
  // to precede the cast, since converting an out-of-range double to an integer is undefined.
  if (!(n >= 1 && n <= std::numeric_limits<std::int32_t>::max()))
    return Warning{
        Failure::InvalidConditions,
        "the division ratio N is not a whole number from 1 to 2147483647 at this corner"};
  p.N = static_cast<std::int32_t>(n);
  frequencyFromRatio(p);
  return std::nullopt;
}

// The corner's inputs from the nominal ones, fr before N (see the header).
std::optional<Warning> applySettings(Corner& c, const LoopParameters& nominal) {
  LoopParameters& p = c.parameters;
  p = nominal;
  try {
    if (const CornerSetting* s = settingOf(c, CornerInput::Kv))
      p.Kv = static_cast<float>(changed(nominal.Kv, s->percent));
    if (const CornerSetting* s = settingOf(c, CornerInput::Ip))
      p.Ip = static_cast<float>(changed(nominal.Ip, s->percent));
    if (const CornerSetting* s = settingOf(c, CornerInput::fr)) {
      p.fr = changed(nominal.fr, s->percent);
      ratioFromFrequencies(p);
    }
    // Scales the nominal N, not the one just derived from fr. With a nominal N of 100, fr at +25 %
    // gives 80, but a further N setting of +10 % then gives 110 and not 88.
    if (const CornerSetting* s = settingOf(c, CornerInput::N))
      if (auto problem = changeRatio(p, nominal.N, s->percent)) return problem;
  } catch (const RuntimeError& e) {
    // Changes made before the throw stay in the parameters, so a corner with a problem may hold a
    // half-changed set.
    return Warning{Failure::InvalidConditions,
                   "N and fv cannot be had at this corner: " + std::string(e.message())};
  }
  return std::nullopt;
}

Corner makeCorner(std::vector<CornerSetting> settings, const LoopParameters& nominal) {
  Corner c;
  c.settings = std::move(settings);
  c.problem = applySettings(c, nominal);
  // With a problem the conditions keep their defaults, which is why analyzeCorner tests the
  // problem before using them.
  if (!c.problem) c.conditions = loopConditions(c.parameters);
  return c;
}

std::string percentText(double percent) {
  return (percent >= 0 ? "+" : "") + shortestText(percent) + "%";
}

}  // namespace

std::string_view cornerInputName(CornerInput input) {
  return kInputNames[static_cast<std::size_t>(input)];
}

std::vector<Corner> cornerLoops(const LoopParameters& nominal,
                                std::span<const CornerRange> ranges) {
  std::vector<Corner> corners;
  corners.push_back(makeCorner({}, nominal));
  const std::size_t k = ranges.size();
  for (std::size_t code = 0; code < (std::size_t{1} << k); ++code) {
    std::vector<CornerSetting> settings;
    for (std::size_t r = 0; r < k; ++r) {
      // With two ranges, code 1 is binary 01: the first range is shifted by 1 and reads 0, its low
      // end, and the second is shifted by 0 and reads 1, its high end.
      const bool high = (code >> (k - 1 - r)) & 1;  // the first range is the top bit
      settings.push_back({ranges[r].input, high ? ranges[r].high : ranges[r].low});
    }
    corners.push_back(makeCorner(std::move(settings), nominal));
  }
  return corners;
}

std::string cornerLabel(const Corner& corner) {
  if (corner.settings.empty()) return "nominal";
  std::string label;
  for (const CornerSetting& s : corner.settings) {
    if (!label.empty()) label += ", ";
    label += std::string(cornerInputName(s.input)) + " " + percentText(s.percent);
  }
  return label;
}

LoopAnalysis analyzeCorner(const Network& n, const Corner& corner) {
  if (corner.problem) {
    LoopAnalysis a;
    a.warnings.push_back(*corner.problem);
    return a;
  }
  return analyzeLoop(n, corner.conditions);
}

NoiseAnalysis analyzeCornerNoise(const Network& n, const Corner& corner, const LoopAnalysis& loop,
                                 const NoiseInputs& in) {
  if (corner.problem) {
    NoiseAnalysis a;
    a.problems.push_back({NoiseReason::LoopUnusable, std::nullopt});
    return a;
  }
  return analyzeNoise(n, noiseLoop(corner.parameters), loop, in);
}

std::array<CornerExtreme, kWorstCaseRows.size()> worstCase(const Network& n,
                                                           std::span<const LoopAnalysis> analyses,
                                                           std::span<const NoiseAnalysis> noise) {
  std::array<CornerExtreme, kWorstCaseRows.size()> extremes;
  for (std::size_t row = 0; row < kWorstCaseRows.size(); ++row) {
    const WorstCaseRow& worst = kWorstCaseRows[row];
    CornerExtreme& e = extremes[row];
    // Without one noise analysis per corner a noise row is skipped whole, so that its corners are
    // not listed as missing.
    if (isNoiseFigure(*worst.figure) && noise.size() != analyses.size()) continue;
    for (std::size_t i = 0; i < analyses.size(); ++i) {
      const NoiseAnalysis* atCorner = noise.empty() ? nullptr : &noise[i];
      const std::optional<double> v = worst.figure->value({&n, &analyses[i], {}, {}, atCorner});
      if (!v) {
        e.missing.push_back(i);
        continue;
      }
      // Strictly beyond: the first corner keeps a tie.
      if (!e.value || (worst.worst == Worst::Lowest ? *v < *e.value : *v > *e.value)) {
        e.value = v;
        e.corner = i;
      }
    }
  }
  return extremes;
}

}  // namespace norvek::analysis
