#include "app/commands/analyze_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/loop/gamma_synthesis.h"
#include "analysis/loop/loop_analysis.h"
#include "analysis/loop/standard_values.h"
#include "analyze_run.h"
#include "hop_example.h"

namespace norvek {
namespace {

using analysis::Network;
using nlohmann::json;
using testing::AnalyzeRun;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using testing::network;
using ::testing::Not;

Network components(const json& n) {
  const json& c = n.at("components");
  return {c.at("C1"), c.at("C2"), c.at("R2"), c.at("C3"), c.at("R3")};
}

std::vector<std::string> names(const json& j) {
  std::vector<std::string> out;
  for (const auto& n : j.at("networks")) out.push_back(n.at("name"));
  return out;
}

class AnalyzeCommand : public AnalyzeRun {};

// The hop example's classic network, read back from the JSON: each part,
// figure and pole the very double the analysis computed (the analysis tests
// check those against the quoted digits, the circuit and a simulation).
TEST_F(AnalyzeCommand, ClassicNetworkOfTheHopExampleThroughTheJson) {
  const json j = analyzeJson({});
  ASSERT_EQ(j.at("networks").size(), 1u);
  const json& n = j.at("networks")[0];
  const json& a = n.at("analysis");

  const FilterDesign design = norvek::testing::hopDesign();
  const Network net = analysis::classicNetwork(design);
  EXPECT_EQ(components(n), net);
  const analysis::LoopConditions cond = analysis::loopConditions(norvek::testing::hopParameters());
  const analysis::LoopAnalysis expected = analysis::analyzeLoop(net, cond);
  const struct {
    const char* pointer;
    std::optional<double> value;
  } kExact[] = {
      {"/fc", expected.fc},
      {"/phaseMargin", expected.phaseMargin},
      {"/gainMargin", expected.gainMargin},
      {"/f180", expected.f180},
      {"/closedLoop/f3dB", expected.closedLoop.f3dB},
      {"/closedLoop/peaking", expected.closedLoop.peaking},
      {"/closedLoop/fPeak", expected.closedLoop.fPeak},
      {"/reference/attenuation", expected.reference->attenuation},
      {"/reference/nominal", expected.reference->nominal},
      {"/reference/openLoop", expected.reference->openLoop},
      {"/reference/closedLoop", expected.reference->closedLoop},
      {"/lock/time", expected.lock.time},
      {"/lock/bound", expected.lock.horizon},
      {"/lock/nextLobeRatio", expected.lock.nextLobeRatio},
      {"/lock/phasePeak", expected.lock.phasePeak},
      {"/lock/Ts", double(design.Ts)},
  };
  for (const auto& e : kExact) {
    ASSERT_TRUE(e.value) << e.pointer;
    EXPECT_EQ(a.at(json::json_pointer(e.pointer)).get<double>(), *e.value) << e.pointer;
  }
  ASSERT_TRUE(expected.lock.linear);
  EXPECT_EQ(a.at("/lock/linear"_json_pointer), *expected.lock.linear);
  ASSERT_EQ(a.at("poles").size(), expected.poles.size());
  for (std::size_t i = 0; i < expected.poles.size(); ++i) {
    EXPECT_EQ(a.at("poles")[i].at("re").get<double>(), expected.poles[i].real()) << i;
    EXPECT_EQ(a.at("poles")[i].at("im").get<double>(), expected.poles[i].imag()) << i;
  }
}

// B = 2 kHz with Att = 10 dB is in reach of the calculator's rules, the
// example's 10 kHz with 20 dB is not: then the two limits the rules
// approach, 90° − 2·atan(2π·B·T3) and tan((90° − ph)/2)/(2π·T3), instead.
TEST_F(AnalyzeCommand, ExactNetworkMeetsTheTargetsOrGivesBothLimits) {
  const json feasible = analyzeJson({"--bw", "2", "--att", "10", "--network", "exact"});
  const json& n = network(feasible, "exact");
  const Network c = components(n);
  EXPECT_NEAR(c.C1 * 1e9, 48.61, 0.005);
  EXPECT_NEAR(c.C2 * 1e9, 286.31, 0.005);
  EXPECT_NEAR(c.R2, 661.44, 0.005);
  EXPECT_NEAR(c.C3 * 1e9, 4.861, 0.0005);
  EXPECT_NEAR(c.R3, 491.12, 0.005);
  EXPECT_NEAR(n.at("/analysis/fc"_json_pointer).get<double>(), 2000, 1e-6);
  EXPECT_NEAR(n.at("/analysis/phaseMargin"_json_pointer).get<double>(), 45, 1e-7);
  EXPECT_FALSE(n.contains("limits"));

  const json infeasible = analyzeJson({"--network", "exact"});
  const json& none = network(infeasible, "exact");
  EXPECT_TRUE(none.at("components").is_null());
  EXPECT_TRUE(none.at("analysis").is_null());
  EXPECT_NEAR(none.at("/limits/phaseMarginAtB"_json_pointer).get<double>(), 37.0999, 5e-5);
  EXPECT_NEAR(none.at("/limits/fcAtPh"_json_pointer).get<double>(), 8326.0, 0.05);
  ASSERT_EQ(none.at("warnings").size(), 1u);
  EXPECT_THAT(none.at("warnings")[0].get<std::string>(),
              AllOf(HasSubstr("approaches 37.0999°"), HasSubstr("without reaching it"),
                    HasSubstr("fc below 8.32601 kHz")));
}

// A value of `series` nearest to x in the logarithmic sense, by search.
double nearestBySearch(double x, analysis::ESeries series) {
  const auto mantissas = analysis::seriesMantissas(series);
  const double unit = mantissas.size() == 96 ? 100 : 10;
  double best = 0;
  for (int decade = -15; decade <= 9; ++decade)
    for (const auto m : mantissas) {
      const double v = m / unit * std::pow(10.0, decade);
      if (best == 0 || std::abs(std::log(v / x)) < std::abs(std::log(best / x))) best = v;
    }
  return best;
}

double fitCost(const json& n, const json& unrounded) {
  const auto figure = [](const json& of, const char* name) {
    return of.at("analysis").at(name).get<double>();
  };
  return std::pow(std::log(figure(n, "fc") / figure(unrounded, "fc")) / 0.01, 2) +
         std::pow((figure(n, "phaseMargin") - figure(unrounded, "phaseMargin")) / 0.5, 2);
}

// Capacitors to E12, resistors to E24: nearest rounds each part on its
// own, best keeps fc and PM closer, and both are analysed in full.
TEST_F(AnalyzeCommand, RoundsTheExampleToE12AndE24NearestAndBest) {
  const json j = analyzeJson({"--round", "E12/E24"});
  EXPECT_THAT(names(j),
              ElementsAreArray({"classic", "classic E12/E24 nearest", "classic E12/E24 best"}));
  const json& classic = network(j, "classic");
  const json& nearest = network(j, "classic E12/E24 nearest");
  const json& best = network(j, "classic E12/E24 best");
  const Network c = components(classic), n = components(nearest), b = components(best);
  using analysis::ESeries;
  for (const auto& [rounded, exact, series] : {std::tuple{n.C1, c.C1, ESeries::E12},
                                               {n.C2, c.C2, ESeries::E12},
                                               {n.R2, c.R2, ESeries::E24},
                                               {n.C3, c.C3, ESeries::E12},
                                               {n.R3, c.R3, ESeries::E24}})
    EXPECT_DOUBLE_EQ(rounded, nearestBySearch(exact, series));
  for (const auto& [rounded, series] : {std::pair{b.C1, ESeries::E12},
                                        {b.C2, ESeries::E12},
                                        {b.R2, ESeries::E24},
                                        {b.C3, ESeries::E12},
                                        {b.R3, ESeries::E24}})
    EXPECT_DOUBLE_EQ(rounded, nearestBySearch(rounded, series)) << "a standard value";
  EXPECT_LE(fitCost(best, classic), fitCost(nearest, classic));

  for (const json* r : {&nearest, &best}) {
    EXPECT_EQ(r->at("source"), "classic");
    EXPECT_TRUE(r->at("/analysis/lock/time"_json_pointer).is_number()) << r->at("name");
    EXPECT_NE(r->at("/analysis/lock/time"_json_pointer),
              classic.at("/analysis/lock/time"_json_pointer));
  }
}

struct NetworksCase {
  const char* name;
  testing::Args args;
  std::vector<std::string> networks;
};

void PrintTo(const NetworksCase& c, std::ostream* os) {
  *os << c.name;
}

class WhichNetworks : public AnalyzeRun, public ::testing::WithParamInterface<NetworksCase> {};

// The networks asked for in order, each once, then each one that exists
// rounded: with --round alone in both fits, with --fit alone to E12/E24.
TEST_P(WhichNetworks, AppearInOrder) {
  EXPECT_THAT(names(analyzeJson(GetParam().args)), ElementsAreArray(GetParam().networks));
}

INSTANTIATE_TEST_SUITE_P(
    Analyze, WhichNetworks,
    ::testing::Values(NetworksCase{"classic_by_default", {}, {"classic"}},
                      NetworksCase{
                          "fit_alone", {"--fit", "best"}, {"classic", "classic E12/E24 best"}},
                      NetworksCase{"round_alone",
                                   {"--round", "E6/E96"},
                                   {"classic", "classic E6/E96 nearest", "classic E6/E96 best"}},
                      NetworksCase{"repeated_and_listed",
                                   {"--network", "gamma", "--network", "classic,gamma"},
                                   {"gamma", "classic"}},
                      NetworksCase{"no_rounding_without_a_network",
                                   {"--network", "exact,gamma", "--fit", "nearest,nearest"},
                                   {"exact", "gamma", "gamma E12/E24 nearest"}}),
    [](const auto& instance) { return std::string(instance.param.name); });

// The gamma and given networks get their options: the same network as
// the synthesis gives with them, and part values as typed.
TEST_F(AnalyzeCommand, GammaAndGivenNetworksTakeTheirOptions) {
  const json j = analyzeJson({"--network", "gamma,given", "--t31", "0.5", "--gamma", "1.2",
                              "--c3-min", "10p", "--c1", "4.7nF", "--c2", "68n", "--r2", "1k5",
                              "--c3", "470pF", "--r3", "12kohm"});
  const LoopParameters p = norvek::testing::hopParameters();
  const auto gamma =
      analysis::synthesizeGamma(analysis::loopTargets(p), analysis::loopConditions(p),
                                {.t31 = 0.5, .gamma = 1.2, .c3Min = 10e-12});
  ASSERT_TRUE(gamma.network);
  const json& g = network(j, "gamma");
  EXPECT_EQ(components(g), *gamma.network);
  EXPECT_NEAR(g.at("/analysis/fc"_json_pointer).get<double>(), 10000, 1e-6);
  EXPECT_NEAR(g.at("/analysis/phaseMargin"_json_pointer).get<double>(), 45, 1e-7);
  EXPECT_THAT(g.at("warnings").dump(), Not(HasSubstr("C3"))) << "C3 is above 10 pF";
  EXPECT_EQ(components(network(j, "given")), (Network{4.7e-9, 68e-9, 1.5e3, 470e-12, 12e3}));

  // With the default minimum of 100 pF the small C3 is warned of.
  const json warned = analyzeJson({"--network", "gamma"});
  EXPECT_THAT(network(warned, "gamma").at("warnings").dump(), HasSubstr("C3"));
}

// A loop whose phase never rises above −180° has no gain margin and is
// unstable: each such figure is null, and the warnings say why. An
// overdamped design has no Ts.
TEST_F(AnalyzeCommand, FiguresThatDoNotExistAreNullWithTheirReason) {
  const json j = analyzeJson({"--network", "given", "--c1", "100n", "--c2", "10n", "--r2", "100",
                              "--c3", "1n", "--r3", "10k"});
  const json& a = network(j, "given").at("analysis");
  EXPECT_TRUE(a.at("fc").is_number());
  EXPECT_LT(a.at("phaseMargin").get<double>(), 0);
  for (const char* absent :
       {"/gainMargin", "/f180", "/closedLoop/f3dB", "/closedLoop/peaking", "/closedLoop/fPeak",
        "/lock/time", "/lock/bound", "/lock/nextLobeRatio", "/lock/phasePeak", "/lock/linear"})
    EXPECT_TRUE(a.at(json::json_pointer(absent)).is_null()) << absent;
  const std::string warnings = network(j, "given").at("warnings").dump();
  EXPECT_THAT(warnings, AllOf(HasSubstr("gain margin"), HasSubstr("unstable")));

  const json overdamped = analyzeJson({"--ph", "70"});
  const json& classic = network(overdamped, "classic");
  EXPECT_TRUE(classic.at("/analysis/lock/Ts"_json_pointer).is_null());
  EXPECT_TRUE(classic.at("/analysis/lock/time"_json_pointer).is_number());
  EXPECT_THAT(classic.at("warnings").dump(), HasSubstr("Ts: the loop is overdamped"));
}

// A calculation that fails analyses nothing and exits with 1, as calc.
TEST_F(AnalyzeCommand, ARunTimeErrorOfTheCalculationExitsWithOne) {
  EXPECT_EQ(analyze({"--n", "0", "--json"}), kExitRunTimeError);
  const json j = json::parse(out());
  EXPECT_EQ(j.at("/error/number"_json_pointer), 11);
  EXPECT_EQ(j.at("networks"), json::array());
  EXPECT_THAT(err(), HasSubstr("norvek: Division by zero"));

  EXPECT_EQ(analyze({"--n", "0"}), kExitRunTimeError);
  EXPECT_EQ(out(), "") << "no table without a calculation";
}

// fe <= 0 is said once, by each network as the reason for its missing lock
// time; the warnings of the inputs, as calc has them, still say the rest.
TEST_F(AnalyzeCommand, AnAllowedErrorThatIsNotPositiveIsSaidOnce) {
  EXPECT_EQ(analyze({"--fe", "0", "--n", "1.5"}), 0);
  EXPECT_THAT(err(), Not(HasSubstr("fe")));
  EXPECT_THAT(err(), HasSubstr("norvek: N = 1.5 is not a whole number"));
  const std::string table = out();
  const std::string reason = "lock time: the allowed error fe must be positive";
  const std::size_t first = table.find(reason);
  EXPECT_NE(first, std::string::npos);
  EXPECT_EQ(table.find(reason, first + 1), std::string::npos);
}

}  // namespace
}  // namespace norvek
