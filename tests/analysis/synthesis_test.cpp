#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

#include "analysis/loop/exact_synthesis.h"
#include "analysis/loop/gamma_synthesis.h"
#include "analysis/loop/loop_analysis.h"
#include "analysis/loop/loop_model.h"
#include "hop_example.h"

namespace norvek::analysis {
namespace {

using norvek::testing::hopParameters;

LoopTargets targets(double bKHz, double att, double ph = 45) {
  LoopParameters p = hopParameters();
  p.B = static_cast<float>(bKHz);
  p.Att = static_cast<float>(att);
  p.ph = static_cast<float>(ph);
  return loopTargets(p);
}

const LoopConditions kHop = loopConditions(hopParameters());

double sectionT3(double att) {
  return std::sqrt(std::pow(10, att / 10) - 1) / (2 * std::numbers::pi * kHop.fr);
}

TEST(ExactSynthesisTest, MeetsTheTargetsWithTheCalculatorsRules) {
  const auto s = synthesizeExact(targets(2, 10), kHop);
  ASSERT_TRUE(s.network) << message(s.failure.value_or(Failure::ExactTargets));
  const Network& n = *s.network;
  EXPECT_NEAR(n.C1 * 1e9, 48.61, 0.005);
  EXPECT_NEAR(n.C2 * 1e9, 286.31, 0.005);
  EXPECT_NEAR(n.R2, 661.44, 0.005);
  EXPECT_NEAR(n.C3 * 1e9, 4.861, 0.0005);
  EXPECT_NEAR(n.R3, 491.12, 0.005);
  EXPECT_DOUBLE_EQ(n.C3, n.C1 / 10);
  EXPECT_DOUBLE_EQ(n.R3 * n.C3, sectionT3(10));

  // The analysis, a separate computation, finds the targets and the phase
  // peak at the crossover.
  const auto a = analyzeLoop(n, kHop);
  EXPECT_NEAR(*a.fc, 2000, 1e-9);
  EXPECT_NEAR(*a.phaseMargin, 45, 1e-9);
  const LoopModel m(n, kHop.K);
  const double wc = 2 * std::numbers::pi * *a.fc;
  for (const double factor : {1 - 1e-4, 1 + 1e-4})
    EXPECT_LT(m.phaseAboveMinus180(wc * factor), *a.phaseMargin);
}

// B = 10 kHz with Att = 20 dB is out of reach of the rules. As C2/C1 grows
// the margin at B approaches 90° − 2·atan(ωB·T3) and the fc of 45° rises
// towards tan(22.5°)/(2π·T3), neither reached; the largest ratio taken,
// 1e4, stops a little short of them. Between that and the limits the
// failure is the ratio, beyond them the rules themselves.
TEST(ExactSynthesisTest, InfeasibleTargetsGiveTheLimitsTheRulesApproach) {
  const double T3 = sectionT3(20);
  const auto s = synthesizeExact(targets(10, 20), kHop);
  EXPECT_FALSE(s.network);
  EXPECT_EQ(s.failure, Failure::ExactUnreachable);
  ASSERT_TRUE(s.phaseMarginAtB && s.fcAtPh && s.phaseMarginAtMaxRatio && s.fcAtPhAtMaxRatio);
  EXPECT_NEAR(*s.phaseMarginAtB,
              90 - 2 * std::atan(2e4 * std::numbers::pi * T3) * 180 / std::numbers::pi, 1e-12);
  EXPECT_NEAR(*s.phaseMarginAtB, 37.0999, 5e-5);
  EXPECT_NEAR(*s.fcAtPh, std::tan(std::numbers::pi / 8) / (2 * std::numbers::pi * T3), 1e-9);
  EXPECT_NEAR(*s.fcAtPh, 8326.0, 0.05);
  EXPECT_NEAR(*s.phaseMarginAtMaxRatio, 37.068, 0.0005);
  EXPECT_NEAR(*s.fcAtPhAtMaxRatio, 8318.7, 0.05);

  const struct {
    double bKHz, ph;
    std::optional<Failure> failure;  // none: there is a network
  } kCases[] = {
      {10, *s.phaseMarginAtMaxRatio - 0.01, std::nullopt},
      {10, *s.phaseMarginAtMaxRatio + 0.01, Failure::ExactRatioTooLarge},
      {10, *s.phaseMarginAtB + 1e-6, Failure::ExactUnreachable},
      {*s.fcAtPhAtMaxRatio * 0.999e-3, 45, std::nullopt},
      {*s.fcAtPhAtMaxRatio * 1.0005e-3, 45, Failure::ExactRatioTooLarge},
      {*s.fcAtPh * 1.0001e-3, 45, Failure::ExactUnreachable},
  };
  for (const auto& c : kCases) {
    const auto t = synthesizeExact(targets(c.bKHz, 20, c.ph), kHop);
    EXPECT_EQ(t.network.has_value(), !c.failure) << c.bKHz << " kHz, " << c.ph << "°";
    EXPECT_EQ(t.failure, c.failure) << c.bKHz << " kHz, " << c.ph << "°";
  }
}

// From 2π·B·T3 = 1 on no positive margin is reachable at B at all.
TEST(ExactSynthesisTest, NoPositiveMarginBeyondTheSectionsCrossing) {
  const auto s = synthesizeExact(targets(30, 20), kHop);
  EXPECT_EQ(s.failure, Failure::ExactUnreachable);
  EXPECT_FALSE(s.phaseMarginAtB);
  EXPECT_NEAR(s.sectionProduct, 2 * std::numbers::pi * 3e4 * sectionT3(20), 1e-12);
  EXPECT_GT(s.sectionProduct, 1);
  ASSERT_TRUE(s.fcAtPh);
  EXPECT_NEAR(*s.fcAtPh, 8326.0, 0.05) << "the fc of the margin does not depend on B";
}

TEST(ExactSynthesisTest, WithoutTheSectionAnyCrossoverIsReachable) {
  const auto s = synthesizeExact(targets(10, 0), kHop);
  ASSERT_TRUE(s.network) << message(s.failure.value_or(Failure::ExactTargets));
  EXPECT_EQ(s.network->R3, 0);
  const auto a = analyzeLoop(*s.network, kHop);
  EXPECT_NEAR(*a.fc, 10000, 1e-8);
  EXPECT_NEAR(*a.phaseMargin, 45, 1e-9);
}

// The gamma network hits the crossover and margin exactly, for several
// shapes of the loop.
TEST(GammaSynthesisTest, HitsTheTargetsForEveryShape) {
  struct Case {
    double t31, gamma, ph;
  };
  for (const Case c : {Case{0.6, 1, 45}, Case{0.3, 1.2, 50}, Case{0.9, 0.8, 40}}) {
    const auto s = synthesizeGamma(targets(10, 20, c.ph), kHop, {.t31 = c.t31, .gamma = c.gamma});
    ASSERT_TRUE(s.network) << c.t31;
    const auto a = analyzeLoop(*s.network, kHop);
    EXPECT_NEAR(*a.fc, 10000, 1e-8) << c.t31;
    EXPECT_NEAR(*a.phaseMargin, c.ph, 1e-9) << c.t31;
  }
}

TEST(GammaSynthesisTest, WarnsAboutASmallC3WithItsAttenuation) {
  const auto s = synthesizeGamma(targets(10, 20), kHop);
  ASSERT_TRUE(s.network);
  EXPECT_LT(s.network->C3, 100e-12);
  ASSERT_EQ(s.warnings.size(), 1u);
  EXPECT_EQ(s.warnings[0].kind, Failure::C3BelowMinimum);
  EXPECT_NE(s.warnings[0].text.find("dB at fr"), std::string::npos);
  EXPECT_TRUE(synthesizeGamma(targets(10, 20), kHop, {.c3Min = 50e-12}).warnings.empty());
}

TEST(GammaSynthesisTest, RefusesImpossibleTargets) {
  EXPECT_FALSE(synthesizeGamma(targets(10, 20, 95), kHop).network);
  EXPECT_FALSE(synthesizeGamma(targets(10, 20), kHop, {.t31 = 0}).network);
}

// The components give back the coefficients they were made from, and C3 is
// the largest any C1 allows.
TEST(NetworkFromCoefficientsTest, RealisesTheCoefficientsWithTheLargestC3) {
  const double A0 = 7.6e-8, A1 = 1.1e-12, A2 = 3.1e-18, T2 = 9.2e-5;
  Failure reason{};
  const auto n = networkFromCoefficients(A0, A1, A2, T2, reason);
  ASSERT_TRUE(n) << message(reason);
  const LoopModel m(*n, 1);
  EXPECT_NEAR(m.A0 / A0, 1, 1e-13);
  EXPECT_NEAR(m.A1 / A1, 1, 1e-13);
  EXPECT_NEAR(m.A2 / A2, 1, 1e-13);
  EXPECT_NEAR(m.T2 / T2, 1, 1e-13);
  // C3 as a function of C1 for the same coefficients.
  const auto c3 = [&](double c1) {
    return (-T2 * T2 * c1 * c1 + T2 * A1 * c1 - A2 * A0) / (T2 * T2 * c1 - A2);
  };
  EXPECT_GT(n->C3, c3(n->C1 * 0.99));
  EXPECT_GT(n->C3, c3(n->C1 * 1.01));
  // A zero after both poles has no passive network.
  EXPECT_FALSE(networkFromCoefficients(A0, A1, A2, 1e-9, reason));
  EXPECT_EQ(reason, Failure::NotPassive);
}

}  // namespace
}  // namespace norvek::analysis
