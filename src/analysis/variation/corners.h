// Corners: one network, its parts fixed, in the loops it meets when the
// VCO gain, the pump current, the division ratio or the reference move away
// from what the network was designed for.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/figures/figure_table.h"
#include "analysis/loop/loop_analysis.h"
#include "analysis/loop/network.h"
#include "analysis/noise/noise_analysis.h"
#include "analysis/outcome/failure.h"
#include "base/loop_parameters.h"

namespace norvek::analysis {

// The calculator inputs a corner may change: the ones that set the loop
// around the network rather than the network itself.
enum class CornerInput : std::uint8_t { Kv, Ip, N, fr };

// "Kv", "Ip", "N", "fr": the calculator's symbols.
std::string_view cornerInputName(CornerInput input);

// One input's two ends in percent of its nominal value: -30 and +20 for
// −30 % and +20 %. Each end is above -100 and the low end below the high.
struct CornerRange {
  CornerInput input = CornerInput::Kv;
  double low = 0;
  double high = 0;

  friend bool operator==(const CornerRange&, const CornerRange&) = default;
};

struct CornerSetting {
  CornerInput input = CornerInput::Kv;
  double percent = 0;

  friend bool operator==(const CornerSetting&, const CornerSetting&) = default;
};

struct Corner {
  std::vector<CornerSetting> settings;  // empty at nominal; in the ranges' order
  LoopParameters parameters;            // the calculator's inputs at the corner
  LoopConditions conditions;            // the loop they give
  // Why this corner's loop cannot be had (an N outside the 32-bit range, an
  // N that rounds to 0); its analysis then holds this warning alone.
  std::optional<Warning> problem;
};

// The 2^k + 1 loops of k ranges: nominal first, then every combination of
// the ends, counted like a binary number over the ranges in the order given,
// the last range changing fastest and each low end before its high end
// (kv=-30%:+20%,ip=-10%:+10% gives nominal, Kv−Ip−, Kv−Ip+, Kv+Ip−, Kv+Ip+).
//
// Each input is changed as typing its new value at its entry would change
// it: the value is nominal·(100 + x)/100, rounded to the input's own type
// (Kv and Ip are singles, N a whole number, half to even); a new fr keeps fv
// and takes N = fv/fr onto the grid, and a new N keeps fr and moves fv. fr
// is changed before N, so a corner of both has the corner's fr and the
// nominal N changed by its own percentage, whatever the ranges' order.
std::vector<Corner> cornerLoops(const LoopParameters& nominal, std::span<const CornerRange> ranges);

// "nominal", or the settings: "Kv −30 %, Ip +10 %".
std::string cornerLabel(const Corner& corner);

// The network in the corner's loop; a corner with a problem gives an
// analysis with that warning and no figure.
LoopAnalysis analyzeCorner(const Network& n, const Corner& corner);

// The noise at the corner: the same inputs, the corner's loop, whose
// analysis `loop` (analyzeCorner's) it starts from.
NoiseAnalysis analyzeCornerNoise(const Network& n, const Corner& corner, const LoopAnalysis& loop,
                                 const NoiseInputs& in);

// The worst case over the corners, figure by figure.
enum class Worst : std::uint8_t { Lowest, Highest };

struct WorstCaseRow {
  std::string_view title;  // "worst PM", for the views
  const Figure* figure;
  Worst worst;
};

inline constexpr std::array kWorstCaseRows{
    WorstCaseRow{"worst PM", &figureNamed("PM"), Worst::Lowest},
    WorstCaseRow{"lowest fc", &figureNamed("fc"), Worst::Lowest},
    WorstCaseRow{"highest fc", &figureNamed("fc"), Worst::Highest},
    WorstCaseRow{"worst lock time", &figureNamed("lock"), Worst::Highest},
    WorstCaseRow{"worst GM", &figureNamed("GM"), Worst::Lowest},
    // Only where the noise was analysed.
    WorstCaseRow{"worst jitter", &figureNamed("jitter"), Worst::Highest},
    WorstCaseRow{"worst spur", &figureNamed("spur"), Worst::Highest},
};

struct CornerExtreme {
  // The extreme over the corners that have the figure, and the first
  // corner that gives it (an index into the corners); nothing when no corner
  // has it.
  std::optional<double> value;
  std::size_t corner = 0;
  // The corners where the figure does not exist. They are not ranked: a
  // missing gain margin may mean an infinite one, a missing lock time a loop
  // that never settles; the views say which from the corner's warnings.
  std::vector<std::size_t> missing;
};

// One extreme per row of kWorstCaseRows, in its order; `analyses` holds one
// analysis per corner of the network `n`, in the corners' order, and
// `noise` the noise at each, or nothing when the noise was not analysed
// (the noise rows then have no value and no missing corner).
std::array<CornerExtreme, kWorstCaseRows.size()> worstCase(const Network& n,
                                                           std::span<const LoopAnalysis> analyses,
                                                           std::span<const NoiseAnalysis> noise);

}  // namespace norvek::analysis
