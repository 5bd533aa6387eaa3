/*
 * Checks that availableProcessors counts the processors in the calling thread's affinity mask: the
 * test narrows the mask, compares, then puts the first mask back.
 */
#include "platform/processors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace norvek {
namespace {

#if defined(__linux__)
// A process confined to some processors runs as many threads as it has.
TEST(Processors, FollowTheAffinityMask) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  std::vector<int> allowed;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &all)) allowed.push_back(cpu);
  // With one allowed processor both counts are 1, so allowed[k] stays within the list.
  for (std::size_t count : {std::size_t{1}, std::min<std::size_t>(2, allowed.size())}) {
    cpu_set_t some;
    CPU_ZERO(&some);
    for (std::size_t k = 0; k < count; ++k) CPU_SET(allowed[k], &some);
    ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
    EXPECT_EQ(availableProcessors(), count);
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(availableProcessors(), allowed.size());
}
#endif

}  // namespace
}  // namespace norvek
