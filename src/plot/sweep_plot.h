// A sweep over one input: each figure over it in a panel of its own, the
// panels sharing the x axis, a curve per network. A point without a value
// (it failed, or the figure does not exist there) is left blank, and the
// legend of the first panel says how many there are.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "plot/plot_model.h"

namespace norvek {

struct SweepCurve {
  std::string name;            // the network
  std::vector<double> values;  // one per x; NaN where there is none
};

struct SweepPanel {
  std::string title;     // "PM"
  std::string unit;      // "°", "Hz"; empty for a ratio
  bool siPrefix = true;  // numbered with the prefix that suits the values
  std::vector<SweepCurve> curves;
};

struct SweepPlotData {
  std::string title;
  std::string xTitle;  // "B"
  std::string xUnit;   // "kHz"
  bool logX = false;
  std::vector<double> x;  // in grid order
  std::vector<SweepPanel> panels;
  std::size_t failedPoints = 0;
};

Plot makeSweepPlot(const SweepPlotData& data);

}  // namespace norvek
