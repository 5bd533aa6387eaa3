// Where labels go so that they cover nothing: each takes the first of its
// candidate positions that lies inside its area and overlaps no obstacle
// and no label placed before it, or is left out. The same candidates in the
// same order always give the same places.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "plot/plot_model.h"

namespace norvek {

// A rectangle in drawing units, y downwards.
struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;

  // Touching edges do not overlap.
  bool overlaps(const Box& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
  bool contains(const Box& o) const {
    return left <= o.left && o.right <= right && top <= o.top && o.bottom <= bottom;
  }
  Box grown(double by) const { return {left - by, top - by, right + by, bottom + by}; }
};

// Which end of the text sits at the position.
enum class Anchor { start, middle, end };

struct LabelPosition {
  DataPoint at;  // the text's baseline point, in drawing units (y down)
  Anchor anchor = Anchor::start;
};

// The box a line of text takes at 12 units (the plots' font size), from
// an estimate of its extent: wide enough for the digits and lower-case
// letters the labels are made of.
Box textBox(const LabelPosition& p, std::string_view text);

class LabelPlacer {
 public:
  // Labels stay inside `area`.
  explicit LabelPlacer(const Box& area) : area_(area) {}

  // Something drawn that no label may cover.
  void avoid(const Box& obstacle) { obstacles_.push_back(obstacle); }

  // The first candidate whose box is inside the area and clear of the
  // obstacles and of the labels placed before, which the label then holds;
  // none when every candidate is taken, and the label is left out.
  std::optional<LabelPosition> place(std::span<const LabelPosition> candidates,
                                     std::string_view label);

  // The same for boxes of any content (a legend): the index of the first
  // free one, which is then held.
  std::optional<std::size_t> takeFirstFree(std::span<const Box> boxes);

 private:
  bool isFree(const Box& box) const;

  Box area_;
  std::vector<Box> obstacles_;  // what is drawn, then the labels placed
};

}  // namespace norvek
