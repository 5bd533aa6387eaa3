/*
 * Lays out a Bode plot as two panels, magnitude above phase, over one shared frequency axis. The
 * first network and those overlaid on it are gathered into one list of curves with trace numbers,
 * which both panels use for their axis ranges, bands, curves and markers. The first network's
 * margins are drawn as segments, the others' as points, so that several networks stay readable.
 * The curves are sampled at the one frequency list of the plot's data.
 */
#include "plot/bode_plot.h"

#include <cmath>

#include "plot/number_format.h"
#include "plot/plot_key.h"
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

// A network's curves and the trace they are drawn in: none for a network
// alone.
struct Traced {
  // A reference into the caller's BodePlotData, which must outlive the list of these.
  const BodeCurves& curves;
  std::optional<std::size_t> trace;
};

std::vector<Traced> traces(const BodePlotData& d) {
  // Without a trace number the curves and markers belong to a lone network. With overlays the
  // first network is trace 0 and overlaid[i] is trace i + 1, the order in which makeBodePlot lists
  // the names for the key.
  if (d.overlaid.empty()) return {{d, std::nullopt}};
  std::vector<Traced> out{{d, 0}};
  for (std::size_t i = 0; i < d.overlaid.size(); ++i) out.push_back({d.overlaid[i], i + 1});
  return out;
}

// Only positive frequencies have a place on the log axis.
Axis frequencyAxis(const BodePlotData& d) {
  Extent e;
  for (const double f : d.frequency) {
    if (f > 0) e.add(f);
  }
  // With no positive frequency there is no extent, so the axis falls back to one decade, 1 to 10
  // Hz.
  const Range r = e.range().value_or(Range{1, 10});
  return makeLogAxis(r.min, r.max, "Frequency (Hz)");
}

// Room for every curve and band, 0 dB and the marked levels, in whole ticks.
Axis magnitudeAxis(const std::vector<Traced>& ts) {
  Extent e;
  for (const Traced& t : ts) {
    e.add(t.curves.openLoopDb);
    e.add(t.curves.closedLoopDb);
    // The gain margin is how far |G| lies below 0 dB at the phase crossover, so its mark sits at
    // the negated value: a margin of 12 dB is at −12 dB, a negative margin above 0 dB.
    if (t.curves.gainMargin) e.add(-*t.curves.gainMargin);
    if (t.curves.envelope) {
      e.add(t.curves.envelope->lowDb);
      e.add(t.curves.envelope->highDb);
    }
  }
  // Besides making room for the 0 dB line, this gives the extent a value even when the curves are
  // empty, so that range() can be dereferenced on the next line.
  e.add(0.0);
  const Range r = niceRange(e.range()->min, e.range()->max);
  return makeLinearAxis(r.min, r.max, "Magnitude", "dB");
}

Axis phaseAxis(const std::vector<Traced>& ts) {
  Extent e;
  for (const Traced& t : ts) {
    e.add(t.curves.openLoopPhase);
    // The phase margin is counted up from −180°: a margin of 60° puts the mark at −120°.
    if (t.curves.phaseMargin) e.add(kPhaseCrossing + *t.curves.phaseMargin);
    if (t.curves.envelope) {
      e.add(t.curves.envelope->lowPhase);
      e.add(t.curves.envelope->highPhase);
    }
  }
  // As with 0 dB on the magnitude axis, the −180° line must be in view, and its value keeps the
  // extent from being empty.
  e.add(kPhaseCrossing);
  const Range r = niceRange(e.range()->min, e.range()->max);
  return makeLinearAxis(r.min, r.max, "Phase of G", "°");
}

// Both panels share this; the member pointers choose which pair of the envelope's bounds is filled
// between. A network without an envelope adds no band.
void envelope(Panel& p, const std::vector<double>& f, const std::vector<Traced>& ts,
              std::vector<double> BodeEnvelope::*low, std::vector<double> BodeEnvelope::*high) {
  for (const Traced& t : ts) {
    if (const auto& e = t.curves.envelope)
      p.areas.push_back({Ink::primary, t.trace, f, (*e).*low, (*e).*high});
  }
}

