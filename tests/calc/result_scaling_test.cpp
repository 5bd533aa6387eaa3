#include "calc/result_scaling.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "base/runtime_error.h"
#include "calc/filter_synthesis.h"
#include "worked_example.h"

namespace norvek {
namespace {

using testing::defaultParameters;

FilterDesign designFor(const LoopParameters& p) {
  FilterDesign d;
  EXPECT_TRUE(synthesizeFilter(p, d));
  return d;
}

// Rounded as the panel shows them.
TEST(ResultScalingTest, DefaultsGiveThePanelOfTheWorkedExample) {
  const auto v = scaleResults(designFor(defaultParameters()));
  EXPECT_NEAR(v[0], 28.90f, 0.005f);   // C1, nF
  EXPECT_NEAR(v[1], 495.33f, 0.005f);  // C2, nF
  EXPECT_NEAR(v[2], 2.41f, 0.005f);    // R2, kΩ
  EXPECT_NEAR(v[3], 43.84f, 0.005f);   // R3, kΩ
  EXPECT_NEAR(v[4], 2.89f, 0.005f);    // C3, nF
  EXPECT_NEAR(v[5], 0.775f, 0.0005f);  // z
  EXPECT_NEAR(v[6], 332.0f, 0.5f);     // fc, Hz
  EXPECT_NEAR(v[7], 206.0f, 0.5f);     // fn, Hz
  EXPECT_NEAR(v[8], 5.044f, 0.0005f);  // Ts, ms
}

// Each value is one extended product or quotient rounded to single, with
// 10^9, the single 1000 and pi × 2 as the scale factors.
TEST(ResultScalingTest, ScalesEachValueWithOneRounding) {
  const FilterDesign d = designFor(defaultParameters());
  const auto v = scaleResults(d);
  const long double twoPi = 2.0L * pi;
  EXPECT_EQ(v[0], static_cast<float>(1e9L * d.C1));
  EXPECT_EQ(v[1], static_cast<float>(1e9L * d.C2));
  EXPECT_EQ(v[2], static_cast<float>(d.R2 / 1000.0L));
  EXPECT_EQ(v[3], static_cast<float>(d.R3 / 1000.0L));
  EXPECT_EQ(v[4], static_cast<float>(1e9L * d.C3));
  EXPECT_EQ(v[5], d.z);
  EXPECT_EQ(v[6], static_cast<float>(d.omegaC / twoPi));
  EXPECT_EQ(v[7], static_cast<float>(d.omegaN / twoPi));
  EXPECT_EQ(v[8], static_cast<float>(d.Ts * 1000.0L));
  // fc is just below 331.63 Hz; the panel rounds it half away to 332.
  EXPECT_NEAR(v[6], 331.626f, 0.0005f);
}

TEST(ResultScalingTest, NarrowBandwidthGivesCapacitorsTooWideForTheirFields) {
  LoopParameters p = defaultParameters();
  p.B = 0.01f;
  const auto v = scaleResults(designFor(p));
  EXPECT_NEAR(v[1], 473153.03f, 0.01f);
  EXPECT_NEAR(v[4], 9515.22f, 0.005f);
}

TEST(ResultScalingTest, ValueBeyondTheSingleRangeOverflowsAtItsPoint) {
  FilterDesign d = designFor(defaultParameters());
  d.C3 = FLT_MAX / 1e6f;  // 10^9 × C3 is beyond the single range
  try {
    scaleResults(d);
    FAIL() << "no error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number(), 6);
    EXPECT_EQ(error.location().section, ErrorSection::Synthesis);
    EXPECT_EQ(error.location().point, kFirstScalingPoint + 4);
  }
}

}  // namespace
}  // namespace norvek
