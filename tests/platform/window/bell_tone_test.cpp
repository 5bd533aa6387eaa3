/*
 * Checks the generated bell samples at three sample rates: their number, pitch, loudness and the
 * fade at both ends.
 */
#include "platform/window/bell_tone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace norvek {
namespace {

TEST(BellToneTest, ATenthOfASecondAt800HzFadedAtBothEnds) {
  for (const int rate : {44100, 48000, 22050}) {
    const std::vector<std::int16_t> tone = bellTone(rate);
    ASSERT_EQ(tone.size(), static_cast<std::size_t>(rate / 10)) << rate;
    // 80 periods: 160 changes of sign.
    int signChanges = 0;
    for (std::size_t i = 1; i < tone.size(); ++i) {
      if ((tone[i - 1] < 0) != (tone[i] < 0)) ++signChanges;
    }
    EXPECT_NEAR(signChanges, 2 * kBellFrequency * kBellMilliseconds / 1000, 2) << rate;
    // Silent at the very ends, full in the middle.
    EXPECT_EQ(tone.front(), 0);
    EXPECT_LT(std::abs(tone.back()), 100);
    const auto loudest = *std::max_element(tone.begin(), tone.end());
    // The exact middle falls after 40 whole periods, on a change of sign, so the sample after it
    // is read: 2206 of 4410 at 44100.
    EXPECT_EQ(std::abs(tone[tone.size() / 2 + 1]), loudest);
    EXPECT_GT(loudest, 1000);
  }
}

}  // namespace
}  // namespace norvek
