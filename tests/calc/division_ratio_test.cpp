#include "calc/division_ratio.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "base/runtime_error.h"

namespace norvek {
namespace {

struct GridCase {
  double fv;
  double fr;
  std::int32_t N;
  double gridFv;
};

void PrintTo(const GridCase& c, std::ostream* os) {
  *os << c.fv << " MHz / " << c.fr << " kHz";
}

class RatioFromFrequenciesTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(RatioFromFrequenciesTest, FloorsTheRatioAndMovesFvOntoTheGrid) {
  const GridCase& c = GetParam();
  LoopParameters p;
  p.fv = c.fv;
  p.fr = c.fr;
  ratioFromFrequencies(p);
  EXPECT_EQ(p.N, c.N);
  EXPECT_EQ(p.fv, c.gridFv);
  EXPECT_EQ(p.fr, c.fr);
}

INSTANTIATE_TEST_SUITE_P(
    Frequencies, RatioFromFrequenciesTest,
    ::testing::Values(GridCase{500, 12.5, 40000, 500},
                      // 145.1 is a little below 145.1: the quotient just misses 11608.
                      GridCase{145.1, 12.5, 11607, 145.0875},
                      // The double 0.1 is a little above 0.1, and so is the grid
                      // frequency: shown as 99.9999, it is the double above that.
                      GridCase{100, 0.1, 999999, 99.99990000000001},
                      GridCase{433.92, 25, 17356, 433.9},
                      // A floor, not a truncation, below zero.
                      GridCase{-5.00001, 12.5, -401, -5.0125}, GridCase{-5, 12.5, -400, -5},
                      GridCase{0.001, 12.5, 0, 0},
                      // Quotients of 2147483647.7 and -2147483647.5 floor into range.
                      GridCase{2147483.6477, 1, 2147483647, 2147483.647},
                      GridCase{-2147483.6475, 1, -2147483648, -2147483.648}));

TEST(FrequencyFromRatioTest, PutsFvOnTheGridOfN) {
  LoopParameters p;
  p.fv = 500;
  p.fr = 12.5;
  p.N = 40001;
  frequencyFromRatio(p);
  EXPECT_EQ(p.fv, 500.0125);
  EXPECT_EQ(p.N, 40001);
  EXPECT_EQ(gridFrequency(-401, 12.5), -5.0125);
  EXPECT_EQ(gridFrequency(0, -12.5), 0.0);
}

struct RatioFailureCase {
  std::string name;
  std::function<void(LoopParameters&)> coupling;
  double fv;
  double fr;
  std::int32_t N;
  int number;
  ErrorLocation at;
};

// Test output names the case instead of dumping its bytes.
void PrintTo(const RatioFailureCase& c, std::ostream* os) {
  *os << c.name;
}

class RatioFailureTest : public ::testing::TestWithParam<RatioFailureCase> {};

TEST_P(RatioFailureTest, RaisesAndLeavesTheRecordAsItWas) {
  const RatioFailureCase& c = GetParam();
  LoopParameters p;
  p.fv = c.fv;
  p.fr = c.fr;
  p.N = c.N;
  const LoopParameters before = p;
  try {
    c.coupling(p);
    FAIL() << "no error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number(), c.number);
    EXPECT_EQ(error.location().section, c.at.section);
    EXPECT_EQ(error.location().point, c.at.point);
  }
  EXPECT_EQ(p, before);
}

const auto kFromFrequencies = [](LoopParameters& p) { ratioFromFrequencies(p); };
const auto kFromRatio = [](LoopParameters& p) { frequencyFromRatio(p); };

INSTANTIATE_TEST_SUITE_P(
    Couplings, RatioFailureTest,
    ::testing::Values(
        RatioFailureCase{"NoReference", kFromFrequencies, 500, 0, 7, 11, kRatioQuotientAt},
        RatioFailureCase{"NoReferenceNorVco", kFromFrequencies, 0, 0, 7, 6, kRatioQuotientAt},
        RatioFailureCase{"RatioAboveInt32", kFromFrequencies, 1e7, 1, 7, 6, kRatioStoreAt},
        // -2147483648.3 would truncate into range; its floor does not.
        RatioFailureCase{"RatioFlooredBelowInt32", kFromFrequencies, -2147483.6483, 1, 7, 6,
                         kRatioStoreAt},
        // The floor of -1000.01 is -1001, and 1001 times fr / 1000 is beyond
        // the double range: N is not stored either.
        RatioFailureCase{"GridFrequencyBeyondDouble", kFromFrequencies, -DBL_MAX, DBL_MAX / 1.00001,
                         7, 6, kGridFrequencyAt},
        RatioFailureCase{"RatioTimesReferenceBeyondDouble", kFromRatio, 500, 1e306, 2147483647, 6,
                         kGridFrequencyAt}),
    [](const auto& instance) { return instance.param.name; });

}  // namespace
}  // namespace norvek
