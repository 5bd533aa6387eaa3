// analyze's corners, Monte Carlo run, histogram and netlist, through the
// command as main runs it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "analyze_run.h"

namespace norvek {
namespace {

using nlohmann::json;
using testing::AnalyzeRun;
using testing::Args;
using testing::BadInput;
using ::testing::HasSubstr;
using ::testing::Not;

class AnalyzeVariation : public AnalyzeRun {};

// The nominal classic network's parts as --network given options: the
// shortest texts of the doubles read back as the very same parts.
Args givenParts(const json& network, std::vector<std::string>& texts) {
  texts.clear();
  for (const char* part : {"C1", "C2", "R2", "C3", "R3"})
    texts.push_back(network.at("components").at(part).dump());
  return {"--network", "given",  "--c1", texts[0], "--c2", texts[1],
          "--r2",      texts[2], "--c3", texts[3], "--r3", texts[4]};
}

// Each corner's analysis is what analyze gives for the network's parts,
// fixed, with the corner's values typed in: Kv and Ip scaled, N moved with
// fv, fr moved with N following it onto the grid. With the noise options
// the noise, spurs included, is the typed-in run's too.
TEST_F(AnalyzeVariation, CornersAreTheRunsWithTheValuesTypedIn) {
  const Args noise{"--fom", "-225", "--vco", "10k:-90,100k:-115,1M:-137", "--leakage", "1n"};
  const struct {
    const char* corners;
    Args options;             // given to every run alike
    std::vector<Args> typed;  // nominal first, then in the corners' order
  } kCases[] = {
      {"kv=-30%:+20%,ip=±10%",
       {},
       {{},
        {"--kv", "14", "--ip", "4.5"},
        {"--kv", "14", "--ip", "5.5"},
        {"--kv", "24", "--ip", "4.5"},
        {"--kv", "24", "--ip", "5.5"}}},
      {"n=10%", {}, {{}, {"--n", "4050"}, {"--n", "4950"}}},
      {"fr=-5%:+5%", {}, {{}, {"--fr", "190"}, {"--fr", "210"}}},
      {"kv=-30%:+20%", noise, {{}, {"--kv", "14"}, {"--kv", "24"}}},
      {"n=10%", noise, {{}, {"--n", "4050"}, {"--n", "4950"}}},
  };
  const json nominal = analyzeJson({});
  std::vector<std::string> texts;
  const Args given = givenParts(nominal.at("networks")[0], texts);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.corners);
    Args args = c.options;
    args.insert(args.end(), {"--corners", c.corners});
    const json j = analyzeJson(args);
    const json& corners = j.at("corners");
    ASSERT_EQ(corners.size(), c.typed.size());
    for (std::size_t k = 0; k < c.typed.size(); ++k) {
      SCOPED_TRACE(corners[k].at("name").get<std::string>());
      Args typed = given;
      typed.insert(typed.end(), c.options.begin(), c.options.end());
      typed.insert(typed.end(), c.typed[k].begin(), c.typed[k].end());
      const json byHand = analyzeJson(typed);
      ASSERT_EQ(corners[k].at("networks").size(), 1u);
      const json& analysis = corners[k].at("networks")[0].at("analysis");
      EXPECT_EQ(analysis, byHand.at("networks")[0].at("analysis"));
      EXPECT_EQ(analysis.contains("noise"), !c.options.empty());
      if (!c.options.empty()) {
        EXPECT_TRUE(analysis.at("noise").at("spurs").is_array());
      }
    }
  }
}

