/*
 * Builds markers from a default Marker by setting the kind, ink, label and just the fields that
 * kind reads; the others stay zero. A marker has no trace until it passes through traced().
 */
#include "plot/plot_model.h"

#include <utility>

namespace norvek {

Marker verticalLine(double x, Ink ink, std::string label) {
  Marker m;
  m.kind = MarkerKind::verticalLine;
  m.ink = ink;
  m.at = x;
  m.label = std::move(label);
  return m;
}

Marker horizontalLine(double y, Ink ink, std::string label) {
  Marker m;
  m.kind = MarkerKind::horizontalLine;
  m.ink = ink;
  m.at = y;
  m.label = std::move(label);
  return m;
}

Marker pointMarker(double x, double y, Ink ink, std::string label) {
  Marker m;
  m.kind = MarkerKind::point;
  m.ink = ink;
  m.x = x;
  m.y = y;
  m.label = std::move(label);
  return m;
}

Marker segmentMarker(DataPoint from, DataPoint to, Ink ink, std::string label) {
  Marker m;
  m.kind = MarkerKind::segment;
  m.ink = ink;
  m.x = from.x;
  m.y = from.y;
  m.x2 = to.x;
  m.y2 = to.y;
  m.label = std::move(label);
  return m;
}

Marker spanMarker(double from, double to, Ink ink, std::string label) {
  // Bands and spans share from and to, so changing the kind is enough to have them read on x
  // instead of y.
  Marker m = bandMarker(from, to, ink, std::move(label));
  m.kind = MarkerKind::span;
  return m;
}

Marker bandMarker(double from, double to, Ink ink, std::string label) {
  Marker m;
  m.kind = MarkerKind::band;
  m.ink = ink;
  m.from = from;
  m.to = to;
  m.label = std::move(label);
  return m;
}

Marker traced(Marker m, std::optional<std::size_t> trace) {
  // m is a copy, so the caller's marker stays unchanged; nullopt clears a trace set before.
  m.trace = trace;
  return m;
}

}  // namespace norvek
