/*
 * Counts the processors, taking an unknown count, reported as 0, as 1.
 */
#include "analysis/explore/ordered_map.h"

namespace norvek::analysis {

unsigned defaultThreadCount() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : n;
}

}  // namespace norvek::analysis
