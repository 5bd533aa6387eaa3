#include "plot/panel_text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace norvek {
namespace {

// What the labels keep clear of. A drawn line (a curve's segment between
// two samples, a marker line) counts as the boxes of its pieces: it is cut
// into pieces that reach at most kPiece units across in its narrower
// direction, so that no box claims more than kPiece beside the line, and a
// line along an axis is one exact box. One box around a whole curve would
// leave no room for any label; these leave every place the picture leaves.
// Each box is grown by half the stroke and a clearance.
constexpr double kPiece = 4;
constexpr double kClearance = 2;
// Labels stay this far inside the frame.
constexpr double kInset = 2;

void avoidLine(LabelPlacer& placer, DataPoint a, DataPoint b, double width) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double across = std::min(std::abs(dx), std::abs(dy));
  const int pieces = std::max(1, static_cast<int>(std::ceil(across / kPiece)));
  for (int i = 0; i < pieces; ++i) {
    const double t0 = double(i) / pieces;
    const double t1 = double(i + 1) / pieces;
    const DataPoint p{a.x + dx * t0, a.y + dy * t0};
    const DataPoint q{a.x + dx * t1, a.y + dy * t1};
    const Box piece{std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
    placer.avoid(piece.grown(width / 2 + kClearance));
  }
}

void avoidInk(LabelPlacer& placer, const PanelGeometry& g, const Frame& f) {
  for (const Curve& c : g.curves) {
    for (const Polyline& run : c.runs) {
      for (std::size_t i = 1; i < run.size(); ++i)
        avoidLine(placer, f.at(run[i - 1]), f.at(run[i]), kStrokes.curve);
    }
  }
  for (const Shape& s : g.shapes) {
    const DataPoint a = f.at(s.a);
    const DataPoint b = f.at(s.b);
    switch (s.kind) {
      case MarkerKind::verticalLine:
      case MarkerKind::horizontalLine:
        avoidLine(placer, a, b, kStrokes.line);
        break;
      case MarkerKind::segment:
        avoidLine(placer, a, b, kStrokes.segment);
        break;
      case MarkerKind::point:
        placer.avoid(Box{a.x, a.y, a.x, a.y}.grown(kStrokes.dotRadius + kClearance));
        break;
      case MarkerKind::band:  // its fill is see-through; its upper edge is a line
        avoidLine(placer, {a.x, b.y}, b, kStrokes.bandEdge);
        break;
      case MarkerKind::span:  // a see-through fill and no edge: text may stand on it
        break;
    }
  }
}

// The legend is a column of entries, a swatch and a name each, in the
// first corner where it covers nothing: the upper right, the upper left,
// the lower right, the lower left; where every corner is taken, in the
// upper right all the same, and the labels keep clear of it.
constexpr double kLegendColumn = 110;  // from the frame's right edge to the swatches
constexpr double kLegendInset = 10;    // from the left edge
constexpr double kLegendRow = 16;
constexpr double kSwatchWidth = 20;
constexpr double kNameOffset = 26;
constexpr double kSwatchRise = 4;  // above the name's baseline
constexpr double kLegendPadding = 2;

Legend legendAt(const std::vector<const Curve*>& named, DataPoint origin) {
  Legend legend;
  double y = origin.y;
  double right = origin.x;
  for (const Curve* c : named) {
    legend.entries.push_back({c->name,
                              c->ink,
                              {origin.x, y - kSwatchRise},
                              {origin.x + kSwatchWidth, y - kSwatchRise},
                              {origin.x + kNameOffset, y},
                              c->trace});
    right = std::max(right, textBox({{origin.x + kNameOffset, y}, Anchor::start}, c->name).right);
    y += kLegendRow;
  }
  const Box first = textBox({{origin.x, origin.y}, Anchor::start}, "");
  const Box last = textBox({{origin.x, y - kLegendRow}, Anchor::start}, "");
  legend.box = Box{origin.x, first.top, right, last.bottom}.grown(kLegendPadding);
  return legend;
}

// The names of the curves, in a column right of the frame.
std::optional<Legend> legendBeside(const PanelGeometry& g, const Frame& f) {
  std::vector<const Curve*> named;
  for (const Curve& c : g.curves) {
    if (!c.name.empty()) named.push_back(&c);
  }
  if (named.empty()) return std::nullopt;
  return legendAt(named, {f.right() + kLegendRow, f.top + kLegendRow});
}

std::optional<Legend> placeLegend(LabelPlacer& placer, const PanelGeometry& g, const Frame& f) {
  std::vector<const Curve*> named;
  // Overlaid traces name their curves alike: the first of each name stands
  // for all.
  for (const Curve& c : g.curves) {
    const bool listed =
        std::any_of(named.begin(), named.end(), [&](const Curve* n) { return n->name == c.name; });
    if (!c.name.empty() && !listed) named.push_back(&c);
  }
  if (named.empty()) return std::nullopt;
  const double height = kLegendRow * static_cast<double>(named.size() - 1);
  const double rightX = f.right() - kLegendColumn;
  const double leftX = f.left + kLegendInset;
  const double topY = f.top + kLegendRow;
  const double bottomY = f.bottom() - kLegendRow / 2 - height;
  const std::array<Legend, 4> corners{
      legendAt(named, {rightX, topY}), legendAt(named, {leftX, topY}),
      legendAt(named, {rightX, bottomY}), legendAt(named, {leftX, bottomY})};
  std::array<Box, 4> boxes;
  std::transform(corners.begin(), corners.end(), boxes.begin(),
                 [](const Legend& l) { return l.box; });
  if (const auto chosen = placer.takeFirstFree(boxes)) return corners[*chosen];
  placer.avoid(corners.front().box);
  return corners.front();
}

// The places a marker's label may take, in the order it tries them. The
// offsets keep each box clear of its own mark.
constexpr double kLabelRow = 16;  // a label's height and the gap to the next
constexpr int kLabelRows = 4;     // of vertical lines' labels, from the top
constexpr int kFartherRows = 2;   // of a mark's labels, beyond the nearest
constexpr double kBeside = 4;     // from a line
constexpr double kAbove = 6;      // baseline over a line
constexpr double kBelow = 14;     // baseline under a line
constexpr double kFromDot = 6;
constexpr double kAscentRoom = 10;  // a baseline under a mark leaves this for the text
constexpr double kFromEdge = 6;     // of the frame

// To the right and the left of `over` above it, then of `under` below it,
// first at the nearest distance and then a row farther each time, for a
// crowded spot that leaves no nearer room.
void aroundMark(std::vector<LabelPosition>& out, DataPoint over, DataPoint under, double gap) {
  for (int row = 0; row <= kFartherRows; ++row) {
    const double up = over.y - gap - kLabelRow * row;
    const double down = under.y + gap + kAscentRoom + kLabelRow * row;
    out.push_back({{over.x + gap, up}, Anchor::start});
    out.push_back({{over.x - gap, up}, Anchor::end});
    out.push_back({{under.x + gap, down}, Anchor::start});
    out.push_back({{under.x - gap, down}, Anchor::end});
  }
}

std::vector<LabelPosition> candidates(const Shape& s, const Frame& f) {
  const DataPoint a = f.at(s.a);
  const DataPoint b = f.at(s.b);
  std::vector<LabelPosition> out;
  switch (s.kind) {
    case MarkerKind::verticalLine:
      // Lines close together keep their labels apart in rows, each on
      // either side of its line.
      for (int row = 1; row <= kLabelRows; ++row) {
        const double y = f.top + kLabelRow * row;
        out.push_back({{a.x + kBeside, y}, Anchor::start});
        out.push_back({{a.x - kBeside, y}, Anchor::end});
      }
      break;
    case MarkerKind::horizontalLine:
      out = {{{f.right() - kBeside, a.y - kAbove}, Anchor::end},
             {{f.right() - kBeside, a.y + kBelow}, Anchor::end},
             {{f.left + kBeside, a.y - kAbove}, Anchor::start},
             {{f.left + kBeside, a.y + kBelow}, Anchor::start}};
      break;
    case MarkerKind::point:
      // Level with the dot, then around it.
      out = {{{a.x + kFromDot + 2, a.y + 4}, Anchor::start},
             {{a.x - kFromDot - 2, a.y + 4}, Anchor::end}};
      aroundMark(out, a, a, kFromDot);
      break;
    case MarkerKind::segment: {
      // Beside the segment at its middle and its quarters, then around
      // its ends.
      for (const double t : {0.5, 0.25, 0.75}) {
        const DataPoint at{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t + 4};
        out.push_back({{at.x + kFromDot, at.y}, Anchor::start});
        out.push_back({{at.x - kFromDot, at.y}, Anchor::end});
      }
      const bool aOver = a.y < b.y;
      aroundMark(out, aOver ? a : b, aOver ? b : a, kFromDot);
      break;
    }
    case MarkerKind::band: {
      // Inside the band under its upper edge, then over it; on the right
      // first, where the curve has settled into the band.
      const double centre = f.left + f.width / 2;
      for (const double y : {b.y + kBelow, b.y - kAbove}) {
        out.push_back({{f.right() - kFromEdge, y}, Anchor::end});
        out.push_back({{f.left + kFromEdge, y}, Anchor::start});
        out.push_back({{centre, y}, Anchor::middle});
      }
      break;
    }
    case MarkerKind::span:
      // Inside the span at the foot of the frame, from either side.
      out = {{{a.x + kBeside, f.bottom() - kFromEdge}, Anchor::start},
             {{b.x - kBeside, f.bottom() - kFromEdge}, Anchor::end}};
      break;
  }
  return out;
}

}  // namespace

PanelText placePanelText(const PanelGeometry& g, const Frame& f, LegendPlace legendPlace) {
  LabelPlacer placer(Box{f.left, f.top, f.right(), f.bottom()}.grown(-kInset));
  avoidInk(placer, g, f);
  PanelText text;
  text.legend = legendPlace == LegendPlace::right ? legendBeside(g, f) : placeLegend(placer, g, f);
  for (const Shape& s : g.shapes) {
    if (s.label.empty()) continue;
    const std::vector<LabelPosition> options = candidates(s, f);
    if (const auto at = placer.place(options, s.label))
      text.labels.push_back({s.label, s.ink, *at, textBox(*at, s.label), s.trace});
  }
  return text;
}

}  // namespace norvek
