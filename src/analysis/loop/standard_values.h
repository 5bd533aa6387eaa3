// IEC 60063 preferred values and the rounding of a network to them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "analysis/loop/loop_analysis.h"
#include "analysis/loop/network.h"

namespace norvek::analysis {

enum class ESeries { E6, E12, E24, E96 };
inline constexpr std::array kAllSeries = {ESeries::E6, ESeries::E12, ESeries::E24, ESeries::E96};

// The values of one decade: E6 to E24 in tenths (10 … 91), E96 in
// hundredths (100 … 976), ascending.
std::span<const std::uint16_t> seriesMantissas(ESeries s);
std::string_view seriesName(ESeries s);
std::optional<ESeries> parseSeries(std::string_view name);  // "E6", "E12", "E24", "E96"

// The standard values next to a positive value: the largest at or below it
// and the smallest at or above it (the same when it is one). A value within
// a few units in the last place of a standard value counts as that value.
struct StandardPair {
  double below;
  double above;
};
StandardPair standardNeighbours(double value, ESeries s);

// The nearer of the two in the logarithmic sense (below on a tie).
double nearestStandard(double value, ESeries s);

enum class Fit { Nearest, Best };
inline constexpr std::array kAllFits = {Fit::Nearest, Fit::Best};
std::string_view fitName(Fit f);
std::optional<Fit> parseFit(std::string_view name);  // "nearest", "best"

// Rounds the capacitors to one series and the resistors to another. Nearest
// rounds each part on its own. Best tries the 32 combinations of each
// part's two neighbours and keeps the one whose crossover and margin are
// closest to the unrounded network's, by the cost
// (ln(fc/fc₀)/0.01)² + ((PM − PM₀)/0.5°)²; the first one on a tie. A part
// of zero stays zero.
Network roundNetwork(const Network& n, ESeries capacitors, ESeries resistors, Fit fit,
                     const LoopConditions& c);
// The same with the loop analysis `a` of `n` in `c`, whose crossover and
// margin the best fit keeps close to.
Network roundNetwork(const Network& n, const LoopAnalysis& a, ESeries capacitors, ESeries resistors,
                     Fit fit, const LoopConditions& c);

}  // namespace norvek::analysis
