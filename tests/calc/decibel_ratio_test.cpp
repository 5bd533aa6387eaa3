#include "calc/decibel_ratio.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace norvek {
namespace {

bool sameBits(Extended a, Extended b) {
  const Extended::Real x = a.real();
  const Extended::Real y = b.real();
  return std::memcmp(&x, &y, 10) == 0;
}

Extended generalPower(float dB) {
  return power(10, Extended(dB) / 10);
}

// The short path must give the general power's bits: a sample of the
// singles of its range (the whole range is checked by the exhaustive tool),
// its ends, the integer exponents pow treats apart, and values outside.
TEST(DecibelRatioTest, GivesTheBitsOfTheGeneralPower) {
  std::vector<float> values = {kDecibelShortPathFrom,
                               std::nextafter(kDecibelShortPathFrom, 0.0f),
                               kDecibelShortPathTo,
                               std::nextafter(kDecibelShortPathTo, 1e9f),
                               0.01f,
                               0.5f,
                               3.0f,
                               6.0f,
                               10.0f,
                               20.0f,
                               30.0f,
                               40.0f,
                               60.0f,
                               100.0f,
                               200.0f,
                               868.0f,
                               0.0f,
                               -20.0f,
                               5000.0f};
  std::mt19937 engine(7);
  const auto from = std::bit_cast<std::uint32_t>(kDecibelShortPathFrom);
  const auto to = std::bit_cast<std::uint32_t>(kDecibelShortPathTo);
  std::uniform_int_distribution<std::uint32_t> pattern(from, to);
  for (int i = 0; i < 20000; ++i) values.push_back(std::bit_cast<float>(pattern(engine)));
  std::uniform_real_distribution<float> usual(0.0f, 200.0f);
  for (int i = 0; i < 20000; ++i) values.push_back(usual(engine));

  int shortPath = 0;
  for (float dB : values) {
    Extended::Real r;
    shortPath += detail::decibelRatioShortPath(dB, r) ? 1 : 0;
    ASSERT_TRUE(sameBits(decibelRatio(dB), generalPower(dB))) << dB << " dB";
  }
  // Where the build has it, the short path is what the sample took.
  if (detail::hasDecibelShortPath()) {
    EXPECT_GT(shortPath, 39900);
  }
}

TEST(DecibelRatioTest, FaultsAsThePowerDoes) {
  EXPECT_THROW(decibelRatio(1e6f), RuntimeError);
}

}  // namespace
}  // namespace norvek
