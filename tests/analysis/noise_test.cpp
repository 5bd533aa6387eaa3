#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "analysis/noise/noise_analysis.h"
#include "analysis/numerics/quadrature.h"
#include "circuit.h"
#include "hop_example.h"
#include "noise_example.h"

namespace norvek::analysis {
namespace {

using norvek::testing::exampleNoiseInputs;
using norvek::testing::hopDesign;
using norvek::testing::hopParameters;
using testing::circuitOpenLoop;
using testing::circuitTransimpedance;

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kBoltzmann = 1.380649e-23;

// The voltage at the tuning node for 1 V in series with R2 or R3, from the
// circuit's node equations: node 1 the pump's (an open circuit), node 2 the
// tuning node, node 3 between R2 and C2.
std::complex<double> nodalTransfer(const Network& n, NoiseSource r, double w) {
  using C = std::complex<double>;
  const C s(0, w);
  const double g2 = 1 / n.R2, g3 = 1 / n.R3;
  Eigen::Matrix3cd y;
  y << s * n.C1 + g2 + g3, -g3, -g2,  //
      -g3, s * n.C3 + g3, 0,          //
      -g2, 0, s * n.C2 + g2;
  // A source in a branch drives its two nodes as a current e/R in and out.
  const Eigen::Vector3cd b =
      r == NoiseSource::R2 ? Eigen::Vector3cd(-g2, 0, g2) : Eigen::Vector3cd(-g3, g3, 0);
  return y.partialPivLu().solve(b)(1);
}

class NoiseTest : public ::testing::Test {
 protected:
  const LoopParameters params = hopParameters();
  const Network net = classicNetwork(hopDesign());
  const NoiseLoop loop = noiseLoop(params);
  const NoiseInputs inputs = exampleNoiseInputs();

