// A figure over two inputs as a heat map: a cell per grid point coloured
// by its value, contour lines at the colour bar's ticks (marching squares
// between the points), a colour bar, and the axes of the two inputs.
// Points without a value are left blank, and the legend says how many.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "plot/plot_model.h"

namespace norvek {

// The drawing's size.
inline constexpr double kHeatMapWidth = 820;
inline constexpr double kHeatMapHeight = 620;

struct HeatMapData {
  std::string title;
  std::string xTitle, yTitle;  // with their units
  bool logX = false, logY = false;
  std::vector<double> x;  // the outer grid axis, across
  std::vector<double> y;  // the inner one, upwards
  // values[i * y.size() + j] at (x[i], y[j]), grid order; NaN for none.
  std::vector<double> values;
  std::string valueTitle;  // "PM (°)"
  bool siPrefix = true;    // the colour bar's numbers
  std::string unit;
  // Of the blank cells, those whose point failed; the others' figure does
  // not exist there.
  std::size_t failedPoints = 0;
};

// A contour segment of the level, in grid fractions ((0, 0) at the first
// point of both axes, (1, 1) at the last).
struct ContourSegment {
  DataPoint a, b;
};

// Marching squares over the values on the grid of fractions `fx`, `fy`;
// a square with a corner without a value has no segment.
std::vector<ContourSegment> contourSegments(const std::vector<double>& fx,
                                            const std::vector<double>& fy,
                                            const std::vector<double>& values, double level);

std::string writeHeatMapSvg(const HeatMapData& data);

}  // namespace norvek
