/*
 * Paints a finished report onto the console and runs the page until a key is pressed.
 * showAnalysisPage copies the console, has the report computed and painted, waits and restores the
 * copy. Painting sets the rows and palette first, then the bars, then either the failure reason or
 * both plots and the table. The painters dereference optional figures without testing them, so
 * they rely on analyseInputs having filled them whenever failure is empty.
 */
#include "screen/analysis_page.h"

#include <memory>
#include <string>

#include "screen/analysis_page_layout.h"
#include "screen/analysis_table.h"
#include "screen/console_plot.h"
#include "screen/main_screen.h"
#include "screen/pc_text.h"

namespace norvek {
namespace {

constexpr char kShade = static_cast<char>(176);  // light shade of code page 437
constexpr char kUnderscore = '_';
constexpr double kPhaseCrossing = -180;  // degrees: the phase margin is the gap to it

// The main screen's bars: a shaded title row and an underlined foot.
void paintPageBars(Console& console) {
  // The shading fills the whole row, so the title has to be printed after it.
  printAt(console, kTitleRow, 1, std::string(kGridColumns, kShade), kPageBandColour);
  printAt(console, kTitleRow, kTitleColumn, kTitleText, kPageTextColour);
  printAt(console, kUnderlineRow, 1, std::string(kGridColumns, kUnderscore), kPageBandColour);
  printAt(console, kFootRow, 1, kFootText, kPageTextColour);
}

void printWrapped(Console& console, int row, int column, std::string_view utf8, std::size_t width) {
  // Converted before wrapping, so that width counts characters on the screen and not UTF-8 bytes.
  for (const std::string& line : wrapText(pcText(utf8), width)) {
    printAt(console, row++, column, line, kReasonColour);
  }
}

void paintReason(Console& console, std::string_view reason) {
  printAt(console, kReasonRow, kReasonColumn, kReasonHeading, kReasonColour);
  printWrapped(console, kReasonRow + 2, kReasonColumn, reason, kReasonWidth);
}

// The title of an x axis, centred under its area.
void printAxisTitle(Console& console, const PlotArea& area, std::string_view utf8) {
  const std::string text = pcText(utf8);
  // The middle pixel, (41 + 310) / 2 = 175 for the phase area, becomes the 1-based column of the
  // cell holding it; half the text's length is then taken off.
  const int centre = (area.x1 + area.x2) / 2 / kCellWidth + 1;
  printAt(console, kAxisTitleRow, centre - static_cast<int>(text.size()) / 2, text,
          kPageTextColour);
}

void paintBode(Console& console, GridLabels& labels, const AnalysisReport& r) {
  const Panel& magnitude = r.bode.panels[0];
  const Panel& phase = r.bode.panels[1];
  printAt(console, kHeadingRow, kBodeHeadingColumn, kBodeHeading, kPageTextColour);
  drawPanel(console, magnitude, kMagnitudeArea);
  drawPanel(console, phase, kPhaseArea);

  // The magnitude panel's x axis also numbers the phase panel below, so both have to span the same
  // frequencies.
  const Axis& f = magnitude.x;
  labelAtX(labels, kMagnitudeArea, f.fraction(*r.analysis.fc), kMarkerRow, "fc",
           inkColour(Ink::figure));
  labelAtX(labels, kMagnitudeArea, f.fraction(r.conditions.fr), kMarkerRow, "fr",
           inkColour(Ink::reference));
  labelLine(labels, kPhaseArea, phase.y.fraction(kPhaseCrossing), "-180",
            inkColour(Ink::reference));
  labelYAxis(labels, magnitude.y, kMagnitudeArea);
  labelYAxis(labels, phase.y, kPhaseArea);
  labelXAxis(labels, f, kPhaseArea, kTickLabelRow);
  printAxisTitle(console, kPhaseArea, f.title);
}

void paintStep(Console& console, GridLabels& labels, const AnalysisReport& r) {
  printAt(console, kHeadingRow, kStepHeadingColumn, kStepHeading, kPageTextColour);
  // Without a step plot the Bode plot and the table still stand; only this half gives a reason.
  if (!r.step) {
    printWrapped(console, kReasonRow, kStepReasonColumn, r.stepProblem, kStepReasonWidth);
    return;
  }
  const Panel& p = r.step->panels[0];
  drawPanel(console, p, kStepArea);
  // analyseInputs makes a step plot only when there is a lock time, so the dereference holds.
  labelAtX(labels, kStepArea, p.x.fraction(*r.analysis.lock.time), kMarkerRow, "lock",
           inkColour(Ink::figure));
  labelAtX(labels, kStepArea, p.x.fraction(r.settlingTime), kMarkerRow, "Ts",
           inkColour(Ink::reference));
  labelLine(labels, kStepArea, p.y.fraction(r.conditions.fe), "fe", inkColour(Ink::band));
  labelYAxis(labels, p.y, kStepArea);
  labelXAxis(labels, p.x, kStepArea, kTickLabelRow);
  printAxisTitle(console, kStepArea, p.x.title);
}

}  // namespace

void paintAnalysisPage(Console& console, const AnalysisReport& report) {
  console.setTextRows(1, kGridRows);
  console.clearScreen(1);
  console.clearScreen(0);
  for (const PaletteSetting& entry : kMainPalette) {
    console.setPaletteEntry(entry.index, entry.colourValue);
  }
  paintPageBars(console);
  if (report.failure) {
    paintReason(console, *report.failure);
  } else {
    GridLabels labels(console);
    paintBode(console, labels, report);
    paintStep(console, labels, report);
    paintAnalysisTable(console, report);
  }
  // The plots are drawn through logical windows of their own areas, so both windows are set to the
  // whole page again, whichever branch ran.
  console.setViewport(0, 0, kPageWidth - 1, kPageHeight - 1);
  console.setLogicalWindow(0, 0, kPageWidth - 1, kPageHeight - 1);
}

void showAnalysisPage(ConsoleIo& io, const LoopParameters& parameters) {
  Console& console = io.console();
  const auto saved = std::make_unique<Console>(console);
  {
    // Put back however the wait ends, also when the run ends in it.
    struct PutBack {
      Console& console;
      const Console& saved;
      ~PutBack() { console.restore(saved); }
    } putBack{console, *saved};
    paintAnalysisPage(console, analyseInputs(parameters));
    io.waitKey();
  }
  // Reached only after the block has restored the console, so the earlier screen is shown; an
  // exception from the wait skips it.
  io.present();
}

}  // namespace norvek
