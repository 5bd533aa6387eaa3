// A plot as data: a title over one or more panels stacked top to bottom,
// each with its two axes, its series and its markers. Nothing here knows how
// it is drawn; the colours are roles that each output maps to its own inks.
//
// A plot that compares several items (networks) overlays them as traces:
// each curve and mark of item k carries trace k and is drawn in that entry
// of the trace palette, its ink still saying what it is (a secondary curve
// is drawn lighter). The key under the panels says which trace is which.
// Without traces nothing of this is drawn and the plot looks as it always
// has.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "plot/axis.h"

namespace norvek {

enum class Ink {
  primary,    // the main curve: |G|, |frequency error|
  secondary,  // a second curve: the phase, |T|
  figure,     // a computed figure: fc, PM, lock time
  reference,  // a given or estimated value: fr, Ts, 0 dB, −180°
  band,       // a tolerance band: fe
  // Further curves of a plot of many (the noise sources), in order.
  curve3,
  curve4,
  curve5,
  curve6,
  curve7,
};

struct DataPoint {
  double x = 0;
  double y = 0;
};

// A polyline through its points in order; a point with a NaN coordinate is
// absent and breaks the line.
struct Series {
  std::string name;  // in the panel's legend, once however many curves share it
  Ink ink = Ink::primary;
  std::vector<DataPoint> points;
  std::optional<std::size_t> trace{};  // none: drawn in its ink
};

// A filled region between two curves over the same x (an envelope around a
// nominal curve), drawn under the series; where either edge is absent the
// region breaks.
struct Area {
  Ink ink = Ink::primary;
  std::optional<std::size_t> trace{};
  std::vector<double> x;
  std::vector<double> low;
  std::vector<double> high;
};

enum class MarkerKind {
  verticalLine,    // at `at` on x, across the panel
  horizontalLine,  // at `at` on y, across the panel
  point,           // a dot at (x, y)
  segment,         // from (x, y) to (x2, y2), e.g. a margin drawn as a gap
  band,            // y from `from` to `to`, across the panel
  span,            // x from `from` to `to`, up the panel
};

struct Marker {
  MarkerKind kind = MarkerKind::point;
  Ink ink = Ink::figure;
  double at = 0;                        // verticalLine, horizontalLine
  double x = 0, y = 0, x2 = 0, y2 = 0;  // point, segment
  double from = 0, to = 0;              // band, span
  std::string label;                    // may be empty
  std::optional<std::size_t> trace{};   // none: drawn in its ink
};

struct Panel {
  Axis x;
  Axis y;
  std::vector<Series> series;
  std::vector<Marker> markers;
  std::vector<Area> areas{};
};

// One line of the key: what trace k stands for.
struct KeyEntry {
  std::string name;
  std::size_t trace = 0;
};

// Where the names of the curves are listed: inside each panel's top right
// corner, or in a column right of the panels, where no curve can run
// under them.
enum class LegendPlace { inside, right };

// Panels share the width; only the lowest one numbers its x axis, so panels
// stacked over one x axis read as one plot.
struct Plot {
  std::string title;
  double width = 800;  // of the drawing, in its own units
  double height = 600;
  std::vector<Panel> panels;
  LegendPlace legend = LegendPlace::inside;
  // Under the panels; the panels keep their size when the builder adds
  // keyHeight() to `height`.
  std::vector<KeyEntry> key{};
};

Marker verticalLine(double x, Ink ink, std::string label);
Marker horizontalLine(double y, Ink ink, std::string label);
Marker pointMarker(double x, double y, Ink ink, std::string label);
Marker segmentMarker(DataPoint from, DataPoint to, Ink ink, std::string label);
Marker bandMarker(double from, double to, Ink ink, std::string label);
Marker spanMarker(double from, double to, Ink ink, std::string label);

// The marker as part of a trace.
Marker traced(Marker m, std::optional<std::size_t> trace);

}  // namespace norvek
