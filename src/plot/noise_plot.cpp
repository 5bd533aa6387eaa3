#include "plot/noise_plot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "plot/number_format.h"
#include "plot/sample_data.h"

namespace norvek {
namespace {

// The level axis spans at most this much under the highest level: a
// resistor's noise far outside the loop falls by hundreds of dB and would
// flatten everything that matters.
constexpr double kLargestSpanDb = 120;
constexpr double kHeadroomDb = 10;  // above the highest level, for the marker labels

constexpr std::array kSourceInks{Ink::secondary, Ink::curve3, Ink::curve4,
                                 Ink::curve5,    Ink::curve6, Ink::curve7};

Axis levelAxis(const NoisePlotData& d) {
  Extent e;
  e.add(d.total);
  for (const NoiseCurve& c : d.sources) e.add(c.levels);
  const Range r = e.range().value_or(Range{-100, 0});
  const double top = std::ceil((r.max + kHeadroomDb) / 10) * 10;
  const double bottom = std::max(std::floor(r.min / 10) * 10, top - kLargestSpanDb);
  return makeLinearAxis(bottom, std::max(top, bottom + 10), "L(f)", "dBc/Hz");
}

Axis offsetAxis(const NoisePlotData& d) {
  Extent e;
  e.add(d.offset);
  const Range r = e.range().value_or(Range{1, 10});
  return makeLogAxis(r.min, r.max > r.min ? r.max : r.min * 10, "Offset from the carrier (Hz)");
}

}  // namespace

Plot makeNoisePlot(const NoisePlotData& data) {
  Panel p{offsetAxis(data), levelAxis(data), {}, {}};
  if (data.bandFrom && data.bandTo) {
    p.markers.push_back(spanMarker(
        *data.bandFrom, *data.bandTo, Ink::band,
        "band " + formatSi(*data.bandFrom, "Hz") + " to " + formatSi(*data.bandTo, "Hz")));
  }
  for (std::size_t i = 0; i < data.sources.size(); ++i) {
    const Ink ink = kSourceInks[std::min(i, kSourceInks.size() - 1)];
    p.series.push_back(
        {data.sources[i].name, ink, zipSamples(data.offset, data.sources[i].levels)});
  }
  // Last, so that it is drawn over the sources.
  p.series.push_back({"total", Ink::primary, zipSamples(data.offset, data.total)});
  if (data.crossover)
    p.markers.push_back(
        verticalLine(*data.crossover, Ink::figure, "fc " + formatSi(*data.crossover, "Hz")));
  if (data.reference)
    p.markers.push_back(
        verticalLine(*data.reference, Ink::reference, "fr " + formatSi(*data.reference, "Hz")));
  Plot plot{data.title, 860, 480, {std::move(p)}};
  plot.legend = LegendPlace::right;
  return plot;
}

}  // namespace norvek
