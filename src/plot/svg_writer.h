// A plot as an SVG document: self-contained (no external references, the
// "DejaVu Sans" font by name), with a viewBox of the plot's size, and the
// same text for the same plot on every run.
#pragma once

#include <string>

#include "plot/plot_model.h"

namespace norvek {

std::string writeSvg(const Plot& plot);

}  // namespace norvek
