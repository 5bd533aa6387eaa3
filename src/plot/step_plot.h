// The step response of a loop after a frequency hop: |frequency error| on a
// log axis over a linear time axis, with the allowed error as a band and the
// lock time and the settling estimate marked. On a linear axis an error of
// 1 kHz after a 25 MHz hop could not be seen at all.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plot/plot_model.h"

namespace norvek {

struct StepPlotData {
  std::string title;
  std::vector<double> time;                // s, increasing
  std::vector<double> frequencyError;      // Hz; its magnitude is drawn
  double allowedError = 0;                 // fe, Hz; no band when ≤ 0
  std::optional<double> lockTime;          // s
  std::optional<double> settlingEstimate;  // the calculator's Ts, s
};

Plot makeStepPlot(const StepPlotData& data);

}  // namespace norvek
