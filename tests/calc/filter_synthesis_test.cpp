#include "calc/filter_synthesis.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "base/runtime_error.h"
#include "worked_example.h"

namespace norvek {
namespace {

using testing::defaultParameters;

std::uint32_t bits(float x) {
  return std::bit_cast<std::uint32_t>(x);
}

// The bits of the calculator's π are those of the single of 3.141593, one
// unit in the last place above the single nearest to π.
static_assert(pi == 3.141593f);

// The field table lists every value of the record once, in declaration
// order: numbering the fields through the table numbers the record's
// singles 1, 2, 3, ... as they lie in memory.
static_assert([] {
  FilterDesign d;
  for (std::size_t i = 0; i < kFilterDesignFields.size(); ++i)
    d.*kFilterDesignFields[i].member = static_cast<float>(i + 1);
  const auto singles = std::bit_cast<std::array<float, kFilterDesignFields.size()>>(d);
  for (std::size_t i = 0; i < singles.size(); ++i)
    if (singles[i] != static_cast<float>(i + 1)) return false;
  return true;
}());

// Every stored single of the default synthesis. Nine significant digits name
// one single exactly, so the literals are the expected bit patterns.
TEST(FilterSynthesisTest, DefaultsGiveTheWorkedExampleBitForBit) {
  struct Expected {
    std::string_view name;
    float value;
  };
  constexpr Expected kExpected[] = {
      {"phi", 0.785398245f},
      {"omegaTarget", 6283.18604f},
      {"T3", 1.26685729e-4f},
      {"T1", 6.59241196e-5f},
      {"omegaC", 2083.66797f},
      {"T2", 1.19581632e-3f},
      {"K", 0.884999990f},
      {"correction", 2.57179260f},
      {"C1", 2.89002795e-8f},
      {"C2", 4.95330085e-7f},
      {"R2", 2414.18066f},
      {"C3", 2.89002799e-9f},
      {"R3", 43835.4688f},
      {"omegaN", 1295.73657f},
      {"z", 0.774731457f},
      {"Ts", 5.04416740e-3f},
      {"tanSum", 1.92609878e-4f},
      {"quadSum", 4.54502000e-8f},
      {"errorRatio", 0.00999999978f},
      {"dampRoot", 0.632290423f},
      {"decayRate", 1003.84790f},
  };
  static_assert(std::size(kExpected) == kFilterDesignFields.size());

  FilterDesign d;
  ASSERT_TRUE(synthesizeFilter(defaultParameters(), d));
  for (std::size_t i = 0; i < kFilterDesignFields.size(); ++i) {
    ASSERT_EQ(kFilterDesignFields[i].name, kExpected[i].name);
    EXPECT_EQ(bits(d.*kFilterDesignFields[i].member), bits(kExpected[i].value))
        << kExpected[i].name << " = " << d.*kFilterDesignFields[i].member;
  }
}

TEST(FilterSynthesisTest, PassesAreIndependentOfWhatTheRecordHeld) {
  FilterDesign fresh;
  synthesizeFilter(defaultParameters(), fresh);
  FilterDesign reused;
  LoopParameters other = defaultParameters();
  other.Att = 3;
  other.fe = 7;
  synthesizeFilter(other, reused);
  synthesizeFilter(defaultParameters(), reused);
  EXPECT_EQ(reused, fresh);
}

// Inputs one or two changes away from the defaults whose outcome matters.
struct VariantCase {
  std::string name;
  std::function<void(LoopParameters&)> change;
  std::function<void(const FilterDesign&)> check;
};

// Test output names the case instead of dumping its bytes.
void PrintTo(const VariantCase& c, std::ostream* os) {
  *os << c.name;
}

class SynthesisVariantTest : public ::testing::TestWithParam<VariantCase> {};

TEST_P(SynthesisVariantTest, PassesTheGuardWithTheExpectedFigures) {
  LoopParameters p = defaultParameters();
  GetParam().change(p);
  FilterDesign d;
  ASSERT_TRUE(synthesizeFilter(p, d));
  GetParam().check(d);
}

float tsMs(const FilterDesign& d) {
  return d.Ts * 1000;
}
float fcHz(const FilterDesign& d) {
  return d.omegaC / (2 * pi);
}

FilterDesign defaultDesign() {
  FilterDesign d;
  synthesizeFilter(defaultParameters(), d);
  return d;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SynthesisVariantTest,
    ::testing::Values(
        // No allowed error is taken as the whole hop: the ratio becomes 1.
        VariantCase{"NoFrequencyErrorCountsAsTheWholeHop", [](LoopParameters& p) { p.fe = 0; },
                    [](const FilterDesign& d) {
                      LoopParameters p = defaultParameters();
                      p.fe = p.fh;
                      FilterDesign sameAsHop;
                      ASSERT_TRUE(synthesizeFilter(p, sameAsHop));
                      EXPECT_EQ(d.errorRatio, 1.0f);
                      EXPECT_EQ(bits(d.Ts), bits(sameAsHop.Ts));
                    }},
        // An error larger than the hop makes the logarithm positive.
        VariantCase{"ErrorAboveHopGivesNegativeTs", [](LoopParameters& p) { p.fe = 200; },
                    [](const FilterDesign& d) { EXPECT_NEAR(tsMs(d), -0.234f, 0.0005f); }},
        // Without the R3C3 section the crossover is the target again.
        VariantCase{"NoAttenuationDropsR3", [](LoopParameters& p) { p.Att = 0; },
                    [](const FilterDesign& d) {
                      EXPECT_EQ(d.T3, 0.0f);
                      EXPECT_EQ(d.R3, 0.0f);
                      EXPECT_NEAR(d.omegaC, d.omegaTarget, 1e-3f);
                      EXPECT_NEAR(fcHz(d), 1000.0f, 0.5f);
                      EXPECT_NEAR(tsMs(d), 1.637f, 0.0005f);
                    }},
        VariantCase{"SixtyDegreesStillPasses", [](LoopParameters& p) { p.ph = 60; },
                    [](const FilterDesign& d) { EXPECT_NEAR(d.z, 0.965f, 0.0005f); }},
        // 61.4229584 degrees, found by bisection, lands z exactly on the limit.
        VariantCase{"DampingExactlyAtTheLimitPasses",
                    [](LoopParameters& p) { p.ph = std::bit_cast<float>(0x4275B11Cu); },
                    [](const FilterDesign& d) {
                      EXPECT_EQ(bits(d.z), bits(dampingLimit));
                      EXPECT_GT(d.Ts, 0.0f);
                    }}),
    [](const auto& instance) { return instance.param.name; });

TEST(DampingGuardTest, OverdampedLoopKeepsTheSettlingValuesOfTheLastPassedPass) {
  FilterDesign d = defaultDesign();
  const FilterDesign before = d;
  LoopParameters p = defaultParameters();
  p.ph = 70;
  EXPECT_FALSE(synthesizeFilter(p, d));
  EXPECT_NEAR(d.z, 1.19f, 0.005f);
  EXPECT_NE(d.omegaC, before.omegaC);  // steps 1 to 17 did run
  EXPECT_EQ(bits(d.Ts), bits(before.Ts));
  EXPECT_EQ(bits(d.errorRatio), bits(before.errorRatio));
  EXPECT_EQ(bits(d.dampRoot), bits(before.dampRoot));
  EXPECT_EQ(bits(d.decayRate), bits(before.decayRate));
}

TEST(DampingGuardTest, DampingJustAboveTheLimitFails) {
  // The next single above the phase margin of the limit case: z is 2 units in
  // the last place above 0.99.
  LoopParameters p = defaultParameters();
  p.ph = std::nextafter(std::bit_cast<float>(0x4275B11Cu), 90.0f);
  FilterDesign d;
  EXPECT_FALSE(synthesizeFilter(p, d));
  EXPECT_GT(d.z, dampingLimit);
  EXPECT_LT(d.z, std::nextafter(std::nextafter(std::nextafter(dampingLimit, 2.0f), 2.0f), 2.0f));
}

// The step at which each value is stored.
int stepOf(std::string_view field) {
  constexpr std::pair<std::string_view, int> kSteps[] = {
      {"phi", 1},     {"omegaTarget", 2}, {"T3", 3},          {"T1", 4},        {"tanSum", 5},
      {"quadSum", 6}, {"omegaC", 7},      {"T2", 8},          {"K", 9},         {"correction", 10},
      {"C1", 11},     {"C2", 12},         {"R2", 13},         {"C3", 14},       {"R3", 15},
      {"omegaN", 16}, {"z", 17},          {"errorRatio", 19}, {"dampRoot", 20}, {"decayRate", 21},
      {"Ts", 22},
  };
  for (const auto& [name, step] : kSteps)
    if (name == field) return step;
  ADD_FAILURE() << "no step for " << field;
  return 0;
}

struct FailureCase {
  std::string name;
  std::function<void(LoopParameters&)> change;
  int number;
  int step;
};

// Test output names the case instead of dumping its bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

class SynthesisFailureTest : public ::testing::TestWithParam<FailureCase> {};

// A NaN that no step can store: every step turns a NaN into an error.
constexpr std::uint32_t kUnwritten = 0x7FC0BEEF;

TEST_P(SynthesisFailureTest, StopsAtTheFailingStepKeepingEarlierValues) {
  const FailureCase& c = GetParam();
  LoopParameters p = defaultParameters();
  c.change(p);
  FilterDesign d;
  for (const auto& field : kFilterDesignFields) d.*field.member = std::bit_cast<float>(kUnwritten);

  try {
    synthesizeFilter(p, d);
    FAIL() << "no error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number(), c.number);
    EXPECT_EQ(error.location().section, ErrorSection::Synthesis);
    EXPECT_EQ(error.location().point, c.step);
  }
  for (const auto& field : kFilterDesignFields) {
    const bool written = bits(d.*field.member) != kUnwritten;
    EXPECT_EQ(written, stepOf(field.name) < c.step) << field.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SynthesisFailureTest,
    ::testing::Values(
        FailureCase{"AttenuationBelowZero", [](LoopParameters& p) { p.Att = -1; }, 5, 3},
        // T3 beyond the single range (above about 868.5 dB)...
        FailureCase{"AttenuationOverflowsT3", [](LoopParameters& p) { p.Att = 1000; }, 6, 3},
        // ...and 10^(Att/10) beyond the extended range.
        FailureCase{"AttenuationOverflowsThePower", [](LoopParameters& p) { p.Att = 1e6f; }, 6, 3},
        FailureCase{"NoReferenceFrequency", [](LoopParameters& p) { p.fr = 0; }, 11, 3},
        FailureCase{"NoReferenceFrequencyNorAttenuation",
                    [](LoopParameters& p) {
                      p.fr = 0;
                      p.Att = 0;
                    },
                    6, 3},
        FailureCase{"NoBandwidth", [](LoopParameters& p) { p.B = 0; }, 11, 4},
        // The phase margin in radians reaches 2^31.
        FailureCase{"PhaseMarginTooLargeForCosine", [](LoopParameters& p) { p.ph = 1.3e11f; }, 5,
                    4},
        FailureCase{"NoPhaseMargin", [](LoopParameters& p) { p.ph = 0; }, 11, 7},
        // tanSum < 0 and quadSum > 0 leave the root in the crossover negative.
        FailureCase{"NegativeBandwidth", [](LoopParameters& p) { p.B = -1; }, 5, 7},
        FailureCase{"NoDivisionRatio", [](LoopParameters& p) { p.N = 0; }, 11, 9},
        FailureCase{"NoDivisionRatioNorCurrent",
                    [](LoopParameters& p) {
                      p.N = 0;
                      p.Ip = 0;
                    },
                    6, 9},
        // K, C1 and C2 become 0, and R2 = T2 / C2.
        FailureCase{"NoCurrent", [](LoopParameters& p) { p.Ip = 0; }, 11, 13},
        FailureCase{"NoVcoGain", [](LoopParameters& p) { p.Kv = 0; }, 11, 13},
        FailureCase{"NoHop", [](LoopParameters& p) { p.fh = 0; }, 11, 19},
        FailureCase{"NoHopNorError",
                    [](LoopParameters& p) {
                      p.fh = 0;
                      p.fe = 0;
                    },
                    6, 19},
        // Without T3 a negative bandwidth makes z negative: below -1 it passes
        // the guard and 1 - z² is negative.
        FailureCase{"DampingBelowMinusOne",
                    [](LoopParameters& p) {
                      p.B = -1;
                      p.Att = 0;
                      p.ph = 70;
                    },
                    5, 20},
        FailureCase{"ErrorAndHopOfOppositeSigns", [](LoopParameters& p) { p.fe = -1; }, 5, 22}),
    [](const auto& instance) { return instance.param.name; });

}  // namespace
}  // namespace norvek