// A corner whose Kv overflows the single it is held in has no JSON number:
// it is null, and the document's warnings say why.
TEST_F(AnalyzeVariation, ACornerValueBeyondEveryNumberIsNullAndSaid) {
  const json j = analyzeJson({"--kv", "1E38", "--ip", "1E-30", "--corners", "kv=-10%:+1000%"});
  const json& corners = j.at("corners");
  const auto overflowed = std::ranges::find_if(
      corners, [](const json& c) { return c.at("parameters").at("Kv").is_null(); });
  ASSERT_NE(overflowed, corners.end());
  EXPECT_THAT(j.at("warnings").dump(),
              HasSubstr("Kv is inf, which JSON cannot hold: it is written as null"));
}
// The table's worst case is the extreme over the JSON's corners, with the
// corner that gives it.
TEST_F(AnalyzeVariation, TableShowsTheWorstCornerOfEachNetwork) {
  const Args args{"--round", "E12/E24", "--fit", "best", "--corners", "kv=-30%:+20%,ip=±10%"};
  const json j = analyzeJson(args);
  ASSERT_EQ(analyze(args), 0) << err();
  const std::string table = out();
  for (std::size_t n = 0; n < 2; ++n) {
    std::size_t worst = 0;
    for (std::size_t k = 0; k < j.at("corners").size(); ++k) {
      const auto pm = [&](std::size_t i) {
        return j.at("corners")[i].at("networks")[n].at("analysis").at("phaseMargin").get<double>();
      };
      if (pm(k) < pm(worst)) worst = k;
    }
    EXPECT_THAT(table, HasSubstr(j.at("corners")[worst].at("name").get<std::string>()));
  }
  EXPECT_THAT(table, HasSubstr("Corners: Kv -30%:+20%, Ip -10%:+10% (5 loops"));
  // Kv −30 % and Ip −10 % give the slowest loop; the nominal lock time is
  // 575 µs.
  EXPECT_THAT(table,
              ::testing::ContainsRegex("worst lock time +ms +1\\.1[0-9]+ +Kv -30%, Ip -10%"));
  EXPECT_THAT(table, Not(HasSubstr("worst jitter")));
}

// With the noise options the table has the worst jitter and, with the
// leakage, the worst spur: the largest over the JSON's corners.
TEST_F(AnalyzeVariation, TableShowsTheWorstNoiseWithTheNoiseOptions) {
  const Args noise{"--fom", "-225", "--vco", "10k:-90,100k:-115,1M:-137"};
  for (const bool leakage : {false, true}) {
    SCOPED_TRACE(leakage ? "with the leakage" : "without the leakage");
    Args args = noise;
    if (leakage) args.insert(args.end(), {"--leakage", "1n"});
    args.insert(args.end(), {"--corners", "kv=-30%:+20%"});
    const json j = analyzeJson(args);
    ASSERT_EQ(analyze(args), 0) << err();
    const std::string table = out();
    std::size_t worst = 0;
    const auto jitter = [&](std::size_t i) {
      return j.at("corners")[i].at("networks")[0].at("analysis").at("noise").at("jitter");
    };
    for (std::size_t k = 1; k < j.at("corners").size(); ++k)
      if (jitter(k).get<double>() > jitter(worst).get<double>()) worst = k;
    const std::size_t row = table.find("worst jitter");
    ASSERT_NE(row, std::string::npos) << table;
    const std::string line = table.substr(row, table.find('\n', row) - row);
    EXPECT_THAT(line, ::testing::EndsWith(j.at("corners")[worst].at("name").get<std::string>()));
    EXPECT_EQ(table.find("worst spur") != std::string::npos, leakage) << table;
    EXPECT_THAT(table, Not(HasSubstr("Corners without a figure")));
  }
}

