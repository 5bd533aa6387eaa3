#include "platform/processors.h"

#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace norvek {

unsigned availableProcessors() {
#if defined(__linux__)
  // A process confined to some processors (taskset, a container's cpuset)
  // gains nothing from more threads than those, and loses to their turns.
  cpu_set_t mask;
  if (sched_getaffinity(0, sizeof mask, &mask) == 0) {
    const int allowed = CPU_COUNT(&mask);
    if (allowed > 0) return static_cast<unsigned>(allowed);
  }
#endif
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : n;
}

}  // namespace norvek
