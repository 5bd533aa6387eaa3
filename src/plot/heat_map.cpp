/*
 * Turns a grid of values over two inputs into one SVG document, built up as text. Each input's
 * values are first mapped to axis fractions; the cell edges and the contour segments are both
 * worked out in those fractions, so cells, contours and ticks share one mapping, and only the
 * drawing turns fractions into coordinates. One pass over the values finds their finite range and
 * counts the blanks before anything is drawn, because the colours, the bar and the contour levels
 * depend on that range. Elements are painted in the order they are appended: cells, contours,
 * frame and axes, then the colour bar and the blank entry.
 */
#include "plot/heat_map.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "plot/number_format.h"
#include "plot/ticks.h"
#include "plot/xml_text.h"

namespace norvek {
namespace {

std::string pointsText(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " point" : " points");
}

// The blank cells' entry: a failure is told apart from a figure that does
// not exist at that point.
std::string blankLabel(std::size_t blank, std::size_t failed) {
  // The blank count includes the failed points, so 5 blanks of which 2 failed read "no value: 5
  // points, 2 failed". When the failures account for all the blanks, the blank count alone is
  // given.
  if (failed >= blank) return "failed: " + pointsText(blank);
  const std::string none = "no value: " + pointsText(blank);
  return failed == 0 ? none : none + ", " + std::to_string(failed) + " failed";
}

constexpr double kWidth = kHeatMapWidth;
constexpr double kHeight = kHeatMapHeight;
// The margins round the panel, which is 820 − 84 − 150 = 586 wide and 620 − 44 − 60 = 516 high.
// The right margin must hold the colour bar, from x = 694 to 716, with its numbers beyond it.
constexpr double kLeft = 84, kTop = 44, kRight = 150, kBottom = 60;
constexpr double kBarLeft = kWidth - kRight + 24, kBarWidth = 22;

// A perceptually even map from dark blue through green to yellow.
constexpr std::array<std::array<double, 3>, 5> kStops{{{0x44, 0x01, 0x54},
                                                       {0x3b, 0x52, 0x8b},
                                                       {0x21, 0x91, 0x8c},
                                                       {0x5e, 0xc9, 0x62},
                                                       {0xfd, 0xe7, 0x25}}};

// The colour at t, from 0 (first stop) to 1 (last), as "#rrggbb", interpolated linearly per
// channel between the two nearest stops. For t = 0.3 the scaled position is 1.2: a fifth of the
// way from stop 1 to stop 2, so red goes from 59 towards 33 and rounds to 54, hex 36.
std::string colour(double t) {
  // A non-finite t is replaced before the clamp, since NaN would pass through it and cannot be
  // converted to an index.
  t = std::clamp(std::isfinite(t) ? t : 0.0, 0.0, 1.0) * static_cast<double>(kStops.size() - 1);
  // The index stops at the last but one stop, so that t = 1 gives i = 3 and u = 1 and kStops[i +
  // 1] stays inside the array.
  const std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(t), kStops.size() - 2);
  const double u = t - static_cast<double>(i);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text = "#";
  for (std::size_t c = 0; c < 3; ++c) {
    const int v =
        static_cast<int>(std::lround(kStops[i][c] + u * (kStops[i + 1][c] - kStops[i][c])));
    text += kHex[v / 16];
    text += kHex[v % 16];
  }
  return text;
}

// Collects the document's text in `out`, one complete element per call. Attribute values and
// content go through the XML escaping, so titles and units can be passed as they come; tags and
// attribute names are written unchanged and have to be valid XML names already.
class Svg {
 public:
  std::string out;
  void element(std::string_view tag,
               std::initializer_list<std::pair<std::string_view, std::string>> attributes,
               std::string_view content = {}) {
    out += '<';
    out += tag;
    for (const auto& [name, value] : attributes) {
      out += ' ';
      out += name;
      out += "=\"";
      appendEscapedXml(out, value);
      out += '"';
    }
    // Without content the element closes itself, which is how the shapes are written.
    if (content.empty()) {
      out += "/>\n";
      return;
    }
    out += '>';
    appendEscapedXml(out, content);
    out += "</";
    out += tag;
    out += ">\n";
  }
};

std::string c(double v) {
  return formatCoordinate(v);
}

// std::to_chars without a precision gives the shortest text that reads back as the same double,
// whatever the locale. It writes no terminating zero, so the string is built from the end pointer
// it returns.
std::string shortestNumber(double v) {
  char buffer[32];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}