// Sample i of each part comes from its own stream: any number of threads
// gives the same bytes, and another seed other ones.
TEST_F(AnalyzeVariation, MonteCarloIsTheSameOnOneAndSevenThreads) {
  for (const char* distribution : {"uniform", "normal"}) {
    SCOPED_TRACE(distribution);
    const Args run{"--round",   "E12/E24", "--tolerance", "C=5%,R=1%",      "--samples",  "700",
                   "--require", "PM>=43",  "lock<=560u",  "--distribution", distribution, "--json"};
    const auto output = [&](Args extra) {
      Args args = run;
      args.insert(args.end(), extra.begin(), extra.end());
      EXPECT_EQ(analyze(args), 0) << err();
      return out();
    };
    const std::string one = output({"--threads", "1"});
    EXPECT_EQ(output({"--threads", "7"}), one);
    EXPECT_EQ(output({}), one);
    EXPECT_NE(output({"--threads", "7", "--seed", "2"}), one);
    const json t = json::parse(one).at("tolerance");
    EXPECT_EQ(t.at("network"), "classic E12/E24 nearest");
    EXPECT_EQ(t.at("samples"), 700);
    EXPECT_EQ(t.at("seed"), 1);
    EXPECT_EQ(t.at("distribution"), distribution);
    // Neither constraint is met by all samples nor failed by all.
    const double share = t.at("yield").at("share");
    EXPECT_GT(share, 0);
    EXPECT_LT(share, 1);
  }
}

// A constraint every sample meets gives a yield of exactly 1, one none
// meets exactly 0; each constraint's failing share is counted alone.
TEST_F(AnalyzeVariation, YieldOfCertainConstraintsIsExact) {
  const struct {
    Args requirements;
    int yield;
    std::vector<int> failing;
  } kCases[] = {
      {{"PM>=0", "lock<=1"}, 500, {0, 0}},
      {{"PM>=0", "PM>=90"}, 0, {0, 500}},
      {{"GM<=0", "fc>=1e9"}, 0, {500, 500}},
      {{"linear", "fc>=1kHz"}, 500, {0, 0}},
      {{"!linear"}, 0, {500}},
      // Without the noise options no sample has a jitter.
      {{"jitter<=850f", "lock<=1s"}, 0, {500, 0}},
  };
  for (const auto& c : kCases) {
    Args args{"--tolerance", "C=5%,R=1%", "--samples", "500", "--require"};
    args.insert(args.end(), c.requirements.begin(), c.requirements.end());
    const json t = analyzeJson(args).at("tolerance");
    EXPECT_EQ(t.at("yield").at("count"), c.yield);
    EXPECT_EQ(t.at("yield").at("share"), c.yield / 500.0);
    ASSERT_EQ(t.at("failing").size(), c.failing.size());
    for (std::size_t i = 0; i < c.failing.size(); ++i) {
      EXPECT_EQ(t.at("failing")[i].at("constraint"), c.requirements[i]);
      EXPECT_EQ(t.at("failing")[i].at("count"), c.failing[i]);
    }
  }
}

// Without --round the network itself is drawn from; the parts without a
// tolerance stay exactly as they are.
TEST_F(AnalyzeVariation, ExactPartsDoNotMove) {
  const json j = analyzeJson({"--tolerance", "C1=5%", "--samples", "300"});
  const json& t = j.at("tolerance");
  EXPECT_EQ(t.at("network"), "classic");
  const json& parts = j.at("networks")[0].at("components");
  for (const char* part : {"C2", "R2", "C3", "R3"}) {
    EXPECT_EQ(t.at("figures").at(part).at("min"), parts.at(part)) << part;
    EXPECT_EQ(t.at("figures").at(part).at("max"), parts.at(part)) << part;
  }
  const double c1 = parts.at("C1");
  EXPECT_GT(t.at("figures").at("C1").at("min").get<double>(), 0.95 * c1);
  EXPECT_LT(t.at("figures").at("C1").at("max").get<double>(), 1.05 * c1);
  EXPECT_EQ(t.at("yield"), nullptr);
  EXPECT_TRUE(t.at("failing").empty());
  EXPECT_FALSE(j.contains("corners"));
}