// Later curves are drawn over earlier ones: the first network's last.
template <typename Add>
void eachLastFirst(const std::vector<Traced>& ts, Add add) {
  // Going backwards puts the first network's curves at the end of the panel's series, on top of
  // the others.
  for (auto t = ts.rbegin(); t != ts.rend(); ++t) add(*t);
}

// Marks the first network's crossover and the reference as vertical lines. They stand at the same
// frequencies in both panels, so only the magnitude panel labels them. The reference line gets no
// trace number, since it belongs to no single network.
void markFrequencies(const BodePlotData& d, std::optional<std::size_t> trace, Panel& p,
                     bool labelled) {
  if (d.crossover) {
    p.markers.push_back(traced(verticalLine(*d.crossover, Ink::figure,
                                            labelled ? "fc " + formatSi(*d.crossover, "Hz") : ""),
                               trace));
  }
  if (d.reference) {
    p.markers.push_back(verticalLine(*d.reference, Ink::reference,
                                     labelled ? "fr " + formatSi(*d.reference, "Hz") : ""));
  }
}

void markClosedLoop(const BodeCurves& c, std::optional<std::size_t> trace, Panel& p) {
  if (c.closedLoopPeak) {
    p.markers.push_back(traced(pointMarker(c.closedLoopPeak->x, c.closedLoopPeak->y, Ink::secondary,
                                           "peak " + decibels(c.closedLoopPeak->y) + " at " +
                                               formatSi(c.closedLoopPeak->x, "Hz")),
                               trace));
  }
  if (c.closedLoop3dB) {
    // The point's height is the fixed −3 dB level, not a value looked up in the |T| curve.
    p.markers.push_back(traced(pointMarker(*c.closedLoop3dB, kHalfPower, Ink::secondary,
                                           "−3 dB at " + formatSi(*c.closedLoop3dB, "Hz")),
                               trace));
  }
}

// A further network's figures on its |G|: fc where it crosses 0 dB, the
// gain margin where it is at the −180° point.
void markOverlaidMagnitude(const Traced& t, Panel& p) {
  const BodeCurves& c = t.curves;
  if (c.crossover) {
    p.markers.push_back(traced(
        pointMarker(*c.crossover, 0, Ink::figure, "fc " + formatSi(*c.crossover, "Hz")), t.trace));
  }
  // The point needs both figures: the phase crossover gives its frequency and the gain margin its
  // height.
  if (c.phaseCrossover && c.gainMargin) {
    p.markers.push_back(traced(pointMarker(*c.phaseCrossover, -*c.gainMargin, Ink::figure,
                                           "GM " + decibels(*c.gainMargin)),
                               t.trace));
  }
  markClosedLoop(c, t.trace, p);
}

Panel magnitudePanel(const BodePlotData& d, const std::vector<Traced>& ts, const Axis& x) {
  Panel p{x, magnitudeAxis(ts), {}, {}};
  envelope(p, d.frequency, ts, &BodeEnvelope::lowDb, &BodeEnvelope::highDb);
  eachLastFirst(ts, [&](const Traced& t) {
    p.series.push_back(
        {"|G|", Ink::primary, zipSamples(d.frequency, t.curves.openLoopDb), t.trace});
    // The closed-loop curve is optional for each network; an empty one adds no series.
    if (!t.curves.closedLoopDb.empty()) {
      p.series.push_back(
          {"|T|", Ink::secondary, zipSamples(d.frequency, t.curves.closedLoopDb), t.trace});
    }
  });
  p.markers.push_back(horizontalLine(0, Ink::reference, "0 dB"));
  const std::optional<std::size_t> first = ts.front().trace;
  markFrequencies(d, first, p, true);
  // The first network's gain margin is a vertical segment at the phase crossover from 0 dB down to
  // |G|, so its length is the margin itself: 12 dB runs from 0 to −12.
  if (d.phaseCrossover && d.gainMargin) {
    p.markers.push_back(
        traced(segmentMarker({*d.phaseCrossover, 0}, {*d.phaseCrossover, -*d.gainMargin},
                             Ink::figure, "GM " + decibels(*d.gainMargin)),
               first));
  }
  markClosedLoop(d, first, p);
  // Starts at 1 because ts[0] is the first network, already marked above from d; for a lone
  // network the loop does nothing.
  for (std::size_t i = 1; i < ts.size(); ++i) markOverlaidMagnitude(ts[i], p);
  return p;
}

