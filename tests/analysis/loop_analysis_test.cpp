#include "analysis/loop/loop_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "circuit.h"
#include "hop_example.h"

namespace norvek::analysis {
namespace {

using norvek::testing::hopDesign;
using norvek::testing::hopParameters;
using testing::circuitOpenLoop;
using testing::circuitTransimpedance;

constexpr double kTwoPi = 2 * std::numbers::pi;

double degrees(double radians) {
  return radians * 180 / std::numbers::pi;
}

class HopExampleTest : public ::testing::Test {
 protected:
  const FilterDesign design = hopDesign();
  const Network net = classicNetwork(design);
  const LoopConditions cond = loopConditions(hopParameters());
  const LoopAnalysis a = analyzeLoop(net, cond);

  std::complex<double> g(double f) const { return circuitOpenLoop(net, cond.K, kTwoPi * f); }
  std::complex<double> t(double f) const { return g(f) / (1.0 + g(f)); }
};

// The figures as the calculator's classic network of the example realises
// them, to the digits they are quoted with.
TEST_F(HopExampleTest, ClassicNetworkGivesTheQuotedFigures) {
  ASSERT_TRUE(a.fc && a.phaseMargin && a.gainMargin && a.f180 && a.reference);
  EXPECT_NEAR(*a.fc, 4341.71, 0.005);
  EXPECT_NEAR(*a.phaseMargin, 44.842, 0.0005);
  EXPECT_NEAR(*a.gainMargin, 19.24, 0.005);
  EXPECT_NEAR(*a.f180, 20189, 0.5);
  ASSERT_TRUE(a.closedLoop.f3dB && a.closedLoop.peaking && a.closedLoop.fPeak);
  EXPECT_NEAR(*a.closedLoop.f3dB, 7816, 0.5);
  EXPECT_NEAR(*a.closedLoop.peaking, 3.16, 0.005);
  EXPECT_NEAR(a.reference->attenuation, 20.02, 0.005);
  EXPECT_NEAR(a.reference->nominal, 20, 1e-6);  // R3·C3 is T3 up to single rounding
  ASSERT_TRUE(a.lock.time && a.lock.phasePeak && a.lock.linear);
  EXPECT_NEAR(*a.lock.time * 1e6, 574.97, 0.005);
  EXPECT_NEAR(design.Ts * 1e6, 800.54, 0.005);
  EXPECT_NEAR(*a.lock.phasePeak, 1.138, 0.0005);
  EXPECT_TRUE(*a.lock.linear);
  EXPECT_EQ(a.poles.size(), 4u);
}

// The frequency figures checked against the circuit's own node analysis:
// each is where it claims to be, to the precision it is given with.
TEST_F(HopExampleTest, FrequencyFiguresHoldInTheCircuit) {
  EXPECT_NEAR(std::abs(g(*a.fc)), 1, 1e-13);
  EXPECT_NEAR(180 + degrees(std::arg(g(*a.fc))), *a.phaseMargin, 1e-10);
  EXPECT_NEAR(std::abs(degrees(std::arg(g(*a.f180)))), 180, 1e-10);
  EXPECT_NEAR(-20 * std::log10(std::abs(g(*a.f180))), *a.gainMargin, 1e-10);
  EXPECT_NEAR(std::abs(t(*a.closedLoop.f3dB)), std::sqrt(0.5), 1e-13);
  EXPECT_NEAR(20 * std::log10(std::abs(t(*a.closedLoop.fPeak))), *a.closedLoop.peaking, 1e-12);

  // A dense scan finds no higher peak, and |T| only falls to -3 dB at f3dB.
  const double peak = std::abs(t(*a.closedLoop.fPeak));
  double scanned = 0, firstBelow = 0;
  for (double f = 10; f < 1e6; f *= 1.0001) {
    scanned = std::max(scanned, std::abs(t(f)));
    if (firstBelow == 0 && std::abs(t(f)) < std::sqrt(0.5)) firstBelow = f;
  }
  EXPECT_LE(scanned, peak * (1 + 1e-15));
  EXPECT_GE(firstBelow, *a.closedLoop.f3dB);
  EXPECT_LT(firstBelow, *a.closedLoop.f3dB * 1.0001);
  // The peak is a maximum to the precision of its frequency.
  for (const double factor : {1 - 1e-6, 1 + 1e-6})
    EXPECT_LT(std::abs(t(*a.closedLoop.fPeak * factor)), peak);
}

TEST_F(HopExampleTest, ReferenceAndPolesHoldInTheCircuit) {
  const double wr = kTwoPi * cond.fr;
  Network plain = net;
  plain.C3 = 0;
  plain.R3 = 0;
  EXPECT_NEAR(20 * std::log10(std::abs(circuitTransimpedance(plain, wr)) /
                              std::abs(circuitTransimpedance(net, wr))),
              a.reference->attenuation, 1e-10);
  EXPECT_NEAR(20 * std::log10(std::abs(g(cond.fr))), a.reference->openLoop, 1e-10);
  EXPECT_NEAR(20 * std::log10(std::abs(t(cond.fr))), a.reference->closedLoop, 1e-10);
  // Each pole is a root of 1 + G, G continued to complex s.
  for (const auto pole : a.poles)
    EXPECT_LT(std::abs(testing::circuitCharacteristic(net, cond.K, pole)), 1e-9) << pole;
}

// The lock time, the later lobes and the phase error against a direct
// simulation of pump, filter and VCO with steps of 2 ns.
TEST_F(HopExampleTest, LockFiguresAgreeWithASimulation) {
  const double band = cond.fe / cond.fh;
  const auto sim = testing::simulateHop(net, cond, 2e-9, 1.2e-3);
  EXPECT_NEAR(*a.lock.time, testing::lastTimeAtOrAbove(sim, band), 5e-12);
  double later = 0;
  const auto lockStep = static_cast<std::size_t>(*a.lock.time / sim.dt) + 1;
  for (std::size_t k = lockStep + 1; k + 1 < sim.e.size(); ++k) {
    const double here = std::abs(sim.e[k]);
    if (here >= std::abs(sim.e[k - 1]) && here >= std::abs(sim.e[k + 1]))
      later = std::max(later, here);
  }
  ASSERT_TRUE(a.lock.nextLobeRatio);
  EXPECT_NEAR(*a.lock.nextLobeRatio, later / band, 1e-6);
  const double thetaPeak =
      std::abs(*std::max_element(sim.theta.begin(), sim.theta.end(),
                                 [](double x, double y) { return std::abs(x) < std::abs(y); }));
  EXPECT_NEAR(*a.lock.phasePeak, thetaPeak, 1e-9);
  // The horizon is safe: nothing reaches the band after it.
  ASSERT_TRUE(a.lock.horizon);
  for (std::size_t k = static_cast<std::size_t>(*a.lock.horizon / sim.dt) + 1; k < sim.e.size();
       ++k)
    ASSERT_LT(std::abs(sim.e[k]), band) << static_cast<double>(k) * sim.dt;
}

TEST_F(HopExampleTest, ResponsesForThePlotsMeetTheFigures) {
  const auto r = LoopResponse::of(net, cond);
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->openLoopGain(*a.fc), 0, 1e-12);
  EXPECT_NEAR(r->openLoopPhase(*a.fc), *a.phaseMargin - 180, 1e-10);
  EXPECT_NEAR(r->openLoopPhase(*a.f180), -180, 1e-10);
  EXPECT_NEAR(r->closedLoopGain(*a.closedLoop.f3dB), 10 * std::log10(0.5), 1e-12);
  EXPECT_NEAR(r->frequencyError(*a.lock.time), cond.fe, 1e-6);
  EXPECT_NEAR(r->frequencyError(0), cond.fh, 1e-6);
}

}  // namespace
}  // namespace norvek::analysis
