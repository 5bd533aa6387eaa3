/*
 * Renders a Plot as SVG text. writeSvg writes the background and title, gets one frame per panel
 * from panelFrames, then draws the panels from top to bottom and the key last. Panel geometry
 * comes as fractions of the frame, which Frame::at turns into drawing units. SVG paints later
 * elements over earlier ones, so the order of the calls decides what covers what. All output is
 * appended to one SvgText, which relies on its callers to open an element, add its attributes and
 * then close it.
 */
#include "plot/svg_writer.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plot/number_format.h"
#include "plot/panel_text.h"
#include "plot/plot_geometry.h"
#include "plot/plot_key.h"
#include "plot/plot_layout.h"
#include "plot/trace_palette.h"
#include "plot/xml_text.h"

namespace norvek {
namespace {

struct InkStyle {
  std::string_view colour;
  std::string_view dash;  // empty: solid
};

// Indexed by the numeric value of Ink, so the rows must keep the enum's order, and a new ink needs
// a row at the same position.
constexpr std::array<InkStyle, 10> kInks{{
    {"#1f4e9c", ""},     // primary
    {"#c0392b", ""},     // secondary
    {"#1e8a3c", ""},     // figure
    {"#6e6e6e", "5 3"},  // reference
    {"#1e8a3c", ""},     // band
    {"#e08a00", ""},     // curve3
    {"#8e44ad", ""},     // curve4
    {"#17a2b8", ""},     // curve5
    {"#7a4a1e", ""},     // curve6
    {"#d63384", ""},     // curve7
}};

const InkStyle& style(Ink ink) {
  return kInks[static_cast<std::size_t>(ink)];
}

// A trace's curves and marks are drawn in its colour and dash, whatever
// their ink; the rest in their ink's.
struct Look {
  // The colour is a string of its own, while the dash is a view whose text must outlive the Look.
  std::string colour;
  std::string_view dash;
};

Look style(Ink ink, std::optional<std::size_t> trace) {
  // Without a trace the ink decides both. With one the ink is ignored, so a reference mark in a
  // trace gives up its own "5 3" dash for the trace's.
  if (!trace) return {std::string(style(ink).colour), style(ink).dash};
  const TraceStyle& t = traceStyle(*trace);
  return {hexColour(t.colour), t.dash};
}

// Within a trace the secondary curve is the lighter one.
double curveWidth(Ink ink, std::optional<std::size_t> trace) {
  return trace && ink == Ink::secondary ? kStrokes.lightCurve : kStrokes.curve;
}

constexpr std::string_view kBlack = "#000000";

constexpr std::string_view kMajorGrid = "#c4c4c4";
constexpr std::string_view kMinorGrid = "#e4e4e4";
constexpr double kLegendColumn = 150;  // the width a legend right of the panels takes

// Writes one element at a time; attributes come in the order given.
class SvgText {
 public:
  // Leaves the start tag unfinished so that attributes can follow; close() or closeWithText() has
  // to end it before the next element is opened.
  void open(std::string_view tag) {
    out_ += '<';
    out_ += tag;
  }
  void attribute(std::string_view name, std::string_view value) {
    begin(name);
    appendEscapedXml(out_, value);
    out_ += '"';
  }
  // Whole numbers such as the font size 12 convert to double and come here too.
  void attribute(std::string_view name, double value) {
    begin(name);
    appendCoordinate(out_, value);
    out_ += '"';
  }
  // The points of a polyline mapped onto the frame: "x,y x,y ...".
  void points(const Polyline& run, const Frame& frame) {
    // The run holds axis fractions with y upwards; frame.at flips y and scales, so the text is in
    // drawing units.
    begin("points");
    for (std::size_t i = 0; i < run.size(); ++i) {
      const DataPoint d = frame.at(run[i]);
      if (i > 0) out_ += ' ';
      appendCoordinate(out_, d.x);
      out_ += ',';
      appendCoordinate(out_, d.y);
    }
    out_ += '"';
  }
  void close() { out_ += "/>\n"; }
  // The tag must be the one given to open(), since the writer keeps no record of open elements.
  void closeWithText(std::string_view tag, std::string_view text) {
    out_ += '>';
    appendEscapedXml(out_, text);
    out_ += "</";
    out_ += tag;
    out_ += ">\n";
  }
  // Appended without escaping, so it suits fixed markup; text from the plot goes through
  // attribute() or closeWithText().
  void raw(std::string_view text) { out_ += text; }
  // Moves the buffer out, so it has to be the last call on the writer.
  std::string take() { return std::move(out_); }

