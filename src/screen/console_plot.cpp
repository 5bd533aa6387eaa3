/*
 * Turns axis fractions into two kinds of coordinates: logical units for the lines and circles
 * inside a plot area, and pixels, then text cells, for the labels around it. drawPanel() sets the
 * viewport and the logical window that the drawing helpers rely on, so these run after that. The
 * labelling functions need neither; they work from the PlotArea and place their text through
 * GridLabels, whose record of taken cells they share when given the same object. Cells go to the
 * first label that asks, so the order of the calls decides which labels appear.
 */
#include "screen/console_plot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "plot/plot_geometry.h"
#include "screen/pc_text.h"

namespace norvek {
namespace {

// An axis fraction as a logical coordinate of the area's window.
int logical(double fraction) {
  // The clamp puts a fraction beyond the axis on the area's edge: 1.2 gives kPlotUnits, just as
  // 1.0 does.
  return static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * kPlotUnits));
}

// The same, moved by whole pixels across the area (x) or up it (y).
int logicalX(const PlotArea& area, double fraction, int pixels) {
  // The shift is added after the clamp, so the result may pass the edge by that many pixels. With
  // 200 pixels from x1 to x2, a shift of 2 adds a hundredth of kPlotUnits.
  return logical(fraction) +
         static_cast<int>(std::lround(pixels * double(kPlotUnits) / (area.x2 - area.x1)));
}
int logicalY(const PlotArea& area, int pixels) {
  return static_cast<int>(std::lround(pixels * double(kPlotUnits) / (area.y2 - area.y1)));
}

int cellColumn(int pixelX) {
  // Cells count from 1, so pixels 0 to kCellWidth - 1 give column 1. The pixel must not be
  // negative, because integer division rounds towards zero.
  return pixelX / kCellWidth + 1;
}
int cellRow(int pixelY) {
  return pixelY / kCellHeight + 1;
}

bool inside(double fraction) {
  // A NaN fails both comparisons and so counts as outside.
  return fraction >= 0 && fraction <= 1;
}

// A band is hatched across the area, from its top row down to its bottom
// row, which always gets its line.
void hatchBand(Console& console, const Shape& band, const PlotArea& area) {
  const int top = pixelRow(area, band.b.y);
  const int bottom = pixelRow(area, band.a.y);
  // Stepping in whole pixels keeps the lines evenly spaced. With bottom 200, top 190 and a step of
  // 4, they fall on rows 200, 196 and 192.
  for (int y = bottom; y >= top; y -= kBandHatch) {
    const int at = logicalY(area, area.y2 - y);
    console.drawLine(0, at, kPlotUnits, at, inkColour(band.ink));
  }
}

void drawGrid(Console& console, const PanelGeometry& g, const PlotArea& area) {
  const int stubY = logicalY(area, kTickStub);
  for (const Gridline& line : g.xGrid) {
    const int x = logical(line.at);
    if (line.major) {
      console.drawLine(x, 0, x, kPlotUnits, kGridColour);
    } else {
      // A minor line is only a stub at each end, in the frame's colour.
      console.drawLine(x, 0, x, stubY, kFrameColour);
      console.drawLine(x, kPlotUnits - stubY, x, kPlotUnits, kFrameColour);
    }
  }
  const int stubX = logicalX(area, 0, kTickStub);
  for (const Gridline& line : g.yGrid) {
    const int y = logical(line.at);
    if (line.major) {
      console.drawLine(0, y, kPlotUnits, y, kGridColour);
    } else {
      console.drawLine(0, y, stubX, y, kFrameColour);
      console.drawLine(kPlotUnits - stubX, y, kPlotUnits, y, kFrameColour);
    }
  }
}

void drawCurves(Console& console, const PanelGeometry& g) {
  for (const Curve& curve : g.curves) {
    for (const Polyline& run : curve.runs) {
      // Starting at 1 means that a run of one point draws nothing; separate runs are not joined,
      // so gaps in a curve stay open.
      for (std::size_t i = 1; i < run.size(); ++i) {
        console.drawLine(logical(run[i - 1].x), logical(run[i - 1].y), logical(run[i].x),
                         logical(run[i].y), inkColour(curve.ink));
      }
    }
  }
}

// Lines across the area as they are; a segment (a margin) as a bar a few
// pixels wide, so that it stands out on the frequency line it lies on.
void drawShape(Console& console, const Shape& s, const PlotArea& area) {
  const int colour = inkColour(s.ink);
  switch (s.kind) {
    case MarkerKind::verticalLine:
    case MarkerKind::horizontalLine:
      console.drawLine(logical(s.a.x), logical(s.a.y), logical(s.b.x), logical(s.b.y), colour);
      break;
    case MarkerKind::segment:
      // One line per pixel offset, the middle one on the true position: a half width of 1 would
      // give three lines.
      for (int dx = -kBarHalfWidth; dx <= kBarHalfWidth; ++dx) {
        console.drawLine(logicalX(area, s.a.x, dx), logical(s.a.y), logicalX(area, s.b.x, dx),
                         logical(s.b.y), colour);
      }
      break;
    case MarkerKind::point:
      // The radius is converted from pixels with the area's width, the scale logicalX() uses.
      console.drawCircle(
          logical(s.a.x), logical(s.a.y),
          static_cast<float>(kPointRadius * double(kPlotUnits) / (area.x2 - area.x1)), colour);
      break;
    case MarkerKind::band:
      break;  // hatched before the grid
    case MarkerKind::span:
      break;  // no plot of the page has one
  }
}

}  // namespace