// The fraction of each value along its axis, and the axis itself.
struct Placed {
  Axis axis;
  std::vector<double> fractions;
};

// Needs at least one value, as the extremes are dereferenced at once. A log axis is used only for
// positive values that differ; otherwise the request for one falls back to a linear axis over the
// widened range.
Placed place(const std::vector<double>& values, bool log, const std::string& title) {
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  Axis axis;
  if (log && *low > 0 && *low < *high) {
    axis = makeLogAxis(*low, *high, title);
  } else {
    const Range r = widened(*low, *high);
    axis = makeLinearAxis(r.min, r.max, title, {});
  }
  Placed p{axis, {}};
  for (const double v : values) p.fractions.push_back(axis.fraction(v));
  return p;
}

// The cell edges of each point: half-way to its neighbours, the ends at
// the first and last point.
std::vector<double> edges(const std::vector<double>& f) {
  // A single point takes the whole panel. Otherwise n points give n + 1 edges: fractions 0, 0.5, 1
  // become 0, 0.25, 0.75, 1, so the end cells reach only inwards from their points.
  if (f.size() == 1) return {0, 1};
  std::vector<double> e{f.front()};
  for (std::size_t i = 1; i < f.size(); ++i) e.push_back((f[i - 1] + f[i]) / 2);
  e.push_back(f.back());
  return e;
}

// The point between a and b where the value reaches the level, taken as linear along the edge:
// from 2 to 6, level 3 lies at t = 0.25. Equal end values would divide by zero, so they give the
// middle.
DataPoint lerp(DataPoint a, DataPoint b, double va, double vb, double level) {
  const double t = va == vb ? 0.5 : (level - va) / (vb - va);
  return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

}  // namespace

// Treats each grid square on its own and returns loose segments in no joined order. `values` must
// hold fx.size() · fy.size() entries with the y index running fastest; fewer than two points on
// either axis leave no square and so no segment.
std::vector<ContourSegment> contourSegments(const std::vector<double>& fx,
                                            const std::vector<double>& fy,
                                            const std::vector<double>& values, double level) {
  std::vector<ContourSegment> segments;
  const std::size_t ny = fy.size();
  auto at = [&](std::size_t i, std::size_t j) { return values[i * ny + j]; };
  for (std::size_t i = 0; i + 1 < fx.size(); ++i) {
    for (std::size_t j = 0; j + 1 < ny; ++j) {
      // Corners counter-clockwise from the lower left.
      const std::array<DataPoint, 4> p{
          {{fx[i], fy[j]}, {fx[i + 1], fy[j]}, {fx[i + 1], fy[j + 1]}, {fx[i], fy[j + 1]}}};
      const std::array<double, 4> v{at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
      // A NaN corner would compare as below the level and put NaN into the interpolated points, so
      // the whole square is passed over.
      if (!std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); })) continue;
      // The crossings of the level on the four edges, in order.
      std::vector<DataPoint> cuts;
      // Edge e runs from corner e to the next: 0 bottom, 1 right, 2 top, 3 left. The cuts keep
      // this order, on which the pairing below relies.
      for (std::size_t e = 0; e < 4; ++e) {
        const std::size_t k = (e + 1) % 4;
        // A corner exactly at the level counts as above it, so an edge is cut only when its ends
        // differ in value. Corners 1, 3, 3, 1 at level 2 are cut in the middle of the bottom and
        // of the top, which gives a vertical segment.
        if ((v[e] >= level) != (v[k] >= level)) cuts.push_back(lerp(p[e], p[k], v[e], v[k], level));
      }
      // The side changes an even number of times on the way round a square, so there are 0, 2 or 4
      // cuts; with none the level does not pass through.
      if (cuts.size() == 2) {
        segments.push_back({cuts[0], cuts[1]});
      } else if (cuts.size() == 4) {
        // A saddle: the mean of the corners decides which pairs join.
        const double mean = (v[0] + v[1] + v[2] + v[3]) / 4;
        const bool lowerLeftAbove = v[0] >= level;
        if ((mean >= level) == lowerLeftAbove) {
          segments.push_back({cuts[0], cuts[3]});
          segments.push_back({cuts[1], cuts[2]});
        } else {
          segments.push_back({cuts[0], cuts[1]});
          segments.push_back({cuts[2], cuts[3]});
        }
      }
    }
  }
  return segments;
}

