#include "plot/step_plot.h"

#include <cmath>

#include "plot/number_format.h"
#include "plot/plot_key.h"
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
// largest error) up to the largest error of any network.
Axis errorAxis(const StepPlotData& d, const std::vector<std::vector<double>>& errors) {
  Extent e;
  for (const std::vector<double>& error : errors) e.add(error);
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
  for (const StepNetwork& n : d.overlaid) e.add(n.lockTime);
  e.add(d.settlingEstimate);
  const Range r = e.range().value_or(Range{0, 1});
  return makeLinearAxis(r.min, r.max, "Time", "s", TickNumbers::siPrefix);
}

// A further network's lock time: where its error enters the band for good.
void markOverlaid(const StepPlotData& d, const StepNetwork& n, std::size_t trace, Panel& p) {
  if (!n.lockTime || !(d.allowedError > 0)) return;
  p.markers.push_back(traced(
      pointMarker(*n.lockTime, d.allowedError, Ink::figure, "lock " + formatSi(*n.lockTime, "s")),
      trace));
}

}  // namespace

Plot makeStepPlot(const StepPlotData& data) {
  // The first network's error, then the others'.
  std::vector<std::vector<double>> errors{magnitudes(data.frequencyError)};
  for (const StepNetwork& n : data.overlaid) errors.push_back(magnitudes(n.frequencyError));
  const std::optional<std::size_t> first =
      data.overlaid.empty() ? std::nullopt : std::optional<std::size_t>(0);
  Panel p{timeAxis(data), errorAxis(data, errors), {}, {}};
  // Unnamed: the axis title says what the curves are. The first network's
  // is drawn last, over the others.
  for (std::size_t i = errors.size(); i-- > 1;)
    p.series.push_back({"", Ink::primary, zipSamples(data.time, errors[i]), i});
  p.series.push_back({"", Ink::primary, zipSamples(data.time, errors[0]), first});
  if (data.allowedError > 0) {
    p.markers.push_back(bandMarker(0, data.allowedError, Ink::band,
                                   "|error| ≤ fe = " + formatSi(data.allowedError, "Hz")));
  }
  if (data.lockTime) {
    p.markers.push_back(traced(
        verticalLine(*data.lockTime, Ink::figure, "lock " + formatSi(*data.lockTime, "s")), first));
  }
  if (data.settlingEstimate) {
    p.markers.push_back(verticalLine(*data.settlingEstimate, Ink::reference,
                                     "Ts " + formatSi(*data.settlingEstimate, "s")));
  }
  for (std::size_t i = 0; i < data.overlaid.size(); ++i)
    markOverlaid(data, data.overlaid[i], i + 1, p);
  Plot plot{data.title, 800, 440, {std::move(p)}};
  if (!data.overlaid.empty()) {
    std::vector<std::string> names{data.name};
    for (const auto& n : data.overlaid) names.push_back(n.name);
    addKey(plot, names);
  }
  return plot;
}

}  // namespace norvek
