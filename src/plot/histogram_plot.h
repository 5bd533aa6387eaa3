// Histograms of a Monte Carlo run: one panel per figure, the samples
// counted in equal bins over their range, the median and the limits of the
// constraints marked. The panels are plots of their own, each with its x
// axis numbered, laid out on one sheet two abreast.
#pragma once

#include <string>
#include <vector>

#include "plot/plot_model.h"

namespace norvek {

struct HistogramLimit {
  double value = 0;   // in the figure's SI unit
  std::string label;  // "PM ≥ 40"
};

struct HistogramPanel {
  std::string title;           // "PM", "lock time"
  std::string unit;            // "°", "s"
  bool siPrefix = false;       // the axis scales its numbers by an SI prefix
  std::vector<double> values;  // the samples that have the figure
  std::vector<HistogramLimit> limits;
};

struct HistogramData {
  std::string title;
  std::vector<HistogramPanel> panels;
};

inline constexpr int kHistogramBins = 40;

// Each panel's count per bin: kHistogramBins equal bins from the smallest
// to the largest value, the last closed; all in the middle bin when the
// values are equal. Empty without values.
std::vector<std::size_t> binCounts(const std::vector<double>& values, double low, double high);

// The panel's plot: the bars as one outline, the median and the limits as
// vertical lines; the x range takes in the limits.
Plot makeHistogramPlot(const HistogramPanel& panel);

// The sheet's size and the SVG document of all panels, each panel's plot
// placed as a nested drawing.
inline constexpr double kHistogramPanelWidth = 480;
inline constexpr double kHistogramPanelHeight = 300;
inline constexpr double kHistogramTitleHeight = 36;

double histogramSheetWidth(const HistogramData& data);
double histogramSheetHeight(const HistogramData& data);
std::string writeHistogramSvg(const HistogramData& data);

}  // namespace norvek