std::string writeHeatMapSvg(const HeatMapData& d) {
  const double fw = kWidth - kLeft - kRight, fh = kHeight - kTop - kBottom;
  auto X = [&](double f) { return kLeft + f * fw; };
  // SVG's y grows downwards, so fraction 0 is turned over to the panel's lower border.
  auto Y = [&](double f) { return kTop + (1 - f) * fh; };
  const Placed px = place(d.x, d.logX, d.xTitle);
  const Placed py = place(d.y, d.logY, d.yTitle);

  double min = std::numeric_limits<double>::infinity(), max = -min;
  std::size_t blank = 0;
  for (const double v : d.values) {
    // Infinite values count as blank too, which keeps them out of the range that scales the
    // colours.
    if (!std::isfinite(v)) {
      ++blank;
      continue;
    }
    min = std::min(min, v);
    max = std::max(max, v);
  }
  const Range range = niceRange(min, max);
  const Axis bar = makeLinearAxis(range.min, range.max, d.valueTitle, d.unit,
                                  d.siPrefix ? TickNumbers::siPrefix : TickNumbers::plain);
  // Scaled over the bar's range, not over min to max, so that a cell has the colour found at its
  // value on the bar.
  auto shade = [&](double v) { return colour((v - range.min) / (range.max - range.min)); };

  Svg svg;
  // The root element is written by hand because it has to stay open until all the others are
  // inside it.
  svg.out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg.out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + c(kWidth) + "\" height=\"" +
             c(kHeight) + "\" viewBox=\"0 0 " + c(kWidth) + " " + c(kHeight) +
             "\" font-family=\"DejaVu Sans\" font-size=\"12\">\n";
  svg.element("rect", {{"width", c(kWidth)}, {"height", c(kHeight)}, {"fill", "#ffffff"}});
  svg.element("text",
              {{"class", "title"},
               {"x", c(kWidth / 2)},
               {"y", "24"},
               {"text-anchor", "middle"},
               {"font-size", "15"}},
              d.title);

  // The cells; a point without a value stays white.
  const std::vector<double> ex = edges(px.fractions), ey = edges(py.fractions);
  for (std::size_t i = 0; i < d.x.size(); ++i)
    for (std::size_t j = 0; j < d.y.size(); ++j) {
      // The upper edge ey[j + 1] gives the rectangle's y, since SVG places a rectangle by its top
      // left corner. Crisp edges keep antialiasing from showing seams between neighbouring cells.
      const double v = d.values[i * d.y.size() + j];
      if (!std::isfinite(v)) continue;
      svg.element("rect", {{"class", "cell"},
                           {"x", c(X(ex[i]))},
                           {"y", c(Y(ey[j + 1]))},
                           {"width", c(X(ex[i + 1]) - X(ex[i]))},
                           {"height", c(Y(ey[j]) - Y(ey[j + 1]))},
                           {"fill", shade(v)},
                           {"shape-rendering", "crispEdges"}});
    }

  // Contours at the colour bar's ticks, inside the range of the values.
  for (const Tick& t : bar.ticks) {
    // For values from 3.2 to 9.7, ticks at 2, 4, 6, 8 and 10 would give contours at 4, 6 and 8. A
    // level equal to the minimum has every corner at or above it and so no cut.
    if (!(t.value > min && t.value < max)) continue;
    std::string path;
    // Each segment is a move and a line of its own, so one path can hold the whole level without
    // the segments being chained.
    for (const ContourSegment& s : contourSegments(px.fractions, py.fractions, d.values, t.value))
      path += "M" + c(X(s.a.x)) + " " + c(Y(s.a.y)) + "L" + c(X(s.b.x)) + " " + c(Y(s.b.y));
    if (path.empty()) continue;
    svg.element("path", {{"class", "contour"},
                         {"data-level", shortestNumber(t.value)},
                         {"d", path},
                         {"fill", "none"},
                         {"stroke", "#000000"},
                         {"stroke-width", "0.9"},
                         {"stroke-opacity", "0.7"}});
  }

  // The frame and the axes.
  svg.element("rect", {{"x", c(kLeft)},
                       {"y", c(kTop)},
                       {"width", c(fw)},
                       {"height", c(fh)},
                       {"fill", "none"},
                       {"stroke", "#000000"}});
  for (const Tick& t : px.axis.ticks) {
    const double f = px.axis.fraction(t.value);
    // The tolerance keeps a tick at either end that rounding has put just outside the panel; the
    // negated test also drops a NaN fraction.
    if (!(f >= -1e-9 && f <= 1 + 1e-9)) continue;
    svg.element("line", {{"x1", c(X(f))},
                         {"y1", c(kTop + fh)},
                         {"x2", c(X(f))},
                         {"y2", c(kTop + fh + (t.major ? 6 : 3))},
                         {"stroke", "#000000"}});
    if (!t.label.empty())
      svg.element("text",
                  {{"class", "tick x"},
                   {"x", c(X(f))},
                   {"y", c(kTop + fh + 20)},
                   {"text-anchor", "middle"}},
                  t.label);
  }
  for (const Tick& t : py.axis.ticks) {
    const double f = py.axis.fraction(t.value);
    if (!(f >= -1e-9 && f <= 1 + 1e-9)) continue;
    svg.element("line", {{"x1", c(kLeft - (t.major ? 6 : 3))},
                         {"y1", c(Y(f))},
                         {"x2", c(kLeft)},
                         {"y2", c(Y(f))},
                         {"stroke", "#000000"}});
    if (!t.label.empty())
      svg.element(
          "text",
          {{"class", "tick y"}, {"x", c(kLeft - 8)}, {"y", c(Y(f) + 4)}, {"text-anchor", "end"}},
          t.label);
  }
  svg.element("text",
              {{"class", "axis-title x"},
               {"x", c(kLeft + fw / 2)},
               {"y", c(kHeight - 16)},
               {"text-anchor", "middle"}},
              px.axis.title);
  // Turned about its own anchor point, (22, 302), so the title stays centred on the panel's height
  // and reads upwards.
  svg.element("text",
              {{"class", "axis-title y"},
               {"x", "22"},
               {"y", c(kTop + fh / 2)},
               {"text-anchor", "middle"},
               {"transform", "rotate(-90 22 " + c(kTop + fh / 2) + ")"}},
              py.axis.title);

  // The colour bar, its numbers, and the blank cells' entry under it.
  constexpr int kBands = 64;
  // The bar is 64 flat bands from the bottom up, each in the colour of its middle. The extra 0.3
  // of height laps over the band below, already drawn, so no gap shows between them.
  for (int k = 0; k < kBands; ++k) {
    const double f0 = static_cast<double>(k) / kBands, f1 = static_cast<double>(k + 1) / kBands;
    svg.element("rect", {{"class", "colour-bar"},
                         {"x", c(kBarLeft)},
                         {"y", c(Y(f1))},
                         {"width", c(kBarWidth)},
                         {"height", c(Y(f0) - Y(f1) + 0.3)},
                         {"fill", colour((f0 + f1) / 2)}});
  }
  svg.element("rect", {{"x", c(kBarLeft)},
                       {"y", c(kTop)},
                       {"width", c(kBarWidth)},
                       {"height", c(fh)},
                       {"fill", "none"},
                       {"stroke", "#000000"}});
  for (const Tick& t : bar.ticks) {
    const double f = bar.fraction(t.value);
    if (!(f >= -1e-9 && f <= 1 + 1e-9)) continue;
    svg.element("line", {{"x1", c(kBarLeft)},
                         {"y1", c(Y(f))},
                         {"x2", c(kBarLeft + kBarWidth)},
                         {"y2", c(Y(f))},
                         {"stroke", "#000000"},
                         {"stroke-opacity", "0.7"}});
    svg.element("text",
                {{"class", "tick bar"}, {"x", c(kBarLeft + kBarWidth + 6)}, {"y", c(Y(f) + 4)}},
                t.label);
  }
  svg.element("text",
              {{"class", "axis-title bar"},
               {"x", c(kBarLeft + kBarWidth / 2)},
               {"y", c(kTop - 10)},
               {"text-anchor", "middle"}},
              bar.title);
  // The swatch is white with a grey outline, matching the background that shows through where a
  // cell was left out.
  if (blank > 0) {
    const double y = kTop + fh + 22;
    svg.element("rect", {{"class", "legend"},
                         {"x", c(kBarLeft)},
                         {"y", c(y - 11)},
                         {"width", "14"},
                         {"height", "14"},
                         {"fill", "#ffffff"},
                         {"stroke", "#6e6e6e"}});
    svg.element("text", {{"class", "legend"}, {"x", c(kBarLeft + 20)}, {"y", c(y)}},
                blankLabel(blank, d.failedPoints));
  }
  svg.out += "</svg>\n";
  // A member of a local object is not moved implicitly on return, so without std::move the whole
  // text would be copied.
  return std::move(svg.out);
}

}  // namespace norvek
