// Where the panels of a plot sit in its drawing: the title on top, the
// panels stacked under it with room on the left for the y numbers and under
// the last one for the x numbers and title, and under those the key of the
// traces where there is one.
#pragma once

#include <vector>

#include "plot/plot_model.h"

namespace norvek {

// A panel's plotting area, in drawing units with y downwards.
struct Frame {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;

  double right() const { return left + width; }
  double bottom() const { return top + height; }
  // An axis fraction ((0, 0) lower left) as a drawing position.
  DataPoint at(DataPoint fraction) const {
    return {left + fraction.x * width, top + (1 - fraction.y) * height};
  }
};

struct Margins {
  double left = 76;
  double right = 24;
  double top = 40;      // the title
  double between = 18;  // panel to panel
  double bottom = 52;   // the x numbers and title
};

std::vector<Frame> panelFrames(const Plot& plot, const Margins& margins = {});

}  // namespace norvek
