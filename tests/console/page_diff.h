// The pixels in which two pages differ, for drawing tests.
#pragma once

#include <set>
#include <utility>

#include "console/page.h"

namespace norvek {

using Pixels = std::set<std::pair<int, int>>;  // (x, y)

inline Pixels changed(const Page& before, const Page& after) {
  Pixels result;
  for (int y = 0; y < kPageHeight; ++y) {
    for (int x = 0; x < kPageWidth; ++x) {
      if (before.at(x, y) != after.at(x, y)) result.insert({x, y});
    }
  }
  return result;
}

}  // namespace norvek
