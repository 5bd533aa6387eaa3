// Where the loop-analysis page puts everything, in the cells of the text
// grid and the pixels of the page: the title and foot rows, the two plots
// on top (the Bode plot's two panels on the left, the frequency error on
// the right), the reason in their place when there is nothing to analyse,
// and the table of figures below. Colours are those of the main screen's
// palette.
#pragma once

#include <array>
#include <string_view>

#include "base/grid_geometry.h"
#include "plot/plot_model.h"

namespace norvek {

// A plotting area in pixels, both corners inside it; its frame is drawn one
// pixel outside. The numbers of its y axis end in `labelEndColumn`, and its
// labels stay within the columns firstColumn…lastColumn.
struct PlotArea {
  int x1, y1, x2, y2;
  int labelEndColumn;
  int firstColumn, lastColumn;
};

// The pixel row at the centre of a text row (7.5 px down its 16, so half a
// pixel above the middle). An area whose top and bottom are such rows has
// one grid interval per text row, each line beside the row that numbers it.
constexpr int rowCentre(int row) {
  return (row - 1) * kCellHeight + kCellHeight / 2 - 1;
}

// The Bode plot's two panels on rows 4 to 9 (five intervals) and 10 to 14
// (four), the step plot's one on rows 4 to 14 (ten); the step plot leaves
// its last two columns free for the name of a line that falls between rows.
inline constexpr PlotArea kMagnitudeArea{41, rowCentre(4), 310, rowCentre(9), 5, 1, 40};
inline constexpr PlotArea kPhaseArea{41, rowCentre(10), 310, rowCentre(14), 5, 1, 40};
inline constexpr PlotArea kStepArea{369, rowCentre(4), 622, rowCentre(14), 45, 41, 80};

// Text rows between an area's top and bottom lines.
constexpr int rowIntervals(const PlotArea& area) {
  return (area.y2 - area.y1) / kCellHeight;
}

// The steps of the Bode plot's y axes on the page: dB in 1-2-2.5-5 steps,
// and degrees in steps that divide 180, so that −180° is always a line.
inline constexpr std::array<double, 16> kMagnitudeSteps{1,   2,   2.5, 5,   10,   20,   25,   50,
                                                        100, 200, 250, 500, 1000, 2000, 2500, 5000};
inline constexpr std::array<double, 12> kPhaseSteps{1, 2, 5, 10, 15, 20, 30, 45, 60, 90, 180, 360};

// Lines are drawn through a logical window of this many units across each
// area, both ways, so that a fraction of an axis keeps its sub-pixel place.
inline constexpr int kPlotUnits = 10000;

inline constexpr int kTitleRow = 1;
inline constexpr std::string_view kTitleText = "  Loop analysis  ";
inline constexpr int kTitleColumn = 32;
inline constexpr int kHeadingRow = 2;
inline constexpr std::string_view kBodeHeading = "|G| (dB) and phase of G (\xF8)";
inline constexpr int kBodeHeadingColumn = 6;
inline constexpr std::string_view kStepHeading = "|frequency error| (Hz)";
inline constexpr int kStepHeadingColumn = 47;
inline constexpr int kMarkerRow = 3;      // fc, fr, lock and Ts over their lines
inline constexpr int kTickLabelRow = 15;  // the numbers of the x axes
inline constexpr int kAxisTitleRow = 16;
inline constexpr int kUnderlineRow = 29;
inline constexpr int kFootRow = 30;
inline constexpr std::string_view kFootText =
    "    < F2 > loop analysis of the network on the main screen     any key returns";

// The reason there is nothing to analyse, where the plots would be.
inline constexpr int kReasonRow = 5;
inline constexpr int kReasonColumn = 6;
inline constexpr int kReasonWidth = 70;
inline constexpr std::string_view kReasonHeading = "No loop analysis for these inputs:";
// Why there is no step plot, in its place.
inline constexpr int kStepReasonColumn = 47;
inline constexpr int kStepReasonWidth = 33;

// Colours (palette indices of the main screen).
inline constexpr int kPageBandColour = 14;  // the title bar's shading and the underline
inline constexpr int kPageTextColour = 3;   // title, headings, labels of the table, foot
inline constexpr int kValueColour = 7;      // numbers of the plots and the table
inline constexpr int kReasonColour = 14;
inline constexpr int kFrameColour = 7;
inline constexpr int kGridColour = 8;

// By the role of a curve or a marker (plot/plot_model.h's Ink order).
inline constexpr std::array<int, 5> kInkColours{
    15,  // primary: |G|, the phase, |frequency error|
    11,  // secondary
    14,  // figure: fc, PM, gain margin, lock time
    3,   // reference: fr, 0 dB, −180°, Ts
    2,   // band: |error| within fe
};
constexpr int inkColour(Ink ink) {
  return kInkColours[static_cast<std::size_t>(ink)];
}

// Pixels of the stubs that stand for the ticks that get no grid line, and
// half the width of a margin drawn as a bar on its frequency line.
inline constexpr int kTickStub = 3;
// A band is hatched with a line every few pixel rows, so that the grid and
// the curve stay visible inside it.
inline constexpr int kBandHatch = 3;
inline constexpr int kBarHalfWidth = 1;
// A y label sits on a text row whose centre is at most this many pixels
// from its grid line.
inline constexpr double kLabelRowSlack = 4;
inline constexpr int kPointRadius = 2;

}  // namespace norvek
