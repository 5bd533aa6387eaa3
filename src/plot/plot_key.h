// The key of a plot that overlays traces: a swatch and a name for each, in
// a strip under the panels (below the x axis's title), in as many columns as
// the panels' width holds and row by row. Outside every frame it covers
// nothing, however many traces there are, and leaves the panels' own room
// to their labels.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "plot/label_placement.h"
#include "plot/plot_layout.h"

namespace norvek {

struct KeyPlace {
  std::string name;
  std::size_t trace = 0;
  DataPoint swatchFrom, swatchTo;  // a line in the trace's style
  DataPoint text;                  // where the name starts, on its baseline
  Box box;                         // swatch and name
};

// The strip's height; 0 for no key.
double keyHeight(const std::vector<KeyEntry>& key, double plotWidth, const Margins& margins = {});

// Names traces 0, 1, ... in the key and makes the plot taller by the
// strip, so that its panels keep their size.
void addKey(Plot& plot, const std::vector<std::string>& names);

// The entries in the strip at the bottom of the plot, in key order.
std::vector<KeyPlace> keyPlaces(const Plot& plot, const Margins& margins = {});

}  // namespace norvek
