// The analysis beside the browser page's screen: the loop that the screen
// has just computed, with the calculator's own (classic) network, as
// `norvek analyze` shows it — its table of figures and its Bode and step
// plots as SVG — or the message that says why there is none.
#pragma once

#include <string>
#include <vector>

#include "screen/main_loop.h"

namespace norvek {

struct AnalysisPanel {
  // Why there is no analysis at all; empty when there is one.
  std::string message;
  // What is missing or odd in an analysis that exists: a figure that does
  // not exist, an overdamped loop.
  std::vector<std::string> warnings;
  std::string table;  // one row per figure: label, unit, value
  std::string bodeSvg;
  std::string stepSvg;
};

// Never throws: whatever goes wrong becomes the panel's message.
AnalysisPanel analysisPanel(const ScreenComputation& computation);

// {"message", "warnings", "table", "bode", "step"}, for the page's script.
std::string analysisPanelJson(const AnalysisPanel& panel);

}  // namespace norvek