 private:
  // Leaves the value's quote open; the caller appends the value and the closing quote.
  void begin(std::string_view name) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
  }

  std::string out_;
};

void line(SvgText& svg, std::string_view cls, DataPoint a, DataPoint b, std::string_view colour,
          double width, std::string_view dash = "") {
  svg.open("line");
  svg.attribute("class", cls);
  svg.attribute("x1", a.x);
  svg.attribute("y1", a.y);
  svg.attribute("x2", b.x);
  svg.attribute("y2", b.y);
  svg.attribute("stroke", colour);
  svg.attribute("stroke-width", width);
  // An empty dash leaves the attribute out, which SVG draws as a solid line.
  if (!dash.empty()) svg.attribute("stroke-dasharray", dash);
  svg.close();
}

void text(SvgText& svg, std::string_view cls, DataPoint at, Anchor anchor, std::string_view content,
          std::string_view colour = "#000000", std::string_view transform = "") {
  // Indexed by the numeric value of Anchor, so the names must stand in the order of that enum.
  constexpr std::array<std::string_view, 3> kAnchors{"start", "middle", "end"};
  svg.open("text");
  svg.attribute("class", cls);
  svg.attribute("x", at.x);
  svg.attribute("y", at.y);
  svg.attribute("text-anchor", kAnchors[static_cast<std::size_t>(anchor)]);
  svg.attribute("fill", colour);
  if (!transform.empty()) svg.attribute("transform", transform);
  svg.closeWithText("text", content);
}

// A gridline has one fraction, its place on its own axis; the other coordinate runs from 0 to 1 to
// cross the whole frame.
void grid(SvgText& svg, const PanelGeometry& g, const Frame& f) {
  for (const Gridline& l : g.xGrid) {
    line(svg, l.major ? "grid major" : "grid", f.at({l.at, 0}), f.at({l.at, 1}),
         l.major ? kMajorGrid : kMinorGrid, l.major ? 1 : 0.7);
  }
  for (const Gridline& l : g.yGrid) {
    line(svg, l.major ? "grid major" : "grid", f.at({0, l.at}), f.at({1, l.at}),
         l.major ? kMajorGrid : kMinorGrid, l.major ? 1 : 0.7);
  }
}

// Panels above the lowest pass numberX as false, since stacked panels share the numbers at the
// bottom. A gridline with an empty label is drawn by grid() but gets no number here.
void tickNumbers(SvgText& svg, const PanelGeometry& g, const Frame& f, bool numberX) {
  if (numberX) {
    for (const Gridline& l : g.xGrid) {
      if (!l.label.empty())
        text(svg, "tick x", {f.at({l.at, 0}).x, f.bottom() + 16}, Anchor::middle, l.label);
    }
  }
  // The text is anchored at its end, 6 units left of the frame, so numbers of different lengths
  // line up on the right. The 4 units downwards put the baseline below the gridline, which brings
  // the digits level with it.
  for (const Gridline& l : g.yGrid) {
    if (!l.label.empty())
      text(svg, "tick y", {f.left - 6, f.at({0, l.at}).y + 4}, Anchor::end, l.label);
  }
}

void axisTitles(SvgText& svg, const Panel& p, const Frame& f, bool titleX) {
  if (titleX && !p.x.title.empty()) {
    text(svg, "axis-title x", {f.left + f.width / 2, f.bottom() + 38}, Anchor::middle, p.x.title);
  }
  if (!p.y.title.empty()) {
    // With the default left margin of 76 the title stands at x = 20, clear of the frame by 56
    // units, which leaves room for the y numbers between.
    const DataPoint at{f.left - 56, f.top + f.height / 2};
    // Rotating about the text's own anchor keeps it in place; a plain rotate(-90) would turn it
    // about the drawing's origin and carry it away.
    const std::string rotation =
        "rotate(-90 " + formatCoordinate(at.x) + " " + formatCoordinate(at.y) + ")";
    text(svg, "axis-title y", at, Anchor::middle, p.y.title, "#000000", rotation);
  }
}

void bands(SvgText& svg, const PanelGeometry& g, const Frame& f) {
  for (const Shape& s : g.shapes) {
    if (s.kind != MarkerKind::band && s.kind != MarkerKind::span) continue;
    // A rect needs its upper left corner and positive sizes, but y grows downwards, so the upper
    // edge comes from s.b. In a frame with top 40 and height 100, fractions 0.2 to 0.5 give low.y
    // = 120 and high.y = 90: the rect starts at y = 90 and is 30 high.
    const DataPoint low = f.at(s.a);
    const DataPoint high = f.at(s.b);
    svg.open("rect");
    svg.attribute("class", "band");
    svg.attribute("x", low.x);
    svg.attribute("y", high.y);
    svg.attribute("width", high.x - low.x);
    svg.attribute("height", low.y - high.y);
    svg.attribute("fill", style(s.ink).colour);
    svg.attribute("fill-opacity", "0.15");
    svg.close();
  }
}

// See-through, under the curves, in the colour of the curve they go with.
void fills(SvgText& svg, const PanelGeometry& g, const Frame& f) {
  for (const Fill& fill : g.fills) {
    // An area broken by absent edges has several outlines, and each becomes a polygon of its own,
    // so the gap stays unfilled.
    for (const Polyline& outline : fill.outlines) {
      svg.open("polygon");
      svg.attribute("class", "area");
      svg.points(outline, f);
      svg.attribute("fill", style(fill.ink, fill.trace).colour);
      svg.attribute("fill-opacity", "0.18");
      svg.attribute("stroke", "none");
      svg.close();
    }
  }
}

void curves(SvgText& svg, const PanelGeometry& g, const Frame& f) {
  for (const Curve& c : g.curves) {
    const Look ink = style(c.ink, c.trace);
    // Each unbroken run is a polyline of its own, since a single one would draw a line across the
    // gaps. The runs of a curve repeat its data-series name, which ties them together.
    for (const Polyline& run : c.runs) {
      svg.open("polyline");
      svg.attribute("class", "series");
      svg.attribute("data-series", c.name);
      if (c.trace) svg.attribute("data-trace", static_cast<double>(*c.trace));
      svg.points(run, f);
      svg.attribute("fill", "none");
      svg.attribute("stroke", ink.colour);
      svg.attribute("stroke-width", curveWidth(c.ink, c.trace));
      if (!ink.dash.empty()) svg.attribute("stroke-dasharray", ink.dash);
      svg.attribute("stroke-linejoin", "round");
      svg.close();
    }
  }
}

// Comes after curves(), so lines and dots lie over the data. Bands and spans were shaded earlier
// by bands(); here a band gains just its edge line and a span nothing more.
void markerShapes(SvgText& svg, const PanelGeometry& g, const Frame& f) {
  for (const Shape& s : g.shapes) {
    const Look ink = style(s.ink, s.trace);
    switch (s.kind) {
      case MarkerKind::verticalLine:
      case MarkerKind::horizontalLine:
        line(svg, "marker", f.at(s.a), f.at(s.b), ink.colour, kStrokes.line, ink.dash);
        break;
      case MarkerKind::segment:
        line(svg, "marker", f.at(s.a), f.at(s.b), ink.colour, kStrokes.segment, ink.dash);
        break;
      case MarkerKind::point: {
        const DataPoint c = f.at(s.a);
        svg.open("circle");
        svg.attribute("class", "marker");
        svg.attribute("cx", c.x);
        svg.attribute("cy", c.y);
        svg.attribute("r", kStrokes.dotRadius);
        svg.attribute("fill", ink.colour);
        svg.close();
        break;
      }
      case MarkerKind::band:
        // Runs from (a.x, b.y) to b, which is the band's upper edge; the lower edge gets no line.
        line(svg, "marker", f.at({s.a.x, s.b.y}), f.at(s.b), ink.colour, kStrokes.bandEdge,
             ink.dash);
        break;
      case MarkerKind::span:
        break;  // the shading is all of it
    }
  }
}

void panelText(SvgText& svg, const PanelGeometry& g, const Frame& f, LegendPlace legendPlace) {
  // Placement is worked out for the labels and the legend together, and this function just draws
  // the result. The legend may be absent, in which case the labels are all there is.
  const PanelText placed = placePanelText(g, f, legendPlace);
  for (const PlacedLabel& l : placed.labels) {
    text(svg, "marker-label", l.at.at, l.at.anchor, l.text, style(l.ink, l.trace).colour);
  }
  if (!placed.legend) return;
  for (const LegendEntry& e : placed.legend->entries) {
    // An entry that stands for every trace's curve shows its stroke alone.
    if (e.trace)
      line(svg, "legend", e.swatchFrom, e.swatchTo, kBlack, curveWidth(e.ink, e.trace));
    else
      line(svg, "legend", e.swatchFrom, e.swatchTo, style(e.ink).colour, 2);
    text(svg, "legend", e.text, Anchor::start, e.name);
  }
}

// The calls run from back to front: grid, fills, bands, curves, markers, then the frame's outline
// over the ends of the lines that reach it, and the text on top. Moving fills or bands after
// curves would tint the curves. The geometry is computed once, so all the steps work from the same
// ticks and shapes.
void panel(SvgText& svg, const Panel& p, const Frame& f, bool lowest, LegendPlace legendPlace) {
  const PanelGeometry g = panelGeometry(p);
  svg.raw("<g class=\"panel\">\n");
  grid(svg, g, f);
  fills(svg, g, f);
  bands(svg, g, f);
  curves(svg, g, f);
  markerShapes(svg, g, f);
  svg.open("rect");
  svg.attribute("class", "frame");
  svg.attribute("x", f.left);
  svg.attribute("y", f.top);
  svg.attribute("width", f.width);
  svg.attribute("height", f.height);
  svg.attribute("fill", "none");
  svg.attribute("stroke", "#000000");
  svg.close();
  tickNumbers(svg, g, f, lowest);
  axisTitles(svg, p, f, lowest);
  panelText(svg, g, f, legendPlace);
  svg.raw("</g>\n");
}

void key(SvgText& svg, const Plot& plot) {
  const std::vector<KeyPlace> places = keyPlaces(plot);
  // Returning before the group is opened keeps an empty group out of a plot without a key.
  if (places.empty()) return;
  svg.raw("<g class=\"key\">\n");
  for (const KeyPlace& k : places) {
    // k.trace is a plain index, so the optional is always set and the trace's look is used;
    // Ink::primary has no effect on it.
    const Look ink = style(Ink::primary, k.trace);
    line(svg, "key", k.swatchFrom, k.swatchTo, ink.colour, 2, ink.dash);
    text(svg, "key", k.text, Anchor::start, k.name);
  }
  svg.raw("</g>\n");
}

}  // namespace

