/*
 * Splits the height left after the key strip, title, axis room and gaps into equal frames, stacked
 * downwards and sharing one width.
 */
#include "plot/plot_layout.h"

#include <algorithm>

#include "plot/plot_key.h"

namespace norvek {

std::vector<Frame> panelFrames(const Plot& plot, const Margins& margins) {
  std::vector<Frame> frames;
  const auto count = static_cast<double>(plot.panels.size());
  if (count == 0) return frames;
  const double width = std::max(1.0, plot.width - margins.left - margins.right);
  // With height 600, no key, default margins and two panels, 600 - 40 - 52 - 18 leaves 490, so 245
  // each.
  const double free = plot.height - keyHeight(plot.key, plot.width, margins) - margins.top -
                      margins.bottom - margins.between * (count - 1);
  const double height = std::max(1.0, free / count);
  for (std::size_t i = 0; i < plot.panels.size(); ++i) {
    const double top = margins.top + static_cast<double>(i) * (height + margins.between);
    frames.push_back({margins.left, top, width, height});
  }
  return frames;
}

}  // namespace norvek
