#include "analysis/loop/lock_time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/loop/gamma_synthesis.h"
#include "analysis/loop/loop_analysis.h"
#include "calc/filter_synthesis.h"
#include "circuit.h"
#include "hop_example.h"

namespace norvek::analysis {
namespace {

using norvek::testing::hopParameters;

const LoopConditions kHop = loopConditions(hopParameters());

// The network whose D(s) is K·Π(s − pᵢ)/Π(−pᵢ): A2 = K/p0, T2 = p1/p0,
// A1 = p3·A2 and A0 = p2·A2 for the monic P = s⁴ + p3·s³ + p2·s² + p1·s + p0.
Network networkWithPoles(const std::vector<double>& poles) {
  std::vector<double> p{1};  // highest power first
  for (const double pole : poles) {
    p.push_back(0);
    for (std::size_t i = p.size() - 1; i > 0; --i) p[i] -= pole * p[i - 1];
  }
  const double A2 = kHop.K / p[4];
  Failure reason{};
  const auto n = networkFromCoefficients(p[2] * A2, p[1] * A2, A2, p[3] / p[4], reason);
  EXPECT_TRUE(n) << message(reason);
  return n.value_or(Network{});
}

// The example's network with R3 chosen for R3·C3 = t.
Network withSectionTime(double t) {
  Network n = classicNetwork(norvek::testing::hopDesign());
  n.R3 = t / n.C3;
  return n;
}

bool anyWarningMentions(const LoopAnalysis& a, const std::string& word) {
  return std::any_of(a.warnings.begin(), a.warnings.end(),
                     [&](const Warning& w) { return w.text.find(word) != std::string::npos; });
}

struct SimulatedCase {
  const char* name;
  Network network;
};

void PrintTo(const SimulatedCase& c, std::ostream* os) {
  *os << c.name;
}

// Repeated poles and a network without the R3C3 section (a third-order
// loop) against the direct simulation of the circuit.
class LockAgainstSimulationTest : public ::testing::TestWithParam<SimulatedCase> {};

TEST_P(LockAgainstSimulationTest, LockTimeAndPhaseErrorAgree) {
  const Network& n = GetParam().network;
  const auto a = analyzeLoop(n, kHop);
  ASSERT_TRUE(a.lock.time && a.lock.horizon && a.lock.phasePeak) << a.warnings.front().text;
  const double band = kHop.fe / kHop.fh;
  const double until = *a.lock.horizon * 1.5;
  const auto sim = testing::simulateHop(n, kHop, until / 6e5, until);
  EXPECT_NEAR(*a.lock.time / testing::lastTimeAtOrAbove(sim, band), 1, 1e-8);
  const double thetaPeak =
      std::abs(*std::max_element(sim.theta.begin(), sim.theta.end(),
                                 [](double x, double y) { return std::abs(x) < std::abs(y); }));
  EXPECT_NEAR(*a.lock.phasePeak / thetaPeak, 1, 1e-9);
  for (std::size_t k = static_cast<std::size_t>(*a.lock.horizon / sim.dt) + 1; k < sim.e.size();
       ++k)
    ASSERT_LT(std::abs(sim.e[k]), band) << static_cast<double>(k) * sim.dt;
  // The bound stays useful where the residues blow up.
  EXPECT_LT(*a.lock.horizon, 3 * *a.lock.time);
}

INSTANTIATE_TEST_SUITE_P(
    Networks, LockAgainstSimulationTest,
    ::testing::Values(SimulatedCase{"DoublePole", networkWithPoles({-2e4, -2e4, -5e4, -5e5})},
                      SimulatedCase{"TriplePole", networkWithPoles({-3e4, -3e4, -3e4, -2e5})},
                      // The section's pole 4000 times above the loop's.
                      SimulatedCase{"FastSection", withSectionTime(1e-8)},
                      SimulatedCase{
                          "NoSection",
                          Network{.C1 = 5.5e-9, .C2 = 70e-9, .R2 = 1300, .C3 = 0, .R3 = 0}}),
    [](const auto& instance) { return std::string(instance.param.name); });

// A 1.8 GHz loop of a 1 MHz reference at 20 kHz and 50°, hopping 10 MHz
// into 1 kHz: its first lobe after the lock is 0.4 % of the band, later
// than the trace that holds the lock time.
LoopParameters smallLobeParameters(float fe) {
  LoopParameters p = hopParameters();
  p.fv = 1800;
  p.fr = 1000;
  p.Kv = 50;
  p.Ip = 1;
  p.B = 20;
  p.ph = 50;
  p.Att = 20;
  p.fh = 10000;
  p.fe = fe;
  p.N = 1800;
  return p;
}

Network classicOf(const LoopParameters& p) {
  FilterDesign d;
  EXPECT_TRUE(synthesizeFilter(p, d));
  return classicNetwork(d);
}

// The largest local maximum of |e| after `after` in a simulation; nothing
// when |e| has none there.
std::optional<double> simulatedLaterPeak(const testing::Simulation& sim, double after) {
  std::optional<double> peak;
  for (auto k = static_cast<std::size_t>(after / sim.dt) + 2; k + 1 < sim.e.size(); ++k) {
    const double here = std::abs(sim.e[k]);
    if (here > std::abs(sim.e[k - 1]) && here >= std::abs(sim.e[k + 1]))
      peak = std::max(peak.value_or(0), here);
  }
  return peak;
}

struct LobeCase {
  const char* name;
  Network network;
  LoopConditions conditions;
};

void PrintTo(const LobeCase& c, std::ostream* os) {
  *os << c.name;
}

// The largest lobe after the lock time, however small, or "none" where the
// simulation has no later maximum at all.
class LaterLobeTest : public ::testing::TestWithParam<LobeCase> {};

TEST_P(LaterLobeTest, AgreesWithASimulation) {
  const LobeCase& c = GetParam();
  const auto a = analyzeLoop(c.network, c.conditions);
  ASSERT_TRUE(a.lock.time && a.lock.horizon);
  const double band = c.conditions.fe / c.conditions.fh;
  const double until = *a.lock.horizon * 4;
  const auto sim = testing::simulateHop(c.network, c.conditions, until / 1e6, until);
  const auto later = simulatedLaterPeak(sim, *a.lock.time);
  if (!later) {
    EXPECT_FALSE(a.lock.nextLobeRatio);
    EXPECT_TRUE(std::any_of(a.warnings.begin(), a.warnings.end(),
                            [](const Warning& w) { return w.kind == Failure::NoLaterLobe; }));
    return;
  }
  ASSERT_TRUE(a.lock.nextLobeRatio) << a.warnings.front().text;
  EXPECT_NEAR(*a.lock.nextLobeRatio / (*later / band), 1, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Networks, LaterLobeTest,
    ::testing::Values(LobeCase{"SmallLobe", classicOf(smallLobeParameters(1)),
                               loopConditions(smallLobeParameters(1))},
                      LobeCase{"SmallLobeNarrowerBand", classicOf(smallLobeParameters(0.9f)),
                               loopConditions(smallLobeParameters(0.9f))},
                      LobeCase{"Example", classicNetwork(norvek::testing::hopDesign()), kHop},
                      // Real poles only: e has at most three extrema.
                      LobeCase{"RealPoles", networkWithPoles({-2e4, -3e4, -5e4, -5e5}), kHop},
                      LobeCase{"SlowRealPole", networkWithPoles({-4e3, -3e4, -5e4, -5e5}), kHop}),
    [](const auto& test) { return std::string(test.param.name); });

// The small lobe is the same lobe in either band: only its ratio differs.
TEST(LaterLobeTest, SmallLobeIsTheSameInANarrowerBand) {
  const auto wide =
      analyzeLoop(classicOf(smallLobeParameters(1)), loopConditions(smallLobeParameters(1)));
  const auto narrow =
      analyzeLoop(classicOf(smallLobeParameters(0.9f)), loopConditions(smallLobeParameters(0.9f)));
  ASSERT_TRUE(wide.lock.nextLobeRatio && narrow.lock.nextLobeRatio);
  EXPECT_NEAR(*wide.lock.nextLobeRatio, 0.00403, 5e-6);
  EXPECT_NEAR(*narrow.lock.nextLobeRatio * 0.9f, *wide.lock.nextLobeRatio, 1e-9);
}

TEST(LockTimeTest, DoublePoleIsWhereItWasBuilt) {
  const auto a = analyzeLoop(networkWithPoles({-2e4, -2e4, -5e4, -5e5}), kHop);
  ASSERT_EQ(a.poles.size(), 4u);
  // A double root moves by the square root of the rounding.
  EXPECT_NEAR(a.poles[2].real(), -2e4, 2e4 * 1e-6);
  EXPECT_NEAR(a.poles[3].real(), -2e4, 2e4 * 1e-6);
}

// The frequency figures of a third-order loop have no −180° point.
TEST(LockTimeTest, NoSectionHasNoPhaseCrossing) {
  const auto a =
      analyzeLoop(Network{.C1 = 5.5e-9, .C2 = 70e-9, .R2 = 1300, .C3 = 0, .R3 = 0}, kHop);
  EXPECT_TRUE(a.fc && a.phaseMargin);
  EXPECT_FALSE(a.f180 || a.gainMargin);
  EXPECT_TRUE(anyWarningMentions(a, "gain margin"));
  EXPECT_EQ(a.poles.size(), 3u);
  EXPECT_EQ(a.reference->attenuation, 0);
}

// With R3 = 0, as the calculator makes it at Att = 0, C3 sits beside C1.
TEST(LockTimeTest, ZeroR3PutsC3BesideC1) {
  Network n = classicNetwork(norvek::testing::hopDesign());
  n.R3 = 0;
  Network merged = n;
  merged.C1 += merged.C3;
  merged.C3 = 0;
  const auto a = analyzeLoop(n, kHop), b = analyzeLoop(merged, kHop);
  ASSERT_TRUE(a.lock.time && b.lock.time);
  EXPECT_NEAR(*a.fc, *b.fc, *b.fc * 1e-14);
  EXPECT_NEAR(*a.lock.time, *b.lock.time, *b.lock.time * 1e-12);
  EXPECT_NEAR(*a.lock.phasePeak, *b.lock.phasePeak, *b.lock.phasePeak * 1e-12);
}

TEST(LockTimeTest, UnstableLoopHasNoClosedLoopFiguresAndNoLockTime) {
  // A zero far above the crossover: the phase never rises above −180°.
  Network n = classicNetwork(norvek::testing::hopDesign());
  n.R2 /= 1000;
  const auto a = analyzeLoop(n, kHop);
  ASSERT_TRUE(a.fc && a.phaseMargin);
  EXPECT_LT(*a.phaseMargin, 0);
  EXPECT_FALSE(a.f180);
  EXPECT_TRUE(std::any_of(a.poles.begin(), a.poles.end(), [](auto p) { return p.real() > 0; }));
  EXPECT_FALSE(a.closedLoop.f3dB || a.closedLoop.peaking || a.lock.time || a.lock.phasePeak);
  EXPECT_TRUE(anyWarningMentions(a, "unstable"));
}

TEST(LockTimeTest, BarelyDampedLoopSettlesBeyondAnyTrace) {
  const auto s = synthesizeGamma({.fc = 1e4, .phaseMargin = 0.002, .attenuation = 0}, kHop);
  ASSERT_TRUE(s.network);
  const auto a = analyzeLoop(*s.network, kHop);
  EXPECT_TRUE(a.fc && a.closedLoop.peaking);
  EXPECT_FALSE(a.lock.time || a.lock.horizon);
  EXPECT_TRUE(anyWarningMentions(a, "too slowly"));
}

TEST(LockTimeTest, TooStiffALoopHasNoLockTime) {
  const auto a = analyzeLoop(withSectionTime(1e-13), kHop);
  EXPECT_TRUE(a.fc && a.phaseMargin && a.closedLoop.f3dB);
  EXPECT_FALSE(a.lock.time || a.lock.phasePeak);
  EXPECT_TRUE(anyWarningMentions(a, "time constants are more than 1e7 apart"));
}

TEST(LockTimeTest, BandsWithoutALockTime) {
  const Network n = classicNetwork(norvek::testing::hopDesign());
  LoopConditions c = kHop;
  c.fe = 0;
  auto a = analyzeLoop(n, c);
  EXPECT_TRUE(a.fc && !a.lock.time && anyWarningMentions(a, "fe"));
  c = kHop;
  c.fh = 0;
  a = analyzeLoop(n, c);
  EXPECT_TRUE(a.fc && !a.lock.time && anyWarningMentions(a, "hop"));
  // A band wider than the hop is met from the start; the phase error still
  // has its peak, and a hop down mirrors a hop up.
  c = kHop;
  c.fe = 2 * c.fh;
  a = analyzeLoop(n, c);
  ASSERT_TRUE(a.lock.time && a.lock.phasePeak);
  EXPECT_EQ(*a.lock.time, 0);
  EXPECT_NEAR(*a.lock.phasePeak, *analyzeLoop(n, kHop).lock.phasePeak, 1e-12);
  c = kHop;
  c.fh = -c.fh;
  EXPECT_EQ(analyzeLoop(n, c).lock.time, analyzeLoop(n, kHop).lock.time);
}

TEST(LoopAnalysisTest, RefusesPartsAndConditionsItCannotAnalyse) {
  const Network good = classicNetwork(norvek::testing::hopDesign());
  const struct {
    double Network::*part;
    double value;
  } badParts[] = {{&Network::C1, 0},
                  {&Network::C2, -1e-9},
                  {&Network::R2, NAN},
                  {&Network::C3, -1e-9},
                  {&Network::R3, INFINITY}};
  for (const auto& bad : badParts) {
    Network n = good;
    n.*bad.part = bad.value;
    const auto a = analyzeLoop(n, kHop);
    EXPECT_FALSE(a.fc || a.lock.time || a.reference);
    EXPECT_EQ(a.warnings.size(), 1u);
    EXPECT_FALSE(LoopResponse::of(n, kHop));
  }
  // Five given parts need the section; the calculator's network may lack it.
  Network plain = good;
  plain.C3 = 0;
  plain.R3 = 0;
  EXPECT_FALSE(networkProblem(plain));
  EXPECT_TRUE(networkProblem(plain, Section::Required));
  EXPECT_FALSE(networkProblem(good, Section::Required));

  LoopConditions c = kHop;
  c.K = 0;
  EXPECT_FALSE(analyzeLoop(good, c).fc);
  c = kHop;
  c.N = -1;
  EXPECT_FALSE(analyzeLoop(good, c).fc);
}

}  // namespace
}  // namespace norvek::analysis
