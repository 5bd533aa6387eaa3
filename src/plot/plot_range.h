// What the loop's plots span and how densely they are sampled: one policy
// with two variants, the plots drawn as files and the narrower frames of the
// loop-analysis page. Each view keeps its own pixel layout.
#pragma once

#include <optional>
#include <vector>

namespace norvek {

struct PlotRange {
  // The Bode axis runs from this many decades below the crossover to this
  // many above the reference, and spans at least `leastSpan` times its low
  // end, so that a reference below the crossover still gets some decades.
  double decadesBelowCrossover;
  double decadesAboveReference;
  double leastSpan;
  int bodeSamples;  // log-spaced, both ends exact
  // The step axis ends `pastLatest` times the later of the lock time and
  // Ts; with neither (both zero or missing), after `crossoverPeriods`
  // periods of the crossover. On the page it is widened to a whole tick.
  double pastLatest;
  double crossoverPeriods;
  bool endOnTick;
  int stepSamples;  // evenly spaced from the hop on
};

// `analyze`'s plot files and the browser page's panel.
inline constexpr PlotRange kFilePlotRange{
    .decadesBelowCrossover = 2,
    .decadesAboveReference = 1,
    .leastSpan = 1e4,
    .bodeSamples = 400,
    .pastLatest = 1.5,
    .crossoverPeriods = 10,
    .endOnTick = false,
    .stepSamples = 1000,
};

// The loop-analysis page: about one sample per pixel column of its frames.
// It has no span of its own for a loop without lock time and Ts: a zero
// span, which the tick grid widens to its unit.
inline constexpr PlotRange kPagePlotRange{
    .decadesBelowCrossover = 2,
    .decadesAboveReference = 1,
    .leastSpan = 1e3,
    .bodeSamples = 271,
    .pastLatest = 1.25,
    .crossoverPeriods = 0,
    .endOnTick = true,
    .stepSamples = 263,
};

// The frequencies (Hz) of the Bode plot of a loop crossing over at fc with
// the reference fr.
std::vector<double> bodeFrequencies(const PlotRange& range, double fc, double fr);

// The times (s) of the step plot, from the hop at 0 to the axis's end.
std::vector<double> stepTimes(const PlotRange& range, double fc, std::optional<double> lockTime,
                              std::optional<double> settlingTime);

}  // namespace norvek
