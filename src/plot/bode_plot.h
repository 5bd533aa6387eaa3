// The Bode plot of a loop: |G| and |T| in dB over the upper panel, the phase
// of G under it, over a log frequency axis, with the loop's figures marked.
//
// Several networks can be compared on one plot: the first is drawn and
// marked as it is alone, each of the others over it in its own trace, its
// figures marked by dots where they are read on its curves (fc on 0 dB, PM
// on its phase at fc, GM on its |G| at the −180° point). The marks' labels
// are placed in that order, so the first network's take their places first
// and the others' get what room is left, or are left out.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plot/plot_model.h"

namespace norvek {

// The least and the most |G| (dB) and phase of G (degrees) at each of the
// plot's frequencies, over a range of conditions: drawn as a band under the
// network's nominal curves.
struct BodeEnvelope {
  std::vector<double> lowDb, highDb;
  std::vector<double> lowPhase, highPhase;
};

// One network's curves, sampled at the plot's frequencies, and its figures
// to mark; a figure that does not exist is left empty and not drawn. The
// curves are drawn over their common length with the frequencies.
struct BodeCurves {
  std::vector<double> openLoopDb;           // |G| in dB
  std::vector<double> openLoopPhase;        // phase of G in degrees, continuous (−180° at DC)
  std::vector<double> closedLoopDb;         // |T| in dB; empty: not drawn
  std::optional<double> crossover;          // fc, Hz
  std::optional<double> phaseMargin;        // at fc, degrees
  std::optional<double> phaseCrossover;     // where the phase is −180°, Hz
  std::optional<double> gainMargin;         // dB, at phaseCrossover
  std::optional<DataPoint> closedLoopPeak;  // (Hz, dB) of the peak of |T|
  std::optional<double> closedLoop3dB;      // Hz, where |T| is −3 dB
  std::optional<BodeEnvelope> envelope;
};

struct BodeNetwork : BodeCurves {
  std::string name;  // in the key
};

// The first network's curves, and the networks drawn over it.
struct BodePlotData : BodeCurves {
  std::string title;
  std::vector<double> frequency;    // Hz, increasing
  std::optional<double> reference;  // fr, Hz
  // With networks to compare, the first one's name and the others; the
  // key then names them all.
  std::string name;
  std::vector<BodeNetwork> overlaid;
};

Plot makeBodePlot(const BodePlotData& data);

}  // namespace norvek