std::optional<int> labelRow(int pixelY) {
  const int row = cellRow(pixelY);
  // An even cell height puts the centre between two pixels: at 16 pixels, row 2 covers 16 to 31
  // and its centre is 23.5.
  const double centre = (row - 1) * kCellHeight + (kCellHeight - 1) / 2.0;
  if (std::abs(pixelY - centre) > kLabelRowSlack) return std::nullopt;
  return row;
}

int pixelColumn(const PlotArea& area, double fraction) {
  // Unlike logical(), this does not clamp, so callers check the fraction first where it matters.
  return area.x1 + static_cast<int>(std::lround(fraction * (area.x2 - area.x1)));
}

int pixelRow(const PlotArea& area, double fraction) {
  // Pixel rows count downwards while fractions grow upwards: with y1 = 100 and y2 = 300, 0.25
  // gives row 250.
  return area.y2 - static_cast<int>(std::lround(fraction * (area.y2 - area.y1)));
}

void printAt(Console& console, int row, int column, std::string_view text, int colour) {
  console.setTextColour(colour);
  console.moveCursor(row, column);
  console.putText(text);
}

bool GridLabels::place(int row, int column, std::string_view text, int colour, int firstColumn,
                       int lastColumn) {
  // The byte count is taken as the width in cells, so the text must already have one byte per
  // character.
  const int last = column + static_cast<int>(text.size()) - 1;
  if (text.empty() || row < 1 || row > kGridRows || column < firstColumn || last > lastColumn)
    return false;
  // The check reaches one cell beyond each end, and the two spare bits of a row keep that in range
  // for columns 1 to kGridColumns. After a label in 5 to 7, one starting at 8 is refused and one
  // at 9 fits.
  for (int c = column - 1; c <= last + 1; ++c) {
    if (used_[row][c]) return false;
  }
  for (int c = column; c <= last; ++c) used_[row][c] = true;
  printAt(console_, row, column, text, colour);
  return true;
}

void drawPanel(Console& console, const Panel& panel, const PlotArea& area) {
  const PanelGeometry g = panelGeometry(panel);
  // The viewport comes before the logical window, which is laid over it.
  console.setViewport(area.x1, area.y1, area.x2, area.y2, std::nullopt, kFrameColour);
  console.setLogicalWindow(0, 0, kPlotUnits, kPlotUnits);
  // Bands go first so that the grid and curves stay visible on top; the other markers are drawn
  // last.
  for (const Shape& s : g.shapes) {
    if (s.kind == MarkerKind::band) hatchBand(console, s, area);
  }
  drawGrid(console, g, area);
  drawCurves(console, g);
  for (const Shape& s : g.shapes) drawShape(console, s, area);
}

void labelYAxis(GridLabels& labels, const Axis& y, const PlotArea& area) {
  // A placed label is never moved, so the major ticks must claim their cells in a pass of their
  // own.
  for (const bool majorPass : {true, false}) {
    for (const Tick& tick : y.ticks) {
      const double at = y.fraction(tick.value);
      if (tick.major != majorPass || tick.label.empty() || !inside(at)) continue;
      labelAtY(labels, area, at, pcText(tick.label), kValueColour);
    }
  }
}

void labelXAxis(GridLabels& labels, const Axis& x, const PlotArea& area, int row) {
  // A log axis numbers its decades alone: with the 1-2-5 ticks between
  // them that find room, the row would read as an irregular set.
  const bool decadesOnly = x.scale == AxisScale::logarithmic;
  for (const bool majorPass : {true, false}) {
    for (const Tick& tick : x.ticks) {
      const double at = x.fraction(tick.value);
      if (tick.major != majorPass || tick.label.empty() || !inside(at)) continue;
      if (decadesOnly && !tick.major) continue;
      labelAtX(labels, area, at, row, pcText(tick.label), kValueColour);
    }
  }
}

void labelAtX(GridLabels& labels, const PlotArea& area, double fraction, int row,
              std::string_view text, int colour) {
  if (!inside(fraction)) return;
  const int width = static_cast<int>(text.size()) * kCellWidth;
  // The added half cell makes the division in cellColumn() round to the nearest cell. With cells 8
  // pixels wide, three characters start 8 pixels left of the position, which puts the middle one
  // on its cell.
  const int left = pixelColumn(area, fraction) - width / 2 + kCellWidth / 2;
  labels.place(row, cellColumn(std::max(left, 0)), text, colour, area.firstColumn, area.lastColumn);
}

bool labelAtY(GridLabels& labels, const PlotArea& area, double fraction, std::string_view text,
              int colour) {
  if (!inside(fraction)) return false;
  const std::optional<int> row = labelRow(pixelRow(area, fraction));
  if (!row) return false;
  // Counts back from the last label column: three characters ending in column 8 start in column 6.
  return labels.place(*row, area.labelEndColumn - static_cast<int>(text.size()) + 1, text, colour,
                      area.firstColumn, area.labelEndColumn);
}

void labelLine(GridLabels& labels, const PlotArea& area, double fraction, std::string_view text,
               int colour) {
  // The margin is tried whenever the label columns fail, be it for a distant row centre, taken
  // cells or too long a text.
  if (!inside(fraction) || labelAtY(labels, area, fraction, text, colour)) return;
  // The first column clear of the frame, one pixel right of the area.
  const int column = cellColumn(area.x2 + 1) + 1;
  labels.place(cellRow(pixelRow(area, fraction)), column, text, colour, column, area.lastColumn);
}

}  // namespace norvek