  NoiseModel model(const NoiseInputs& in) const {
    std::vector<NoiseProblem> problems;
    auto m = NoiseModel::of(net, loop, analyzeLoop(net, loop.conditions), in, problems);
    EXPECT_TRUE(problems.empty());
    return *m;
  }
};

// The example's figures: 0.8897° rms, most of it the VCO's, and a fifth
// from R3, whose 14.4 kΩ follows from C3 = C1/10.
TEST_F(NoiseTest, ExampleFigures) {
  const NoiseAnalysis a = analyzeNoise(net, loop, inputs);
  EXPECT_TRUE(a.problems.empty());
  ASSERT_TRUE(a.band && a.phaseError && a.phaseErrorDeg && a.jitter && a.dominant);
  EXPECT_EQ(a.band->from, 100);
  EXPECT_EQ(a.band->to, 100e3);
  EXPECT_NEAR(*a.phaseErrorDeg, 0.889661826, 1e-5 * 0.89);
  EXPECT_NEAR(*a.phaseError, 15.5275281e-3, 1e-5 * 15.5e-3);
  EXPECT_NEAR(*a.jitter, 2.74586983e-12, 1e-5 * 2.75e-12);
  EXPECT_EQ(*a.dominant, NoiseSource::Vco);
  const PerSource<double> shares = {0.0129328141, 0.00122337921, 0.000845460056,
                                    0.759025454,  0.0151276776,  0.210845215};
  double sum = 0;
  for (const NoiseSource s : kNoiseSources) {
    ASSERT_TRUE(a.shares[index(s)]) << sourceName(s);
    EXPECT_NEAR(*a.shares[index(s)], shares[index(s)], 1e-5 * shares[index(s)]) << sourceName(s);
    sum += *a.shares[index(s)];
  }
  EXPECT_NEAR(sum, 1, 1e-14);

  ASSERT_EQ(a.spot.size(), kSpotOffsets.size());
  const SpotNoise& at10k = a.spot[2];
  EXPECT_EQ(at10k.offset, 1e4);
  EXPECT_NEAR(at10k.total, -85.710355, 0.001);
  ASSERT_TRUE(at10k.sources[index(NoiseSource::R3)]);
  EXPECT_NEAR(*at10k.sources[index(NoiseSource::R3)], -91.602991, 0.001);
  EXPECT_NEAR(a.spot[1].total, -81.817255, 0.001);
  EXPECT_NEAR(a.spot[3].total, -114.747791, 0.001);

  ASSERT_EQ(a.spurs.size(), 2u);
  EXPECT_EQ(a.spurs[0].harmonic, 1);
  EXPECT_EQ(a.spurs[0].frequency, 200e3);
  EXPECT_NEAR(a.spurs[0].level, -116.8727153, 0.001);
  EXPECT_EQ(a.spurs[1].frequency, 400e3);
  EXPECT_NEAR(a.spurs[1].level, -134.8417114, 0.001);
}

TEST_F(NoiseTest, ResistorTransfersMatchTheNodeEquations) {
  LoopParameters other = params;
  other.B = 2;
  other.Att = 10;
  FilterDesign d;
  synthesizeFilter(other, d);
  for (const Network& n : {net, classicNetwork(d)}) {
    for (const double f : {10.0, 1e3, 4.3e3, 2e4, 2e5, 1e7}) {
      const double w = kTwoPi * f;
      const ResistorTransfers h = resistorTransfers(n, w);
      const auto r2 = nodalTransfer(n, NoiseSource::R2, w);
      const auto r3 = nodalTransfer(n, NoiseSource::R3, w);
      EXPECT_NEAR(std::abs(h.r2) / std::abs(r2), 1, 1e-12) << f;
      EXPECT_NEAR(std::abs(h.r3) / std::abs(r3), 1, 1e-12) << f;
    }
  }
  // Without C3 nothing loads R3: its noise reaches the tuning node whole.
  Network open = net;
  open.C3 = 0;
  EXPECT_NEAR(std::abs(resistorTransfers(open, kTwoPi * 1e4).r3), 1, 1e-15);
}

// Every source from its definition, with T and S from the circuit's own
// node analysis and the tables read at and between their points.
TEST_F(NoiseTest, SourcesFollowTheirDefinitions) {
  const NoiseModel m = model(inputs);
  const double fout = params.fv * 1e6, fr = params.fr * 1e3, kv = params.Kv * 1e6;
  const struct {
    double f, vcoTable, refTable;  // the tables' own levels there
  } points[] = {
      {100, -40, -130},                     // the VCO's first slope goes on below it
      {1e3, -65, -150},                     //
      {std::sqrt(1e3 * 1e4), -77.5, -155},  // half way in log f
      {1e4, -90, -160},                     //
      {1e5, -115, -160},                    // the reference's last value holds
      {3e6, -137 - 18 * std::log10(3), -160},
  };
  for (const auto& p : points) {
    const double w = kTwoPi * p.f;
    const std::complex<double> g = circuitOpenLoop(net, loop.conditions.K, w);
    const double t2 = std::norm(g / (1.0 + g)), s2 = std::norm(1.0 / (1.0 + g));
    const auto dB = [](double x) { return 10 * std::log10(x); };
    const auto thermal = [&](NoiseSource r, double ohms) {
      return dB(4 * kBoltzmann * 300 * ohms * std::norm(nodalTransfer(net, r, w)) *
                std::pow(kv / p.f, 2) * s2 / 2);
    };
    const PerSource<double> expected = {
        -225 + dB(fr) + 20 * std::log10(4500) + dB(t2),
        -115 + 20 * std::log10(fout / 1e9) - dB(p.f / 1e4) + dB(t2),
        p.refTable + 20 * std::log10(fout / 10e6) + dB(t2),
        p.vcoTable + dB(s2),
        thermal(NoiseSource::R2, net.R2),
        thermal(NoiseSource::R3, net.R3),
    };
    double total = 0;
    for (const NoiseSource s : kNoiseSources) {
      EXPECT_NEAR(m.level(s, p.f), expected[index(s)], 1e-9) << sourceName(s) << " " << p.f;
      total += std::pow(10, expected[index(s)] / 10);
    }
    EXPECT_NEAR(m.totalLevel(p.f), 10 * std::log10(total), 1e-9) << p.f;
  }
}

// σφ² and the shares against composite Simpson's rule on 10⁶ intervals
// evenly spaced in ln f, which needs no breaks to be right to ~1e-10. The
// example's tables break the band into pieces that one Kronrod rule each
// gets right; the floor and the resistors alone break it only at fc, and
// over the near three decades either side of it one rule is not right to
// 1e-9 until its piece is halved.
TEST_F(NoiseTest, IntegralMatchesADenseQuadrature) {
  NoiseInputs floorAlone;
  floorAlone.fom = -225;
  const struct {
    const char* name;
    NoiseInputs inputs;
    NoiseBand band;
  } cases[] = {{"example", inputs, {100, 100e3}},
               {"example, wide", inputs, {10, 3e6}},
               {"example, narrow", inputs, {4e3, 5e3}},
               {"floor", floorAlone, {10, 3e6}}};
  for (const auto& [name, base, band] : cases) {
    SCOPED_TRACE(name);
    NoiseInputs in = base;
    in.band = band;
    const NoiseModel m = model(in);
    const NoiseAnalysis a = analyzeNoise(net, loop, in);
    ASSERT_TRUE(a.phaseError);

    constexpr int kIntervals = 1'000'000;
    const double u0 = std::log(band.from), h = (std::log(band.to) - u0) / kIntervals;
    PerSource<double> reference{};
    for (int i = 0; i <= kIntervals; ++i) {
      const double u = u0 + i * h;
      const double weight = (i == 0 || i == kIntervals) ? 1 : (i % 2 ? 4 : 2);
      const PerSource<double> p = m.power(u);
      for (std::size_t c = 0; c < kNoiseSourceCount; ++c)
        reference[c] += weight * h / 3 * 2 * p[c] * std::exp(u);
    }
    double variance = 0;
    for (const double v : reference) variance += v;
    EXPECT_NEAR(*a.phaseError * *a.phaseError / variance, 1, 1e-9);
    for (const NoiseSource s : kNoiseSources)
      EXPECT_NEAR(a.shares[index(s)].value_or(0), reference[index(s)] / variance, 1e-9)
          << sourceName(s);
  }
}

TEST_F(NoiseTest, SpursFollowTheirFormula) {
  const double fr = params.fr * 1e3, kv = params.Kv * 1e6;
  for (const double leakage : {1e-9, 2.5e-7}) {
    NoiseInputs in;
    in.leakage = leakage;
    const NoiseAnalysis a = analyzeNoise(net, loop, in);
    ASSERT_EQ(a.spurs.size(), 2u);
    for (const ReferenceSpur& spur : a.spurs) {
      const double f = spur.harmonic * fr, w = kTwoPi * f;
      const double z = std::abs(circuitTransimpedance(net, w));
      const double s = std::abs(1.0 / (1.0 + circuitOpenLoop(net, loop.conditions.K, w)));
      EXPECT_EQ(spur.frequency, f);
      EXPECT_NEAR(spur.level, 20 * std::log10(kv * leakage * z * s / f), 1e-9);
    }
  }
}

TEST(QuadratureTest, MeetsItsToleranceOnKnownIntegrals) {
  // A polynomial the Kronrod rule integrates exactly, a narrow peak that
  // takes many halvings, and a kink at a break.
  const auto f = [](double x) {
    return Components<3>{std::pow(x, 20), std::exp(-1e6 * (x - 0.3) * (x - 0.3)),
                         std::abs(x - 0.5)};
  };
  const double breaks[] = {0, 0.5, 1};
  const double exact[] = {1.0 / 21, std::sqrt(std::numbers::pi) / 1000, 0.25};
  const auto q = integrateAdaptive<3>(f, breaks, 1e-12);
  EXPECT_TRUE(q.converged);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(q.integrals[c], exact[c], 1e-12 * 0.3) << c;

  const auto few = integrateAdaptive<3>(f, breaks, 1e-12, 4);
  EXPECT_FALSE(few.converged);
}

// A figure that cannot be had is missing, with its reason; the others stay.
TEST_F(NoiseTest, MissingFiguresSayWhy) {
  using R = NoiseReason;
  using S = NoiseSource;
  Network plain = net;
  plain.C3 = plain.R3 = 0;
  using Set = void (*)(NoiseInputs&);
  const struct {
    const char* name;
    Network network;
    Set set;
    std::vector<NoiseProblem> problems;
    bool integral;
    std::size_t spurs;
  } cases[] = {
      {"band backwards",
       net,
       [](NoiseInputs& in) {
         in.band = {1e5, 1e3};
       },
       {{R::BadBand, {}}},
       false,
       0},
      {"band from 0",
       net,
       [](NoiseInputs& in) {
         in.band = {0, 1e3};
       },
       {{R::BadBand, {}}},
       false,
       0},
      {"negative leakage",
       net,
       [](NoiseInputs& in) { in.leakage = -1e-9; },
       {{R::BadLeakage, {}}},
       true,
       0},
      {"no leakage", net, [](NoiseInputs& in) { in.leakage = 0; }, {{R::NoLeakage, {}}}, true, 0},
      {"leakage alone", net, [](NoiseInputs& in) { in.leakage = 1e-9; }, {}, true, 2},
      {"bad fom",
       net,
       [](NoiseInputs& in) { in.fom = std::nan(""); },
       {{R::BadLevel, S::Pll}},
       true,
       0},
      {"bad vco table",
       net,
       [](NoiseInputs& in) {
         in.vco = {{{1e4, -90}, {1e3, -80}}};
       },
       {{R::BadTable, S::Vco}},
       true,
       0},
      {"bad reference frequency",
       net,
       [](NoiseInputs& in) {
         in.reference = {{{1e3, -150}}};
         in.referenceFrequency = 0;
       },
       {{R::BadReferenceFrequency, S::Reference}},
       true,
       0},
      {"negative temperature",
       net,
       [](NoiseInputs& in) {
         in.fom = -225;
         in.temperature = -1;
       },
       {{R::BadTemperature, S::R2}, {R::BadTemperature, S::R3}},
       true,
       0},
      {"no R3", plain, [](NoiseInputs& in) { in.fom = -225; }, {{R::Silent, S::R3}}, true, 0},
      {"nothing makes noise",
       net,
       [](NoiseInputs& in) { in.temperature = 0; },
       {{R::Silent, S::R2}, {R::Silent, S::R3}, {R::NoNoise, {}}},
       false,
       0},
  };
  for (const auto& c : cases) {
    NoiseInputs in;
    c.set(in);
    const NoiseAnalysis a = analyzeNoise(c.network, loop, in);
    EXPECT_EQ(a.problems, c.problems) << c.name;
    EXPECT_EQ(a.phaseError.has_value(), c.integral) << c.name;
    EXPECT_EQ(a.jitter.has_value(), c.integral) << c.name;
    EXPECT_EQ(a.dominant.has_value(), c.integral) << c.name;
    EXPECT_EQ(a.spurs.size(), c.spurs) << c.name;
  }
}

TEST_F(NoiseTest, ResistorsAloneAndColdResistors) {
  // With the leakage alone the resistors still make the noise.
  NoiseInputs in;
  in.leakage = 1e-9;
  const NoiseAnalysis warm = analyzeNoise(net, loop, in);
  ASSERT_TRUE(warm.dominant);
  EXPECT_EQ(*warm.dominant, NoiseSource::R3);
  EXPECT_FALSE(warm.shares[index(NoiseSource::Vco)]);
  EXPECT_FALSE(warm.spot[0].sources[index(NoiseSource::Pll)]);
  // At 0 K only the floor is left, all of σφ².
  in = {};
  in.fom = -225;
  in.temperature = 0;
  const NoiseAnalysis cold = analyzeNoise(net, loop, in);
  ASSERT_TRUE(cold.dominant && cold.shares[index(NoiseSource::Pll)]);
  EXPECT_EQ(*cold.dominant, NoiseSource::Pll);
  EXPECT_EQ(*cold.shares[index(NoiseSource::Pll)], 1);
  EXPECT_FALSE(cold.spot[2].sources[index(NoiseSource::R3)]);
}

TEST_F(NoiseTest, NoFiguresForALoopThatCannotLock) {
  Network broken = net;
  broken.C1 = 0;
  EXPECT_EQ(analyzeNoise(broken, loop, inputs).problems,
            (std::vector<NoiseProblem>{{NoiseReason::LoopUnusable, {}}}));
  // A thousand times the gain puts the crossover past the phase's −180°.
  NoiseLoop fast = loop;
  fast.conditions.K *= 1000;
  const NoiseAnalysis a = analyzeNoise(net, fast, inputs);
  EXPECT_EQ(a.problems, (std::vector<NoiseProblem>{{NoiseReason::Unstable, {}}}));
  EXPECT_FALSE(a.phaseError);
  EXPECT_TRUE(a.spot.empty());
  EXPECT_TRUE(a.spurs.empty());
}

// The noise takes the crossover and the stability from the loop analysis:
// one that found the poles and one that did not give the same bits, stable
// or not, and an analysis without a crossover gives no noise.
TEST_F(NoiseTest, TakesTheLoopFromItsAnalysis) {
  NoiseLoop fast = loop;
  fast.conditions.K *= 1000;  // unstable
  for (const NoiseLoop& l : {loop, fast}) {
    const NoiseAnalysis withPoles =
        analyzeNoise(net, l, analyzeLoop(net, l.conditions, AnalysisSteps::all()), inputs);
    const NoiseAnalysis without =
        analyzeNoise(net, l, analyzeLoop(net, l.conditions, AnalysisSteps::none()), inputs);
    EXPECT_EQ(withPoles.problems, without.problems);
    EXPECT_EQ(withPoles.phaseError, without.phaseError);
    ASSERT_EQ(withPoles.spot.size(), without.spot.size());
    for (std::size_t i = 0; i < withPoles.spot.size(); ++i)
      EXPECT_EQ(withPoles.spot[i].total, without.spot[i].total);
  }
  EXPECT_EQ(analyzeNoise(net, fast, analyzeLoop(net, fast.conditions), inputs).problems,
            (std::vector<NoiseProblem>{{NoiseReason::Unstable, {}}}));
  EXPECT_EQ(analyzeNoise(net, loop, LoopAnalysis{}, inputs).problems,
            (std::vector<NoiseProblem>{{NoiseReason::NoCrossover, {}}}));
}

}  // namespace
}  // namespace norvek::analysis
