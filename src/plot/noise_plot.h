// The phase noise of a loop: each source and their total in dBc/Hz over a
// log offset axis, the integration band shaded, the crossover and the
// reference marked. Seven curves would bury a legend inside the frame, so it
// stands right of it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plot/plot_model.h"

namespace norvek {

struct NoiseCurve {
  std::string name;            // in the legend
  std::vector<double> levels;  // dBc/Hz at each offset
};

struct NoisePlotData {
  std::string title;
  std::vector<double> offset;              // Hz, increasing
  std::vector<double> total;               // dBc/Hz
  std::vector<NoiseCurve> sources;         // at most five get an ink of their own
  std::optional<double> bandFrom, bandTo;  // Hz, shaded when both are given
  std::optional<double> crossover;         // fc, Hz
  std::optional<double> reference;         // fr, Hz
};

Plot makeNoisePlot(const NoisePlotData& data);

}  // namespace norvek
