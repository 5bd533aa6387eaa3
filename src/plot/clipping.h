// Series cut to the axis ranges, in axis fractions: (0, 0) is the lower left
// corner of the panel, (1, 1) the upper right. Clipping happens after the
// mapping, so a segment between two samples stays straight on a log axis.
#pragma once

#include <optional>
#include <vector>

#include "plot/axis.h"
#include "plot/plot_model.h"

namespace norvek {

using Polyline = std::vector<DataPoint>;

struct ClippedSegment {
  DataPoint from;
  DataPoint to;
  bool fromCut = false;  // `from` lies on the border where the segment entered
  bool toCut = false;    // `to` lies on the border where it left
};

// The part of the segment inside the unit square, if any.
std::optional<ClippedSegment> clipToUnitSquare(DataPoint from, DataPoint to);

// The visible runs of a series, each of at least two points. An absent
// sample (NaN, or an x the axis cannot place) ends a run. A y that is off
// the scale for good (≤ 0 on a log axis: −infinity) is drawn as a vertical
// drop from its neighbours to the border.
std::vector<Polyline> clipSeries(const std::vector<DataPoint>& points, const Axis& x,
                                 const Axis& y);

// The visible parts of an area, as closed outlines in fractions: its upper
// edge forwards, then its lower edge back, cut to the unit square. An
// absent sample (NaN in any of x, low, high, or an x the axis cannot place)
// breaks it; an edge off the scale for good runs along the border.
std::vector<Polyline> clipArea(const Area& area, const Axis& x, const Axis& y);

}  // namespace norvek
