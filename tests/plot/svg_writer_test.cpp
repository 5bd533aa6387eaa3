/*
 * Checks the SVG text that writeSvg produces by parsing it back into elements and comparing their
 * classes, coordinates, colours and text with values worked out by hand. samplePlot builds a
 * one-panel plot; tracedPlot extends it with a second trace, an area and a key. The tests pick
 * elements by tag and class, in document order, so an index such as series[1] relies on the order
 * of drawing. Some properties, such as escaping and the lack of references, are checked on the raw
 * text instead.
 */
#include "plot/svg_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>

#include "plot/plot_key.h"
#include "plot/trace_palette.h"
#include "svg_elements.h"

namespace norvek {
namespace {

using testing::parseSvg;
using testing::select;

// 400 × 300 with the default margins: the frame is x 76..376, y 40..248.
Plot samplePlot(std::string title = "Sample") {
  Panel p{makeLogAxis(10, 1000, "Frequency (Hz)"), makeLinearAxis(-10, 10, "Level", "dB"), {}, {}};
  // The last point, at 20, lies above the y axis's limit of 10, so the curve has to be cut at the
  // top of the frame.
  p.series.push_back({"level", Ink::primary, {{10, -10}, {100, 0}, {1000, 20}}});
  p.markers.push_back(verticalLine(100, Ink::figure, "fc 100 Hz"));
  p.markers.push_back(pointMarker(1000, -10, Ink::figure, "corner"));
  return {std::move(title), 400, 300, {std::move(p)}};
}

// Splits a points attribute, "x,y" pairs separated by spaces, into numbers, so that vertices can
// be compared as values.
std::vector<std::pair<double, double>> points(const std::string& list) {
  std::vector<std::pair<double, double>> out;
  std::istringstream in(list);
  std::string pair;
  while (in >> pair) {
    const std::size_t comma = pair.find(',');
    out.emplace_back(std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1)));
  }
  return out;
}

TEST(SvgWriter, DocumentWithViewBoxFontAndNoExternalReferences) {
  const std::string svg = writeSvg(samplePlot());
  const auto elements = parseSvg(svg);
  ASSERT_FALSE(elements.empty());
  const auto& root = elements.front();
  EXPECT_EQ(root.tag, "svg");
  EXPECT_EQ(root["xmlns"], "http://www.w3.org/2000/svg");
  EXPECT_EQ(root["viewBox"], "0 0 400 300");
  EXPECT_EQ(root["font-family"], "DejaVu Sans");
  // Searched in the raw text, so that a reference in any element or attribute would be found.
  EXPECT_EQ(svg.find("href"), std::string::npos);
  EXPECT_EQ(svg.find("url("), std::string::npos);
  EXPECT_EQ(svg.find("<image"), std::string::npos);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

TEST(SvgWriter, MarksAndCurvesSitWhereTheAxesPutThem) {
  const auto elements = parseSvg(writeSvg(samplePlot()));
  const auto frame = select(elements, "rect", "frame");
  ASSERT_EQ(frame.size(), 1u);
  EXPECT_EQ(frame[0].number("x"), 76);
  EXPECT_EQ(frame[0].number("y"), 40);
  EXPECT_EQ(frame[0].number("width"), 300);
  EXPECT_EQ(frame[0].number("height"), 208);

  const auto lines = select(elements, "line", "marker");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].number("x1"), 226);  // 100 Hz: the middle of two decades
  EXPECT_EQ(lines[0].number("x2"), 226);
  // SVG's y grows downwards: the line starts at the bottom of the frame, y = 248, and ends at the
  // top, y = 40.
  EXPECT_EQ(lines[0].number("y1"), 248);
  EXPECT_EQ(lines[0].number("y2"), 40);

  const auto dots = select(elements, "circle", "marker");
  ASSERT_EQ(dots.size(), 1u);
  EXPECT_EQ(dots[0].number("cx"), 376);
  EXPECT_EQ(dots[0].number("cy"), 248);

  // The curve leaves the top of the panel (10 dB) at 316.23 Hz.
  const auto series = select(elements, "polyline", "series");
  ASSERT_EQ(series.size(), 1u);
  EXPECT_EQ(series[0]["data-series"], "level");
  const auto p = points(series[0]["points"]);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0], (std::pair{76.0, 248.0}));
  EXPECT_EQ(p[1], (std::pair{226.0, 144.0}));
  // From (100, 0) to (1000, 20) the height runs from fraction 0.5 to 1.5 and reaches 1 halfway.
  // That is x fraction 0.75, or 76 + 300 · 0.75 = 301.
  EXPECT_EQ(p[2], (std::pair{301.0, 40.0}));
}

