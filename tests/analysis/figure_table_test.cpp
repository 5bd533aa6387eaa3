/*
 * Checks the table that maps a figure's name to the code that reads it from an analysis. The first
 * test looks figures up by text; the others run a real loop or noise analysis, wrap its results in
 * a FigureSource and compare each figure with the field it should read. They then take away one
 * condition at a time, such as the hop, the R3C3 section or the noise, and expect the reason that
 * whyMissing gives for the gap.
 */
#include "analysis/figures/figure_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "hop_example.h"

namespace norvek::analysis {
namespace {

// Names, JSON keys and keys with their group; a key that two groups have,
// or that names a group, needs its group; anything else finds nothing.
TEST(FigureTableTest, FindsAFigureByNameOrJsonKey) {
  // The text closedLoop finds nothing alone because it is both the key of Tfr in reference and the
  // group of peaking. Case counts too: PM is found, pm is not.
  const struct {
    std::string_view text;
    std::string_view name;  // empty: no figure
  } cases[] = {
      {"fc", "fc"},
      {"PM", "PM"},
      {"phaseMargin", "PM"},
      {"GM", "GM"},
      {"lock", "lock"},
      {"time", "lock"},
      {"lock.time", "lock"},
      {"lock.Ts", "Ts"},
      {"f3dB", "f3dB"},
      {"closedLoop.peaking", "peaking"},
      {"reference.closedLoop", "Tfr"},
      {"closedLoop", ""},
      {"lock.bound.x", ""},
      {"C1", "C1"},
      {"components.R3", "R3"},
      {"fc-B", "fc-B"},
      {"pm", ""},
      {"", ""},
      {"analysis.fc", "fc"},
      {"reference.fc", ""},
      {"noise.jitter", "jitter"},
      {"phaseErrorDeg", "rms"},
      {"noise", ""},
  };
  for (const auto& c : cases) {
    const Figure* f = findFigure(c.text);
    if (c.name.empty()) {
      // The message reads f->name only when the expectation fails, and f is not null then.
      EXPECT_EQ(f, nullptr) << c.text << " finds " << f->name;
    } else {
      ASSERT_NE(f, nullptr) << c.text;
      EXPECT_EQ(f->name, c.name) << c.text;
    }
  }
}

// The figures of the hop example's classic network, read through the
// table, and why the missing ones are missing.
TEST(FigureTableTest, ReadsTheAnalysisAndSaysWhyAFigureIsMissing) {
  const Network n = classicNetwork(testing::hopDesign());
  const LoopTargets targets = loopTargets(testing::hopParameters());
  LoopConditions c = loopConditions(testing::hopParameters());
  const LoopAnalysis a = analyzeLoop(n, c);
  // The source points at n and a, so both must outlive it; the last value is the settling estimate
  // that Ts reads.
  const FigureSource source{&n, &a, targets, 800e-6};

  EXPECT_EQ(figureNamed("R2").value(source), n.R2);
  EXPECT_EQ(figureNamed("fc").value(source), a.fc);
  // Compared exactly, so the table must do this same subtraction, with no rounding of its own.
  EXPECT_EQ(figureNamed("fc-B").value(source), *a.fc - targets.fc);
  EXPECT_EQ(figureNamed("Tfr").value(source), a.reference->closedLoop);
  EXPECT_EQ(figureNamed("linear").value(source), 1.0);
  EXPECT_EQ(figureNamed("Ts").value(source), 800e-6);
  EXPECT_FALSE(whyMissing(figureNamed("lock"), source));

  // Changed only after a was computed. A zero hop leaves the lock figures without a value, while
  // GM, which does not depend on the hop, is still there.
  c.fh = 0;
  const LoopAnalysis noHop = analyzeLoop(n, c);
  const FigureSource hopless{&n, &noHop, targets, std::nullopt};
  EXPECT_EQ(whyMissing(figureNamed("lock"), hopless), message(Failure::NoHop));
  EXPECT_EQ(whyMissing(figureNamed("nextLobe"), hopless), message(Failure::NoHop));
  EXPECT_EQ(whyMissing(figureNamed("Ts"), hopless), message(Failure::NoSettlingEstimate));
  EXPECT_FALSE(whyMissing(figureNamed("GM"), hopless));

  // Without the section the open-loop phase only approaches −180° as the frequency grows, so f180
  // has no finite value. The hop is still zero here, but that must not be the reason given.
  Network plain = n;
  plain.C3 = plain.R3 = 0;
  const LoopAnalysis noSection = analyzeLoop(plain, c);
  EXPECT_EQ(whyMissing(figureNamed("f180"), {&plain, &noSection, targets, {}}),
            message(Failure::PhaseCrossingAtInfinity));

  Network broken = n;
  broken.C1 = -1;
  const LoopAnalysis invalid = analyzeLoop(broken, c);
  // A part that stops the whole analysis is the reason for each figure it takes away, here PM.
  EXPECT_EQ(whyMissing(figureNamed("PM"), {&broken, &invalid, targets, {}}), "C1 must be positive");
  // With neither network nor analysis, even a part's value must get a reason instead of a read
  // through a null pointer.
  EXPECT_TRUE(whyMissing(figureNamed("C1"), {nullptr, nullptr, targets, {}}));
}

// The noise figures say why they are missing from the noise analysis's own
// problems: the whole model's, or those of the figure's step alone.
TEST(FigureTableTest, NoiseFiguresSayWhyTheyAreMissing) {
  const Network n = classicNetwork(testing::hopDesign());
  const LoopTargets targets = loopTargets(testing::hopParameters());
  const NoiseLoop loop = noiseLoop(testing::hopParameters());
  const LoopAnalysis a = analyzeLoop(n, loop.conditions);
  EXPECT_EQ(whyMissing(figureNamed("jitter"), {&n, &a, targets, {}}), "the noise was not analysed");

  // At zero temperature the resistors make no thermal noise, and without leakage there is no spur,
  // so jitter and spur are missing for different reasons.
  NoiseInputs in;
  in.leakage = 0;
  in.temperature = 0;
  const NoiseAnalysis cold = analyzeNoise(n, loop, in);
  const FigureSource source{&n, &a, targets, {}, &cold};
  EXPECT_EQ(whyMissing(figureNamed("jitter"), source), "noise: no source makes noise in the band");
  EXPECT_EQ(whyMissing(figureNamed("spur"), source), "noise: there is no leakage, so no spur");

  in = {};
  in.fom = -225;
  in.leakage = 1e-9;
  const NoiseAnalysis noisy = analyzeNoise(n, loop, in);
  const FigureSource heard{&n, &a, targets, {}, &noisy};
  EXPECT_EQ(figureNamed("spur").value(heard), noisy.spurs.at(0).level);
  EXPECT_EQ(figureNamed("L10k").value(heard), noisy.spot.at(2).total);
  // Figures are read as doubles, so the dominant source comes out as its index.
  EXPECT_EQ(figureNamed("dominant").value(heard), double(index(*noisy.dominant)));
  EXPECT_FALSE(whyMissing(figureNamed("rms"), heard));
}

}  // namespace
}  // namespace norvek::analysis