std::string writeSvg(const Plot& plot) {
  SvgText svg;
  svg.raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  svg.open("svg");
  svg.attribute("xmlns", "http://www.w3.org/2000/svg");
  svg.attribute("width", plot.width);
  svg.attribute("height", plot.height);
  svg.attribute("viewBox",
                "0 0 " + formatCoordinate(plot.width) + " " + formatCoordinate(plot.height));
  svg.attribute("font-family", "DejaVu Sans");
  svg.attribute("font-size", 12);
  // Ends the root's start tag without closing the element, because the whole drawing goes inside
  // it; the raw "</svg>" at the end is its counterpart.
  svg.raw(">\n");
  // The title element names the document and is not painted; the text element further down draws
  // the same words as the heading.
  svg.open("title");
  svg.closeWithText("title", plot.title);
  svg.open("rect");
  svg.attribute("class", "background");
  svg.attribute("width", plot.width);
  svg.attribute("height", plot.height);
  svg.attribute("fill", "#ffffff");
  svg.close();
  svg.open("text");
  svg.attribute("class", "title");
  svg.attribute("x", plot.width / 2);
  svg.attribute("y", 26);
  svg.attribute("text-anchor", "middle");
  svg.attribute("font-size", 16);
  svg.closeWithText("text", plot.title);
  Margins margins;
  // The legend's column is taken from the panels' width: in a plot 800 wide they shrink from 700
  // to 550 units.
  if (plot.legend == LegendPlace::right) margins.right += kLegendColumn;
  const std::vector<Frame> frames = panelFrames(plot, margins);
  for (std::size_t i = 0; i < plot.panels.size(); ++i) {
    // frames has one entry per panel in the same order, so one index serves both. Just the last
    // panel is told to number and title its x axis.
    panel(svg, plot.panels[i], frames[i], i + 1 == plot.panels.size(), plot.legend);
  }
  key(svg, plot);
  svg.raw("</svg>\n");
  return svg.take();
}

}  // namespace norvek
