// The analysis beside the browser page's screen: the loop that the screen
// has just computed, as `norvek analyze` with no options reports it (the
// calculator's own network) — its table and its Bode and step plots as SVG,
// the same text and the same files — or the message that says why there is
// none.
#pragma once

#include <string>

#include "screen/main_loop.h"

namespace norvek {

struct AnalysisPanel {
  // Why there is no analysis at all; empty when there is one.
  std::string message;
  // The command's table, its warnings under it; empty without analysis.
  std::string table;
  // The command's --bode and --step files; empty when nothing can be
  // plotted.
  std::string bodeSvg;
  std::string stepSvg;
};

// Never throws: whatever goes wrong becomes the panel's message.
AnalysisPanel analysisPanel(const ScreenComputation& computation);

// {"message", "table", "bode", "step"}, for the page's script.
std::string analysisPanelJson(const AnalysisPanel& panel);

}  // namespace norvek