// The histogram has a panel per main figure and per constrained figure
// besides, with each constraint's limit marked; the table has the
// tolerance section.
TEST_F(AnalyzeVariation, WritesTheHistogramAndTheToleranceSection) {
  ASSERT_EQ(analyze({"--tolerance", "C=5%,R=1%", "--samples", "400", "--require", "PM>=40",
                     "f3dB>=7.5k", "--histogram", "h.svg"}),
            0)
      << err();
  const std::optional<std::string> svg = fs_.contents("h.svg");
  ASSERT_TRUE(svg);
  const auto count = [&](std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = svg->find(what); at != std::string::npos; at = svg->find(what, at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(count("<svg"), 1u + 6u);  // the sheet, fc PM GM lock peaking f3dB
  EXPECT_EQ(count(">PM&gt;=40<"), 1u);
  EXPECT_EQ(count(">f3dB&gt;=7.5k<"), 1u);
  EXPECT_THAT(out(), HasSubstr("Tolerances: C1 ±5%, C2 ±5%, R2 ±1%, C3 ±5%, R3 ±1% on classic; "
                               "uniform, 400 samples, seed 1"));
  EXPECT_THAT(out(), ::testing::ContainsRegex("\nYield \\(PM>=40, f3dB>=7.5k\\): [0-9.]+ % "
                                              "\\(95 % interval [0-9.]+ % to [0-9.]+ %\\)"));

  // With the noise options the jitter and the spur are summarised and get
  // their panels; without them the noise has no row.
  EXPECT_THAT(out(), Not(HasSubstr("jitter")));
  ASSERT_EQ(analyze({"--tolerance", "C=5%", "--samples", "300", "--fom", "-225", "--leakage", "1n",
                     "--histogram", "noise.svg"}),
            0)
      << err();
  const std::string spreads = out().substr(out().find("\nTolerances:"));
  EXPECT_THAT(spreads, ::testing::ContainsRegex("\njitter +[pf]s( +[0-9.]+){5}\n"));
  EXPECT_THAT(spreads, ::testing::ContainsRegex("\nspur at fr +dBc( +-[0-9.]+){5}\n"));
  EXPECT_THAT(spreads, Not(HasSubstr("dominant noise")));
  const std::string noisy = fs_.contents("noise.svg").value();
  EXPECT_THAT(noisy, HasSubstr(">jitter<"));
  EXPECT_THAT(noisy, HasSubstr(">spur at fr<"));
  const json t =
      analyzeJson({"--tolerance", "C=5%", "--samples", "300", "--fom", "-225", "--leakage", "1n"})
          .at("tolerance");
  for (const char* figure : {"jitter", "spur", "rms"}) {
    SCOPED_TRACE(figure);
    EXPECT_EQ(t.at("figures").at(figure).at("missing"), 0);
    EXPECT_LT(t.at("figures").at(figure).at("min"), t.at("figures").at(figure).at("max"));
  }
  EXPECT_FALSE(analyzeJson({"--tolerance", "C=5%", "--samples", "20"})
                   .at("tolerance")
                   .at("figures")
                   .contains("jitter"));

  ASSERT_EQ(analyze({"--tolerance", "R=1%", "--samples", "50", "--histogram", "h.png"}), 0);
  EXPECT_EQ(fs_.contents("h.png").value().substr(1, 3), "PNG");
}

// The netlist holds every network, the rounded ones too.
TEST_F(AnalyzeVariation, WritesTheNetlist) {
  ASSERT_EQ(analyze({"--round", "E12/E24", "--spice", "loop.cir"}), 0) << err();
  const std::optional<std::string> netlist = fs_.contents("loop.cir");
  ASSERT_TRUE(netlist);
  for (const char* name : {"Network 1: classic", "Network 2: classic E12/E24 nearest",
                           "Network 3: classic E12/E24 best", ".subckt loop_filter_3", ".ac dec"})
    EXPECT_THAT(*netlist, HasSubstr(name));
  EXPECT_TRUE(netlist->ends_with(".end\n"));
}

class AnalyzeBadVariation : public AnalyzeRun, public ::testing::WithParamInterface<BadInput> {};

// Each is refused with status 2 naming the option, and no file is written,
// not even the one a good option names.
TEST_P(AnalyzeBadVariation, ExitsWithTwoAndWritesNothing) {
  const BadInput& bad = GetParam();
  Args args = bad.args;
  if (std::ranges::find(args, "--spice") == args.end())
    args.insert(args.end(), {"--spice", "loop.cir"});
  if (bad.directory) fs_.addDirectory(bad.directory);
  const auto before = fs_.paths();
  EXPECT_EQ(analyze(args), kExitUsage);
  EXPECT_THAT(err(), HasSubstr(bad.message));
  EXPECT_EQ(out(), "");
  EXPECT_EQ(fs_.paths(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Analyze, AnalyzeBadVariation,
    ::testing::Values(
        BadInput{"negative_tolerance", {"--tolerance", "C=-5%"}, "--tolerance C=-5%: "},
        BadInput{"tolerance_of_no_part", {"--tolerance", "L1=5%"}, "--tolerance L1=5%: "},
        BadInput{"no_samples", {"--tolerance", "C=5%", "--samples", "0"}, "--samples 0: "},
        BadInput{"too_many_samples",
                 {"--tolerance", "C=5%", "--samples", "1000001"},
                 "--samples 1000001: the number of samples must be from 1 to 1000000"},
        BadInput{"samples_not_whole",
                 {"--tolerance", "C=5%", "--samples", "10k"},
                 "--samples 10k: not a whole number"},
        BadInput{"unknown_corner", {"--corners", "vv=±5%"}, "--corners vv=±5%: "},
        BadInput{"corner_of_the_design", {"--corners", "bw=±5%"}, "--corners bw=±5%: "},
        BadInput{"unknown_distribution",
                 {"--tolerance", "C=5%", "--distribution", "lognormal"},
                 "--distribution lognormal: not uniform or normal"},
        BadInput{"no_threads", {"--threads", "0"}, "--threads 0: not a whole number from 1"},
        BadInput{"negative_seed", {"--tolerance", "C=5%", "--seed", "-1"}, "--seed -1: "},
        BadInput{"requirement_without_operator",
                 {"--tolerance", "C=5%", "--require", "PM>40"},
                 "--require PM>40: "},
        BadInput{"requirement_of_no_figure",
                 {"--tolerance", "C=5%", "--require", "Q>=3"},
                 "--require Q>=3: Q: no such figure; the figures are C1 "},
        BadInput{"requirement_of_a_flag",
                 {"--tolerance", "C=5%", "--require", "linear>=1"},
                 "--require linear>=1: linear is yes or no, not a quantity; require it as "
                 "linear or !linear"},
        BadInput{"requirement_in_another_unit",
                 {"--tolerance", "C=5%", "--require", "fc>=15kF"},
                 "--require fc>=15kF: a capacitance; fc takes a frequency, in Hz (15k, 15kHz)"},
        BadInput{"samples_without_tolerance",
                 {"--samples", "100"},
                 "--samples applies to the Monte Carlo run: add --tolerance"},
        BadInput{"histogram_without_tolerance",
                 {"--histogram", "h.svg"},
                 "--histogram applies to the Monte Carlo run"},
        BadInput{"histogram_of_another_kind",
                 {"--tolerance", "C=5%", "--histogram", "h.pdf"},
                 "--histogram h.pdf: the file name must end in .svg or .png"},
        BadInput{"histogram_onto_the_netlist",
                 {"--tolerance", "C=5%", "--histogram", "loop.cir.svg", "--spice", "loop.cir.svg"},
                 "--histogram and --spice name the same file"},
        BadInput{"netlist_onto_a_plot",
                 {"--bode", "b.svg", "--spice", "b.svg"},
                 "--spice b.svg: another option reads or writes that file"},
        BadInput{"netlist_where_it_cannot_be_written",
                 {"--spice", "cir"},
                 "--spice cir: cannot be written (Path/File access error: Is a directory)",
                 std::nullopt,
                 "cir"}),
    [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace norvek
