#include "analysis/variation/corners.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calculation/inputs.h"
#include "hop_example.h"
#include "text/entry_parser.h"

namespace norvek::analysis {
namespace {

using norvek::testing::hopDesign;
using norvek::testing::hopParameters;

// The inputs after typing each text at its entry, couplings included, as
// `analyze --kv 14 --fr 180` reads them.
LoopParameters typed(std::initializer_list<std::pair<InputId, std::string_view>> entries) {
  LoopParameters p = hopParameters();
  for (const auto& [id, text] : entries) {
    const Input& in = input(id);
    const EntryResult r = parseEntry(text, entryType(in));
    EXPECT_EQ(r.outcome, EntryOutcome::Accepted) << text;
    storeValue(p, in.variable, r.value);
    couple(p, in.coupling);
  }
  return p;
}

void expectSameAnalysis(const LoopAnalysis& a, const LoopAnalysis& b) {
  for (const Figure& f : kFigures) {
    const Network none;
    const auto x = f.value({&none, &a, {}, {}});
    const auto y = f.value({&none, &b, {}, {}});
    EXPECT_EQ(x, y) << f.name;
  }
  EXPECT_EQ(a.warnings, b.warnings);
}

TEST(Corners, NominalFirstThenTheEndsCountedLastFastest) {
  const CornerRange ranges[] = {{CornerInput::Kv, -30, 20}, {CornerInput::Ip, -10, 10}};
  const auto corners = cornerLoops(hopParameters(), ranges);
  ASSERT_EQ(corners.size(), 5u);
  const char* labels[] = {"nominal", "Kv -30%, Ip -10%", "Kv -30%, Ip +10%", "Kv +20%, Ip -10%",
                          "Kv +20%, Ip +10%"};
  for (std::size_t i = 0; i < corners.size(); ++i) EXPECT_EQ(cornerLabel(corners[i]), labels[i]);
  EXPECT_EQ(corners[0].parameters, hopParameters());
  EXPECT_EQ(corners[0].conditions.K, loopConditions(hopParameters()).K);
}

// Each corner is the network as designed, analysed with the inputs typed at
// their entries: the same loop, bit for bit.
TEST(Corners, EqualTheLoopWithTheValuesTypedByHand) {
  const Network net = classicNetwork(hopDesign());
  const struct {
    std::vector<CornerRange> ranges;
    std::size_t corner;
    std::initializer_list<std::pair<InputId, std::string_view>> typed;
  } cases[] = {
      {{{CornerInput::Kv, -30, 20}}, 1, {{InputId::Kv, "14"}}},
      {{{CornerInput::Kv, -30, 20}}, 2, {{InputId::Kv, "24"}}},
      {{{CornerInput::Ip, -10, 10}}, 2, {{InputId::Ip, "5.5"}}},
      // A new fr keeps fv: N = 900 MHz/180 kHz.
      {{{CornerInput::fr, -10, 10}}, 1, {{InputId::fr, "180"}}},
      {{{CornerInput::N, -5, 10}}, 2, {{InputId::N, "4950"}}},
      // 4432.5 and 4522.5 exactly: a half goes to the even neighbour.
      {{{CornerInput::N, -1.5, 0.5}}, 1, {{InputId::N, "4432"}}},
      {{{CornerInput::N, -1.5, 0.5}}, 2, {{InputId::N, "4522"}}},
      // fr first, then N from its own nominal, whatever the ranges' order.
      {{{CornerInput::N, -10, 10}, {CornerInput::fr, -10, 10}},
       4,
       {{InputId::fr, "220"}, {InputId::N, "4950"}}},
  };
  for (const auto& c : cases) {
    const auto corners = cornerLoops(hopParameters(), c.ranges);
    const Corner& corner = corners.at(c.corner);
    SCOPED_TRACE(cornerLabel(corner));
    ASSERT_FALSE(corner.problem);
    const LoopParameters byHand = typed(c.typed);
    EXPECT_EQ(corner.parameters, byHand);
    expectSameAnalysis(analyzeCorner(net, corner), analyzeLoop(net, loopConditions(byHand)));
  }
}

TEST(Corners, AnNThatRoundsToZeroIsAProblemOfThatCornerOnly) {
  const CornerRange ranges[] = {{CornerInput::N, -99.99, 10}};
  const auto corners = cornerLoops(hopParameters(), ranges);
  ASSERT_TRUE(corners[1].problem);
  EXPECT_FALSE(corners[2].problem);
  const LoopAnalysis a = analyzeCorner(classicNetwork(hopDesign()), corners[1]);
  EXPECT_FALSE(a.fc);
  ASSERT_EQ(a.warnings.size(), 1u);
  EXPECT_EQ(a.warnings[0].kind, Failure::InvalidConditions);
}

// The extremes on a small fixture: ties keep the first corner, and a
// corner without the figure is listed, not ranked.
TEST(Corners, WorstCaseTakesTheExtremeAndItsFirstCorner) {
  const auto analysis = [](double fc, double pm, std::optional<double> gm,
                           std::optional<double> lock) {
    LoopAnalysis a;
    a.fc = fc;
    a.phaseMargin = pm;
    a.gainMargin = gm;
    a.lock.time = lock;
    return a;
  };
  const std::vector<LoopAnalysis> analyses = {
      analysis(4000, 45, 19, 500e-6), analysis(3000, 40, 18, 700e-6),
      analysis(5000, 40, std::nullopt, 600e-6), analysis(4500, 50, 21, std::nullopt)};
  const auto noise = [](std::optional<double> jitter, std::optional<double> spur) {
    NoiseAnalysis a;
    a.jitter = jitter;
    if (spur) a.spurs.push_back({1, 200e3, *spur});
    return a;
  };
  const std::vector<NoiseAnalysis> noises = {noise(2e-12, -120), noise(3e-12, std::nullopt),
                                             noise(std::nullopt, -110), noise(3e-12, -100)};
  const auto worst = worstCase(Network{}, analyses, noises);
  const struct {
    std::string_view title;
    double value;
    std::size_t corner;
    std::vector<std::size_t> missing;
  } expected[] = {{"worst PM", 40, 1, {}},     {"lowest fc", 3000, 1, {}},
                  {"highest fc", 5000, 2, {}}, {"worst lock time", 700e-6, 1, {3}},
                  {"worst GM", 18, 1, {2}},    {"worst jitter", 3e-12, 1, {2}},
                  {"worst spur", -100, 3, {1}}};
  ASSERT_EQ(std::size(expected), worst.size());
  for (std::size_t row = 0; row < worst.size(); ++row) {
    SCOPED_TRACE(expected[row].title);
    EXPECT_EQ(kWorstCaseRows[row].title, expected[row].title);
    EXPECT_EQ(worst[row].value, expected[row].value);
    EXPECT_EQ(worst[row].corner, expected[row].corner);
    EXPECT_EQ(worst[row].missing, expected[row].missing);
  }
  // Without the noise its rows have nothing, and no corner is said to miss them.
  const auto loopOnly = worstCase(Network{}, analyses, {});
  for (std::size_t row = 0; row < loopOnly.size(); ++row) {
    if (!isNoiseFigure(*kWorstCaseRows[row].figure)) continue;
    EXPECT_FALSE(loopOnly[row].value);
    EXPECT_TRUE(loopOnly[row].missing.empty());
  }
}

// Lower Kv lowers the loop gain: the crossover falls and the worst lock
// time is at a low end, the highest fc at the high end of both.
TEST(Corners, TheHopExampleMovesAsTheLoopGainMoves) {
  const Network net = classicNetwork(hopDesign());
  const CornerRange ranges[] = {{CornerInput::Kv, -30, 20}, {CornerInput::Ip, -10, 10}};
  const auto corners = cornerLoops(hopParameters(), ranges);
  std::vector<LoopAnalysis> analyses;
  for (const Corner& c : corners) analyses.push_back(analyzeCorner(net, c));
  const auto worst = worstCase(net, analyses, {});
  EXPECT_EQ(worst[1].corner, 1u);  // lowest fc: Kv −30 %, Ip −10 %
  EXPECT_EQ(worst[2].corner, 4u);  // highest fc: Kv +20 %, Ip +10 %
  EXPECT_LT(*worst[1].value, *analyses[0].fc);
  EXPECT_GT(*worst[2].value, *analyses[0].fc);
  for (const CornerExtreme& e : worst) EXPECT_TRUE(e.missing.empty());
}

}  // namespace
}  // namespace norvek::analysis
