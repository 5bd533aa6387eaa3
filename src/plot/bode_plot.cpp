#include "plot/bode_plot.h"

#include <cmath>

#include "plot/number_format.h"
#include "plot/sample_data.h"

namespace norvek {
namespace {

constexpr double kHalfPower = -3;        // dB
constexpr double kPhaseCrossing = -180;  // degrees

std::string degrees(double value) {
  return formatFixed(value, 1) + "°";
}
std::string decibels(double value) {
  return formatFixed(value, 2) + " dB";
}

// Only positive frequencies have a place on the log axis.
Axis frequencyAxis(const BodePlotData& d) {
  Extent e;
  for (const double f : d.frequency) {
    if (f > 0) e.add(f);
  }
  const Range r = e.range().value_or(Range{1, 10});
  return makeLogAxis(r.min, r.max, "Frequency (Hz)");
}

// Room for the curves, 0 dB and the marked levels, in whole ticks.
Axis magnitudeAxis(const BodePlotData& d) {
  Extent e;
  e.add(d.openLoopDb);
  e.add(d.closedLoopDb);
  e.add(0.0);
  if (d.gainMargin) e.add(-*d.gainMargin);
  const Range r = niceRange(e.range()->min, e.range()->max);
  return makeLinearAxis(r.min, r.max, "Magnitude", "dB");
}

Axis phaseAxis(const BodePlotData& d) {
  Extent e;
  e.add(d.openLoopPhase);
  e.add(kPhaseCrossing);
  if (d.phaseMargin) e.add(kPhaseCrossing + *d.phaseMargin);
  const Range r = niceRange(e.range()->min, e.range()->max);
  return makeLinearAxis(r.min, r.max, "Phase of G", "°");
}

void markFrequencies(const BodePlotData& d, Panel& p, bool labelled) {
  if (d.crossover) {
    p.markers.push_back(verticalLine(*d.crossover, Ink::figure,
                                     labelled ? "fc " + formatSi(*d.crossover, "Hz") : ""));
  }
  if (d.reference) {
    p.markers.push_back(verticalLine(*d.reference, Ink::reference,
                                     labelled ? "fr " + formatSi(*d.reference, "Hz") : ""));
  }
}

Panel magnitudePanel(const BodePlotData& d, const Axis& x) {
  Panel p{x, magnitudeAxis(d), {}, {}};
  p.series.push_back({"|G|", Ink::primary, zipSamples(d.frequency, d.openLoopDb)});
  if (!d.closedLoopDb.empty()) {
    p.series.push_back({"|T|", Ink::secondary, zipSamples(d.frequency, d.closedLoopDb)});
  }
  p.markers.push_back(horizontalLine(0, Ink::reference, "0 dB"));
  markFrequencies(d, p, true);
  if (d.phaseCrossover && d.gainMargin) {
    p.markers.push_back(segmentMarker({*d.phaseCrossover, 0}, {*d.phaseCrossover, -*d.gainMargin},
                                      Ink::figure, "GM " + decibels(*d.gainMargin)));
  }
  if (d.closedLoopPeak) {
    p.markers.push_back(pointMarker(
        d.closedLoopPeak->x, d.closedLoopPeak->y, Ink::secondary,
        "peak " + decibels(d.closedLoopPeak->y) + " at " + formatSi(d.closedLoopPeak->x, "Hz")));
  }
  if (d.closedLoop3dB) {
    p.markers.push_back(pointMarker(*d.closedLoop3dB, kHalfPower, Ink::secondary,
                                    "−3 dB at " + formatSi(*d.closedLoop3dB, "Hz")));
  }
  return p;
}

// The margin is drawn at fc as the gap between the phase and −180°.
Panel phasePanel(const BodePlotData& d, const Axis& x) {
  Panel p{x, phaseAxis(d), {}, {}};
  p.series.push_back({"phase of G", Ink::primary, zipSamples(d.frequency, d.openLoopPhase)});
  p.markers.push_back(horizontalLine(kPhaseCrossing, Ink::reference, "−180°"));
  markFrequencies(d, p, false);
  if (d.crossover && d.phaseMargin) {
    p.markers.push_back(segmentMarker({*d.crossover, kPhaseCrossing},
                                      {*d.crossover, kPhaseCrossing + *d.phaseMargin}, Ink::figure,
                                      "PM " + degrees(*d.phaseMargin)));
  }
  if (d.phaseCrossover) {
    p.markers.push_back(pointMarker(*d.phaseCrossover, kPhaseCrossing, Ink::figure,
                                    "−180° at " + formatSi(*d.phaseCrossover, "Hz")));
  }
  return p;
}

}  // namespace

Plot makeBodePlot(const BodePlotData& data) {
  const Axis x = frequencyAxis(data);
  Plot plot{data.title, 800, 640, {}};
  plot.panels.push_back(magnitudePanel(data, x));
  plot.panels.push_back(phasePanel(data, x));
  return plot;
}

}  // namespace norvek
