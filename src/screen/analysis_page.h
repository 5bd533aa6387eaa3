// The loop-analysis page behind F2: what the network on the main screen
// really does. The page is computed from the inputs as they stand when F2 is
// pressed and drawn over the whole screen: a Bode plot and the frequency
// error after the hop on top, the table of figures below, or the reason in
// place of the plots when there is nothing to analyse. Any key returns.
#pragma once

#include "base/loop_parameters.h"
#include "console/console.h"
#include "screen/analysis_report.h"
#include "screen/console_io.h"

namespace norvek {

// Draws the page of `report` over the whole screen. Leaves the text window
// at rows 1–30 and the viewport on the whole page with the main screen's
// logical window.
void paintAnalysisPage(Console& console, const AnalysisReport& report);

// Analyses the inputs, shows the page and waits for any key; then puts the
// console back exactly as it was (page, palette, text and graphics state)
// and shows it. The inputs are only read. InputEnded and CloseRequested from
// the key source propagate, the console put back first.
void showAnalysisPage(ConsoleIo& io, const LoopParameters& parameters);

}  // namespace norvek