// A further network's margin where its phase is at its fc, and its −180°
// point.
void markOverlaidPhase(const Traced& t, Panel& p) {
  const BodeCurves& c = t.curves;
  // The margin is read at the gain crossover, so without fc there is no place to draw it.
  if (c.crossover && c.phaseMargin) {
    p.markers.push_back(traced(pointMarker(*c.crossover, kPhaseCrossing + *c.phaseMargin,
                                           Ink::figure, "PM " + degrees(*c.phaseMargin)),
                               t.trace));
  }
  if (c.phaseCrossover) {
    p.markers.push_back(traced(pointMarker(*c.phaseCrossover, kPhaseCrossing, Ink::figure,
                                           "−180° at " + formatSi(*c.phaseCrossover, "Hz")),
                               t.trace));
  }
}

// The first network's margin is drawn at fc as the gap between the phase
// and −180°.
Panel phasePanel(const BodePlotData& d, const std::vector<Traced>& ts, const Axis& x) {
  Panel p{x, phaseAxis(ts), {}, {}};
  envelope(p, d.frequency, ts, &BodeEnvelope::lowPhase, &BodeEnvelope::highPhase);
  eachLastFirst(ts, [&](const Traced& t) {
    p.series.push_back(
        {"phase of G", Ink::primary, zipSamples(d.frequency, t.curves.openLoopPhase), t.trace});
  });
  p.markers.push_back(horizontalLine(kPhaseCrossing, Ink::reference, "−180°"));
  const std::optional<std::size_t> first = ts.front().trace;
  markFrequencies(d, first, p, false);
  // The segment rises from −180° to the phase at fc: with a margin of 60° it ends at −120°. A
  // negative margin makes it run downwards.
  if (d.crossover && d.phaseMargin) {
    p.markers.push_back(traced(segmentMarker({*d.crossover, kPhaseCrossing},
                                             {*d.crossover, kPhaseCrossing + *d.phaseMargin},
                                             Ink::figure, "PM " + degrees(*d.phaseMargin)),
                               first));
  }
  if (d.phaseCrossover) {
    p.markers.push_back(traced(pointMarker(*d.phaseCrossover, kPhaseCrossing, Ink::figure,
                                           "−180° at " + formatSi(*d.phaseCrossover, "Hz")),
                               first));
  }
  for (std::size_t i = 1; i < ts.size(); ++i) markOverlaidPhase(ts[i], p);
  return p;
}

}  // namespace

Plot makeBodePlot(const BodePlotData& data) {
  // One axis is built and given to both panels, so a frequency stands at the same fraction of the
  // width in each.
  const Axis x = frequencyAxis(data);
  const std::vector<Traced> ts = traces(data);
  Plot plot{data.title, 800, 640, {}};
  plot.panels.push_back(magnitudePanel(data, ts, x));
  plot.panels.push_back(phasePanel(data, ts, x));
  if (!data.overlaid.empty()) {
    // The names must be in trace order, the first network and then the overlaid ones, for a key
    // entry to match its curves. A lone network gets no key.
    std::vector<std::string> names{data.name};
    for (const auto& n : data.overlaid) names.push_back(n.name);
    addKey(plot, names);
  }
  return plot;
}

}  // namespace norvek