TEST(SvgWriter, TicksAndLabelsAreWrittenAsText) {
  const auto elements = parseSvg(writeSvg(samplePlot()));
  std::vector<std::string> x;
  for (const auto& t : select(elements, "text", "tick")) {
    // Both axes' numbers carry the class tick; the second class, x, tells them apart.
    if (t.hasClass("x")) x.push_back(t.text);
  }
  EXPECT_EQ(x, (std::vector<std::string>{"10", "20", "50", "100", "200", "500", "1k"}));
  std::vector<std::string> labels;
  for (const auto& t : select(elements, "text", "marker-label")) labels.push_back(t.text);
  EXPECT_EQ(labels, (std::vector<std::string>{"fc 100 Hz", "corner"}));
  const auto titles = select(elements, "text", "axis-title");
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_EQ(titles[0].text, "Frequency (Hz)");
  EXPECT_EQ(titles[1].text, "Level (dB)");
  EXPECT_FALSE(titles[1]["transform"].empty());  // the y title runs upwards
}

TEST(SvgWriter, TextIsEscaped) {
  // The control character \x01 is not allowed in XML 1.0 even as an entity, so it has to be
  // dropped rather than escaped.
  Plot plot = samplePlot("<G & T> \"a\" 'b'\x01");
  plot.panels[0].series[0].name = "\"x\" & <y>";
  const std::string svg = writeSvg(plot);
  // With the closing tag in the search string, the match also shows that nothing was left in place
  // of the dropped character.
  EXPECT_NE(svg.find("&lt;G &amp; T&gt; &quot;a&quot; &apos;b&apos;</text>"), std::string::npos);
  EXPECT_EQ(svg.find('\x01'), std::string::npos);
  const auto elements = parseSvg(svg);
  EXPECT_EQ(select(elements, "text", "title")[0].text, "<G & T> \"a\" 'b'");
  EXPECT_EQ(select(elements, "polyline", "series")[0]["data-series"], "\"x\" & <y>");
}

TEST(SvgWriter, SameTextOnEveryRun) {
  const std::string first = writeSvg(samplePlot());
  EXPECT_EQ(writeSvg(samplePlot()), first);
  // Coordinates are plain and short: no exponents, at most two decimals.
  const std::regex longNumber("[0-9][eE][-+]?[0-9]|[0-9]\\.[0-9]{3}");
  for (const auto& e : parseSvg(first)) {
    for (const char* name :
         {"x", "y", "x1", "y1", "x2", "y2", "cx", "cy", "width", "height", "points"}) {
      // An element without the attribute yields an empty string, which the pattern does not match,
      // so one list of names serves every tag.
      EXPECT_FALSE(std::regex_search(e[name], longNumber))
          << e.tag << " " << name << "=" << e[name];
    }
  }
}

TEST(SvgWriter, OnlyTheLowestPanelNumbersTheSharedXAxis) {
  Plot plot = samplePlot();
  plot.height = 500;
  // A copy of the first panel, so both have the same x axis; push_back may take an element of its
  // own vector.
  plot.panels.push_back(plot.panels[0]);
  const auto elements = parseSvg(writeSvg(plot));
  const auto frames = select(elements, "rect", "frame");
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_LT(frames[0].number("y") + frames[0].number("height"), frames[1].number("y"));
  int xTicks = 0;
  for (const auto& t : select(elements, "text", "tick")) {
    if (t.hasClass("x")) {
      ++xTicks;
      EXPECT_GT(t.number("y"), frames[1].number("y") + frames[1].number("height"));
    }
  }
  // Seven is the count for a single axis, 10 to 1k; numbers under both panels would give 14.
  EXPECT_EQ(xTicks, 7);
}

// The sample with a second trace over it, a band around the first, and
// the key.
Plot tracedPlot(std::size_t keyEntries = 2) {
  Plot plot = samplePlot();
  Panel& p = plot.panels[0];
  p.series[0].trace = 0;
  // The trailing 1 is the trace. This curve shares the name "level" with the first trace's, which
  // lets the legend test see the two merged into one entry.
  p.series.push_back({"level", Ink::primary, {{10, -8}, {100, 2}, {1000, 8}}, 1});
  p.series.push_back({"echo", Ink::secondary, {{10, -6}, {1000, -6}}, 1});
  p.markers[0].trace = 0;
  p.markers[1].trace = 1;
  // The low edge starts below the axis at -12 and the high edge ends above it at 30, so the
  // outline is cut at both the bottom and the top of the frame.
  p.areas.push_back({Ink::primary, 0, {10, 100, 1000}, {-12, -2, 5}, {-8, 4, 30}});
  std::vector<std::string> names;
  for (std::size_t i = 0; i < keyEntries; ++i) names.push_back("network " + std::to_string(i));
  addKey(plot, names);
  return plot;
}

// The palette colour of a trace in the form in which the writer puts it into stroke and fill. The
// index must lie within the palette; the tests use 0 and 1.
std::string colourOf(std::size_t trace) {
  return hexColour(kTracePalette[trace].colour);
}

