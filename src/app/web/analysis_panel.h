// The analysis beside the browser page's screen: the loop that the screen
// has just computed, as `norvek analyze` with no options reports it (the
// calculator's own network) — its table and its Bode and step plots as SVG,
// the same text and the same files — or the message that says why there is
// none. With the noise form filled in, as analyze with those noise options:
// the noise rows in the table and the noise plot.
#pragma once

#include <string>
#include <string_view>

#include "app/options/noise_options.h"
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
  // The --noise-plot file; empty without noise or when it cannot be had,
  // and then `noiseMessage` says why (a form entry that is refused, named
  // by its option).
  std::string noiseSvg;
  std::string noiseMessage;
};

// The page's noise form as "name=value" lines (fom, flicker, vco, ref,
// refFreq, leakage, band; an empty value is no value): the texts of the
// noise options.
NoiseOptions noiseFormOptions(std::string_view form);

// Never throws: whatever goes wrong becomes the panel's message. The tables
// of `noise` must be lists: the page has no files for them.
AnalysisPanel analysisPanel(const ScreenComputation& computation, const NoiseOptions& noise = {});

// {"message", "table", "bode", "step", "noise", "noiseMessage"}, for the
// page's script.
std::string analysisPanelJson(const AnalysisPanel& panel);

}  // namespace norvek
