#include "plot/label_placement.h"

#include <algorithm>

namespace norvek {
namespace {

// Text extents are estimated, not measured: DejaVu Sans at 12 units averages
// about 0.6 em a character, which is enough to keep labels apart.
constexpr double kCharWidth = 7.2;
constexpr double kAscent = 10;
constexpr double kDescent = 3;

double textWidth(std::string_view text) {
  // UTF-8: every byte that does not continue a character starts one.
  const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  });
  return static_cast<double>(characters) * kCharWidth;
}

}  // namespace

LabelPlacer::Box LabelPlacer::boxOf(const LabelPosition& p, std::string_view label) {
  const double width = textWidth(label);
  const double left = p.anchor == Anchor::start ? p.at.x
                      : p.anchor == Anchor::end ? p.at.x - width
                                                : p.at.x - width / 2;
  return {left, p.at.y - kAscent, left + width, p.at.y + kDescent};
}

LabelPosition LabelPlacer::place(std::initializer_list<LabelPosition> candidates,
                                 std::string_view label) {
  LabelPosition chosen = *candidates.begin();
  for (const LabelPosition& c : candidates) {
    const Box box = boxOf(c, label);
    if (std::none_of(placed_.begin(), placed_.end(),
                     [&](const Box& b) { return b.overlaps(box); })) {
      chosen = c;
      break;
    }
  }
  placed_.push_back(boxOf(chosen, label));
  return chosen;
}

}  // namespace norvek
