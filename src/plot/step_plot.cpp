#include "plot/step_plot.h"

#include <cmath>

#include "plot/number_format.h"
#include "plot/sample_data.h"

namespace norvek {
namespace {

// The error axis reaches this far below fe, so the band and the ringing
// inside it can be seen.
constexpr double kDecadesBelowBand = 2;

double decadeBelow(double v) {
  return std::pow(10.0, std::floor(std::log10(v)));
}
double decadeAbove(double v) {
  return std::pow(10.0, std::ceil(std::log10(v)));
}

std::vector<double> magnitudes(const std::vector<double>& values) {
  std::vector<double> out(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) out[i] = std::abs(values[i]);
  return out;
}

// Whole decades from below fe (or, without a band, six decades below the
// largest error) up to the largest error.
Axis errorAxis(const StepPlotData& d, const std::vector<double>& error) {
  Extent e;
  e.add(error);
  if (d.allowedError > 0) e.add(d.allowedError);
  const double top = e.range() && e.range()->max > 0 ? decadeAbove(e.range()->max) : 1;
  const double bottom = d.allowedError > 0
                            ? decadeBelow(d.allowedError) / std::pow(10.0, kDecadesBelowBand)
                            : top / 1e6;
  return makeLogAxis(bottom, top, "|Frequency error| (Hz)");
}

Axis timeAxis(const StepPlotData& d) {
  Extent e;
  e.add(d.time);
  e.add(d.lockTime);
  e.add(d.settlingEstimate);
  const Range r = e.range().value_or(Range{0, 1});
  return makeLinearAxis(r.min, r.max, "Time", "s", TickNumbers::siPrefix);
}

}  // namespace

Plot makeStepPlot(const StepPlotData& data) {
  const std::vector<double> error = magnitudes(data.frequencyError);
  Panel p{timeAxis(data), errorAxis(data, error), {}, {}};
  // Unnamed: the axis title says what the one curve is.
  p.series.push_back({"", Ink::primary, zipSamples(data.time, error)});
  if (data.allowedError > 0) {
    p.markers.push_back(bandMarker(0, data.allowedError, Ink::band,
                                   "|error| ≤ fe = " + formatSi(data.allowedError, "Hz")));
  }
  if (data.lockTime) {
    p.markers.push_back(
        verticalLine(*data.lockTime, Ink::figure, "lock " + formatSi(*data.lockTime, "s")));
  }
  if (data.settlingEstimate) {
    p.markers.push_back(verticalLine(*data.settlingEstimate, Ink::reference,
                                     "Ts " + formatSi(*data.settlingEstimate, "s")));
  }
  return Plot{data.title, 800, 440, {std::move(p)}};
}

}  // namespace norvek