TEST(SvgWriter, TracesAreDrawnInTheirPaletteStyle) {
  const auto elements = parseSvg(writeSvg(tracedPlot()));
  const auto series = select(elements, "polyline", "series");
  ASSERT_EQ(series.size(), 3u);
  EXPECT_EQ(series[0]["stroke"], colourOf(0));
  // A missing attribute also reads as an empty string, so a solid line may simply have no
  // stroke-dasharray.
  EXPECT_EQ(series[0]["stroke-dasharray"], "") << "the first trace is solid";
  EXPECT_EQ(series[1]["stroke"], colourOf(1));
  EXPECT_EQ(series[1]["stroke-dasharray"], kTracePalette[1].dash);
  EXPECT_EQ(series[1]["data-trace"], "1");
  EXPECT_LT(series[2].number("stroke-width"), series[1].number("stroke-width"))
      << "a trace's secondary curve is the lighter";
  EXPECT_EQ(select(elements, "line", "marker")[0]["stroke"], colourOf(0));
  EXPECT_EQ(select(elements, "circle", "marker")[0]["fill"], colourOf(1));
  for (const auto& label : select(elements, "text", "marker-label"))
    EXPECT_TRUE(label["fill"] == colourOf(0) || label["fill"] == colourOf(1)) << label.text;

  // The legend names each curve once, by its stroke; the key says which
  // colour is which.
  std::vector<std::string> legend;
  for (const auto& t : select(elements, "text", "legend")) legend.push_back(t.text);
  // Three curves give two entries, because "level" occurs in both traces.
  EXPECT_EQ(legend, (std::vector<std::string>{"level", "echo"}));
  for (const auto& swatch : select(elements, "line", "legend"))
    EXPECT_EQ(swatch["stroke"], "#000000");
}

TEST(SvgWriter, AnAreaIsFilledUnderTheCurvesInsideTheFrame) {
  const std::string svg = writeSvg(tracedPlot());
  const auto elements = parseSvg(svg);
  const auto areas = select(elements, "polygon", "area");
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0]["fill"], colourOf(0));
  EXPECT_LT(std::stod(areas[0]["fill-opacity"]), 1);
  // SVG paints in document order, so what comes earlier in the text lies underneath.
  EXPECT_LT(svg.find("class=\"area\""), svg.find("class=\"series\"")) << "drawn first";
  // Frame x 76..376, y 40..248; the high edge runs off the top.
  bool onTop = false;
  for (const auto& [x, y] : points(areas[0]["points"])) {
    EXPECT_GE(x, 76);
    EXPECT_LE(x, 376);
    EXPECT_GE(y, 40);
    EXPECT_LE(y, 248);
    // The high edge climbs from 4 at 100 Hz to 30 at 1000 Hz and meets 10 at 6/26 of the way, near
    // x = 261. An exact 40 is expected there, since the cut puts the vertex on the border.
    onTop |= y == 40;
  }
  EXPECT_TRUE(onTop);
}

// The key sits under the x axis's title, in rows of columns that fit the
// width; its entries cover neither each other nor the frames.
TEST(SvgWriter, TheKeyGoesUnderThePanelsInRowsThatFit) {
  // Two entries and then twelve, which need more rows at this width, so that neighbours are
  // checked across rows as well as columns.
  for (const std::size_t entries : {2u, 12u}) {
    SCOPED_TRACE(entries);
    const Plot plot = tracedPlot(entries);
    const auto elements = parseSvg(writeSvg(plot));
    const auto names = select(elements, "text", "key");
    const auto swatches = select(elements, "line", "key");
    ASSERT_EQ(names.size(), entries);
    ASSERT_EQ(swatches.size(), entries);
    EXPECT_EQ(swatches[1]["stroke"], colourOf(1));
    EXPECT_EQ(swatches[1]["stroke-dasharray"], kTracePalette[1].dash);
    // The first axis title is the x axis's, and the key has to start below its baseline.
    const double xTitle = select(elements, "text", "axis-title")[0].number("y");
    const std::vector<KeyPlace> places = keyPlaces(plot);
    for (std::size_t i = 0; i < places.size(); ++i) {
      EXPECT_EQ(names[i].text, "network " + std::to_string(i));
      EXPECT_GT(places[i].box.top, xTitle);
      EXPECT_LE(places[i].box.bottom, plot.height);
      EXPECT_LE(places[i].box.right, plot.width);
      // Comparing with the earlier boxes only still covers each pair once.
      for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(places[i].box.overlaps(places[j].box));
    }
  }
  EXPECT_GT(keyHeight(tracedPlot(12).key, 400), keyHeight(tracedPlot(2).key, 400)) << "more rows";
  // A plot without a key reserves no height for one.
  EXPECT_EQ(keyHeight({}, 400), 0);
}

}  // namespace
}  // namespace norvek
