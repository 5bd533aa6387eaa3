// A panel of the plot model drawn with the console's own means: its area as
// a viewport with a frame, a logical window over it, lines for the grid,
// the curves and the markers, and the numbers of its axes in the cells
// around it. The geometry (ticks, clipping, what is visible) is the plot
// model's; only the mapping onto the area is done here.
#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string_view>

#include "console/console.h"
#include "plot/plot_model.h"
#include "screen/analysis_page_layout.h"

namespace norvek {

// The pixel column and row of an axis fraction inside an area, for the text
// that goes beside it.
int pixelColumn(const PlotArea& area, double fraction);
int pixelRow(const PlotArea& area, double fraction);

// The text row for a label of the pixel row `pixelY`: the row whose centre
// is nearest, the one that holds the pixel. None where that centre is more
// than kLabelRowSlack pixels off, where the label would read as the number
// of a line a row away.
std::optional<int> labelRow(int pixelY);

// Text at a cell in a colour, without a line end, so that nothing scrolls.
void printAt(Console& console, int row, int column, std::string_view text, int colour);

// Labels in the text grid that keep clear of each other: a label takes its
// cells only when they and the cell on either side of it are free.
class GridLabels {
 public:
  explicit GridLabels(Console& console) : console_(console) {}

  // Prints `text` from (row, column) in `colour` when it fits within
  // firstColumn…lastColumn and is clear; returns whether it was printed.
  bool place(int row, int column, std::string_view text, int colour, int firstColumn,
             int lastColumn);

 private:
  Console& console_;
  std::array<std::bitset<kGridColumns + 2>, kGridRows + 1> used_{};
};

// Frame, band, grid, curves and markers of `panel` in `area`. Leaves the
// viewport on the area.
void drawPanel(Console& console, const Panel& panel, const PlotArea& area);

// The numbered ticks of the y axis, right-aligned in the area's label
// columns, each on its labelRow() where there is room; the major ones (the
// decades of a log axis) get their room first.
void labelYAxis(GridLabels& labels, const Axis& y, const PlotArea& area);

// The numbered ticks of the x axis on `row`, centred on their ticks; the
// major ones get their room first, and a log axis numbers only its decades.
void labelXAxis(GridLabels& labels, const Axis& x, const PlotArea& area, int row);

// A name centred over an x position (a fraction of the axis) on `row`.
void labelAtX(GridLabels& labels, const PlotArea& area, double fraction, int row,
              std::string_view text, int colour);

// A name in the y label columns, on the labelRow() of a y position.
// Returns whether it was placed.
bool labelAtY(GridLabels& labels, const PlotArea& area, double fraction, std::string_view text,
              int colour);

// The name of a line across the area at a y position that depends on the
// data: in the y label columns where labelAtY() places it, or else beside
// the line's end in the margin right of the frame, on the row that holds
// the line, where the area leaves room for it there.
void labelLine(GridLabels& labels, const PlotArea& area, double fraction, std::string_view text,
               int colour);

}  // namespace norvek
