// Where marker labels go so that they do not cover each other: each takes
// the first of its candidate positions that is still free.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "plot/plot_model.h"

namespace norvek {

// Which end of the text sits at the position.
enum class Anchor { start, middle, end };

struct LabelPosition {
  DataPoint at;  // the text's baseline point, in drawing units (y down)
  Anchor anchor = Anchor::start;
};

class LabelPlacer {
 public:
  // The first candidate whose text overlaps no label placed before, or the
  // first candidate when all do; the label then holds that place.
  LabelPosition place(std::initializer_list<LabelPosition> candidates, std::string_view label);

 private:
  struct Box {
    double left, top, right, bottom;
    bool overlaps(const Box& o) const {
      return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
  };
  static Box boxOf(const LabelPosition& p, std::string_view label);

  std::vector<Box> placed_;
};

}  // namespace norvek
