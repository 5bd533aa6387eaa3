// The Bode plot of a loop: |G| and |T| in dB over the upper panel, the phase
// of G under it, over a log frequency axis, with the loop's figures marked.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plot/plot_model.h"

namespace norvek {

// Sampled curves plus the figures to mark; a figure that does not exist is
// left empty and not drawn. The curves are drawn over their common length.
struct BodePlotData {
  std::string title;
  std::vector<double> frequency;            // Hz, increasing
  std::vector<double> openLoopDb;           // |G| in dB
  std::vector<double> openLoopPhase;        // phase of G in degrees, continuous (−180° at DC)
  std::vector<double> closedLoopDb;         // |T| in dB; empty: not drawn
  std::optional<double> crossover;          // fc, Hz
  std::optional<double> phaseMargin;        // at fc, degrees
  std::optional<double> phaseCrossover;     // where the phase is −180°, Hz
  std::optional<double> gainMargin;         // dB, at phaseCrossover
  std::optional<double> reference;          // fr, Hz
  std::optional<DataPoint> closedLoopPeak;  // (Hz, dB) of the peak of |T|
  std::optional<double> closedLoop3dB;      // Hz, where |T| is −3 dB
};

Plot makeBodePlot(const BodePlotData& data);

}  // namespace norvek
