/*
 * Tests the plausibility checks on typed inputs: doubtfulValues compares the values it is given
 * with their limits and returns a list of doubts, and describe turns one doubt into a sentence.
 * The first test feeds values at, past and far from the limits and compares whole lists; the
 * second builds doubts by hand, so the wording is checked apart from the limits.
 */
#include "analysis/noise/input_checks.h"

#include <gtest/gtest.h>

#include <vector>

namespace norvek::analysis {
namespace {

// Takes a plain function pointer, which the lambdas below convert to because they capture nothing.
// The results are kept as named constants since the cases point at them.
NoiseInputs noiseWith(void (*set)(NoiseInputs&)) {
  NoiseInputs in;
  set(in);
  return in;
}

// Each doubt just past its limit and not at it, the worst of several values
// once, and zero (refused or reported elsewhere) not doubted.
TEST(InputChecksTest, DoubtsEachValueBeyondItsLimitOnce) {
  const NoiseInputs plain;
  const NoiseInputs fomAtLimit = noiseWith([](NoiseInputs& in) { in.fom = -150; });
  const NoiseInputs fomPast = noiseWith([](NoiseInputs& in) { in.fom = -149.5; });
  // The highest VCO level, 130, sits between two lower ones, so reporting the first or the last
  // entry would fail.
  const NoiseInputs tables = noiseWith([](NoiseInputs& in) {
    in.vco = {{{1e3, -20}, {1e4, 130}, {1e5, 10}}};
    in.reference = {{{1e2, -19}}};
  });
  const NoiseInputs leakageAtLimit = noiseWith([](NoiseInputs& in) { in.leakage = 1e-6; });
  const NoiseInputs leakagePast = noiseWith([](NoiseInputs& in) { in.leakage = 1.5e-6; });
  const NoiseInputs cold = noiseWith([](NoiseInputs& in) { in.temperature = 25; });
  const NoiseInputs atLimitOrZero = noiseWith([](NoiseInputs& in) {
    in.temperature = 150;
    in.leakage = 0;
  });
  const NoiseInputs zeroKelvin = noiseWith([](NoiseInputs& in) { in.temperature = 0; });
  // The members are C1, C2, R2, C3, R3, in farads and ohms.
  const Network sane{1e-9, 10e-9, 1e3, 100e-12, 10e3};
  const Network atLimits{1e-3, 1e-3, 1, 1e-3, 1};
  // C1 and C3 are both above 1 mF and R2 and R3 both below 1 ohm. One doubt is expected for each
  // kind: the largest capacitance, 1.8, and the smallest resistance, 0.1.
  const Network typedInUnits{1.8, 10e-9, 0.5, 2e-3, 0.1};
  const double saneError[] = {0.2};
  const double phaseErrors[] = {0.1, 0.7, 0.5, 0.6};
  const struct {
    const char* name;
    // Values left out bring no doubt. The limit case gives Ip as 0.01F, which is slightly below
    // the double 0.01, so the check must allow for a float's rounding.
    CheckedValues values;
    // Order counts in the comparison: the VCO comes before the reference, and capacitance before
    // resistance.
    std::vector<DoubtfulValue> doubts;
  } cases[] = {
      {"nothing given", {}, {}},
      {"sane inputs",
       {.pumpCurrent = 5, .noise = &plain, .given = &sane, .phaseErrors = saneError},
       {}},
      {"fom at the limit", {.noise = &fomAtLimit}, {}},
      {"fom past it", {.noise = &fomPast}, {{Doubt::FomHigh, -149.5, "the figure of merit"}}},
      {"tables",
       {.noise = &tables},
       {{Doubt::VcoLevelHigh, 130, "a VCO level"},
        {Doubt::ReferenceLevelHigh, -19, "a reference level"}}},
      {"leakage at the limit", {.noise = &leakageAtLimit}, {}},
      {"leakage past it", {.noise = &leakagePast}, {{Doubt::LeakageHigh, 1.5e-6, "the leakage"}}},
      {"parts at the limits", {.given = &atLimits}, {}},
      {"parts typed in units",
       {.given = &typedInUnits},
       {{Doubt::CapacitanceHigh, 1.8, "C1"}, {Doubt::ResistanceLow, 0.1, "R3"}}},
      {"cold", {.noise = &cold}, {{Doubt::TemperatureLow, 25, "the temperature"}}},
      {"at the limits or zero", {.pumpCurrent = 0.01F, .noise = &atLimitOrZero}, {}},
      {"zero kelvin and zero Ip", {.pumpCurrent = 0, .noise = &zeroKelvin}, {}},
      {"Ip in A", {.pumpCurrent = 0.005}, {{Doubt::PumpCurrentLow, 0.005, "Ip"}}},
      {"phase errors",
       {.phaseErrors = phaseErrors},
       {{Doubt::PhaseErrorHigh, 0.7, "the rms phase error"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(doubtfulValues(c.values), c.doubts) << c.name;
}

TEST(InputChecksTest, SaysTheValueTheLimitAndTheLikelySlip) {
  EXPECT_EQ(describe({Doubt::FomHigh, 225, "the figure of merit"}),
            "the figure of merit is 225.000 dBc/Hz, above -150 dBc/Hz: a figure of merit is "
            "negative, about -220; is the minus sign missing?");
  EXPECT_EQ(describe({Doubt::CapacitanceHigh, 1.8, "C1"}),
            "C1 is 1.80000 F, above 1 mF: a capacitance is in F, so 1.8n is 1.8 nF");
  // Ip is held in mA, unlike the parts in base units, so 0.005 is printed as 0.00500 mA and not
  // scaled to µA.
  EXPECT_EQ(describe({Doubt::PumpCurrentLow, 0.005, "Ip"}),
            "Ip is 0.00500 mA, below 0.01 mA: it is in mA, so 5 is 5 mA");
}

}  // namespace
}  // namespace norvek::analysis
