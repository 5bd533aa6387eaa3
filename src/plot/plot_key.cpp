/*
 * Lays out the key as a strip at the foot of the plot, filled row by row in columns of equal
 * width. addKey enters the names and makes the plot taller by the strip; keyPlaces, called
 * afterwards, takes the strip's height off again to find its top. The two agree only while the
 * width, the entries and the margins give the same number of rows.
 */
#include "plot/plot_key.h"

#include <algorithm>
#include <cmath>

namespace norvek {
namespace {

constexpr double kRow = 18;
constexpr double kFirstBaseline = 14;  // from the strip's top
constexpr double kPaddingBelow = 6;
constexpr double kSwatchWidth = 28;  // long enough to show a dash pattern
constexpr double kSwatchRise = 4;    // above the name's baseline
constexpr double kNameOffset = 34;   // from the swatch's start
constexpr double kColumnGap = 20;

double nameWidth(const std::string& name) {
  return textBox({{0, 0}, Anchor::start}, name).right;
}

struct Columns {
  std::size_t count = 1;
  double width = 0;
};

Columns columns(const std::vector<KeyEntry>& key, double plotWidth, const Margins& margins) {
  double widest = 0;
  for (const KeyEntry& e : key) widest = std::max(widest, nameWidth(e.name));
  const double width = kNameOffset + widest + kColumnGap;
  // The last column needs no gap after it, so the room gains one: columns of 100 fit six times
  // into 580 + 20. A name wider than the plot still gets one column.
  const double room = plotWidth - margins.left - margins.right + kColumnGap;
  const auto fit = static_cast<std::size_t>(std::max(1.0, std::floor(room / width)));
  return {std::min(fit, std::max<std::size_t>(key.size(), 1)), width};
}

}  // namespace

double keyHeight(const std::vector<KeyEntry>& key, double plotWidth, const Margins& margins) {
  if (key.empty()) return 0;
  const std::size_t perRow = columns(key, plotWidth, margins).count;
  // Rounded up: seven entries, three to a row, take three rows and 3 * 18 + 6 = 60 units.
  const std::size_t rows = (key.size() + perRow - 1) / perRow;
  return static_cast<double>(rows) * kRow + kPaddingBelow;
}

void addKey(Plot& plot, const std::vector<std::string>& names) {
  for (std::size_t i = 0; i < names.size(); ++i) plot.key.push_back({names[i], i});
  // The height of the whole key is added, so this is for one call on a plot whose key is still
  // empty.
  plot.height += keyHeight(plot.key, plot.width);
}

std::vector<KeyPlace> keyPlaces(const Plot& plot, const Margins& margins) {
  std::vector<KeyPlace> places;
  if (plot.key.empty()) return places;
  const Columns c = columns(plot.key, plot.width, margins);
  const double top = plot.height - keyHeight(plot.key, plot.width, margins);
  for (std::size_t i = 0; i < plot.key.size(); ++i) {
    const KeyEntry& e = plot.key[i];
    // With three columns, entry 4 lands in column 1 of row 1, all counted from 0.
    const double x = margins.left + static_cast<double>(i % c.count) * c.width;
    const double y = top + kFirstBaseline + static_cast<double>(i / c.count) * kRow;
    const DataPoint text{x + kNameOffset, y};
    const Box name = textBox({text, Anchor::start}, e.name);
    places.push_back({e.name,
                      e.trace,
                      {x, y - kSwatchRise},
                      {x + kSwatchWidth, y - kSwatchRise},
                      text,
                      {x, name.top, name.right, name.bottom}});
  }
  return places;
}

}  // namespace norvek
