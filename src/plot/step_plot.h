// The step response of a loop after a frequency hop: |frequency error| on a
// log axis over a linear time axis, with the allowed error as a band and the
// lock time and the settling estimate marked. On a linear axis an error of
// 1 kHz after a 25 MHz hop could not be seen at all.
//
// Several networks can be compared on one plot: the first is drawn and
// marked as it is alone, each of the others over it in its own trace, its
// lock time marked by a dot where its error enters the band for good. The
// first network's labels take their places first.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plot/plot_model.h"

namespace norvek {

struct StepNetwork {
  std::string name;                    // in the key
  std::vector<double> frequencyError;  // Hz at the plot's times; its magnitude is drawn
  std::optional<double> lockTime;      // s
};

struct StepPlotData {
  std::string title;
  std::vector<double> time;                // s, increasing
  std::vector<double> frequencyError;      // Hz; its magnitude is drawn
  double allowedError = 0;                 // fe, Hz; no band when ≤ 0
  std::optional<double> lockTime;          // s
  std::optional<double> settlingEstimate;  // the calculator's Ts, s
  // With networks to compare, the first one's name and the others; the
  // key then names them all.
  std::string name;
  std::vector<StepNetwork> overlaid;
};

Plot makeStepPlot(const StepPlotData& data);

}  // namespace norvek
