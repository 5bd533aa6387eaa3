#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "analyze_run.h"
#include "app/output/analyze_plots.h"
#include "app/report/network_report.h"
#include "app/report/variation_report.h"
#include "calculation/calculation.h"
#include "hop_example.h"
#include "plot/plot_range.h"
#include "svg_elements.h"

namespace norvek {
namespace {

using ::testing::AllOf;
using testing::AnalyzeRun;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

// One column per network under its name and rounding, one row per part
// and figure with its unit, "-" where a network has no value, and the
// reasons under the table.
TEST_F(AnalyzeRun, PlainTableHasAColumnPerNetworkAndARowPerFigure) {
  ASSERT_EQ(analyze({"--network", "classic,exact", "--round", "E12/E24"}), 0);
  const std::vector<std::string> table = lines(out());
  ASSERT_GE(table.size(), 26u);
  EXPECT_THAT(words(table[0]), ElementsAre("classic", "exact", "classic", "classic"));
  EXPECT_THAT(words(table[1]), ElementsAre("E12/E24", "nearest", "E12/E24", "best"));

  // The label and unit of each row, then the four cells.
  const std::vector<std::pair<std::string, std::string>> kRows = {
      {"C1", "nF"},          {"C2", "nF"},          {"R2", "kΩ"},
      {"C3", "pF"},          {"R3", "kΩ"},          {"fc", "kHz"},
      {"fc − B", "kHz"},     {"PM", "°"},           {"PM − ph", "°"},
      {"GM", "dB"},          {"f at −180°", "kHz"}, {"closed loop −3 dB", "kHz"},
      {"peaking", "dB"},     {"f of peak", "kHz"},  {"Att at fr", "dB"},
      {"Att nominal", "dB"}, {"|G| at fr", "dB"},   {"|T| at fr", "dB"},
      {"lock time", "µs"},   {"bound", "µs"},       {"next lobe / fe", ""},
      {"phase peak", "rad"}, {"linear", ""},        {"Ts (classic estimate)", "µs"}};
  std::map<std::string, std::vector<std::string>> cells;
  for (std::size_t r = 0; r < kRows.size(); ++r) {
    const std::string& line = table[2 + r];
    const auto& [label, unit] = kRows[r];
    ASSERT_TRUE(line.starts_with(label + " ")) << line;
    std::vector<std::string> w = words(line.substr(label.size()));
    if (!unit.empty()) {
      ASSERT_FALSE(w.empty());
      EXPECT_EQ(w.front(), unit) << label;
      w.erase(w.begin());
    }
    // The calculator's own estimate is the run's, not a network's: once.
    const bool once = label.starts_with("Ts ");
    ASSERT_EQ(w.size(), once ? 1u : 4u) << line;
    if (!once) {
      EXPECT_EQ(w[1], "-") << "exact has no network: " << label;
    }
    cells[label] = w;
  }
  EXPECT_EQ(cells["fc"][0], "4.34171");
  EXPECT_EQ(cells["fc − B"][0], "-5.65829");
  EXPECT_EQ(cells["PM"][0], "44.8424");
  EXPECT_EQ(cells["GM"][0], "19.2424");
  EXPECT_EQ(cells["lock time"][0], "574.970");
  EXPECT_EQ(cells["Ts (classic estimate)"][0], "800.543");
  EXPECT_EQ(cells["linear"][0], "yes");
  EXPECT_NE(cells["lock time"][2], cells["lock time"][0]) << "rounding moves the lock time";

  const std::vector<std::string> rest(table.begin() + 2 + kRows.size(), table.end());
  EXPECT_THAT(rest, Contains("Warnings:"));
  EXPECT_THAT(rest, Contains(AllOf(HasSubstr("  exact: no network keeps the rules"),
                                   HasSubstr("approaches 37.0999° as C2/C1 grows"),
                                   HasSubstr("37.0679° at C2/C1 = 1e4"),
                                   HasSubstr("fc below 8.32601 kHz"))));
}

// The cell of a row in a table's column (0 the first network), or "".
std::string cellOf(const std::vector<std::string>& table, const std::string& label,
                   std::size_t column) {
  for (const std::string& line : table) {
    if (!line.starts_with(label + "  ")) continue;
    const std::vector<std::string> w = words(line.substr(label.size()));
    return column + 1 < w.size() ? w[column + 1] : "";
  }
  return "";
}

// Whether the warnings under `table` hold one of `network` containing `text`.
bool warned(const std::vector<std::string>& table, const std::string& network,
            const std::string& text) {
  return std::ranges::any_of(table, [&](const std::string& line) {
    return line.starts_with("  " + network + ": ") && line.find(text) != std::string::npos;
  });
}

// The numbers of a warning read as the table writes the same value, prefix
// and six digits.
TEST_F(AnalyzeRun, WarningsWriteNumbersAsTheTableDoes) {
  ASSERT_EQ(analyze({"--network", "gamma"}), 0);
  const std::vector<std::string> table = lines(out());
  const std::string c3 = cellOf(table, "C3", 0), att = cellOf(table, "Att at fr", 0);
  ASSERT_EQ(c3, "81.5889");
  EXPECT_TRUE(warned(table, "gamma",
                     "C3 = " + c3 +
                         " pF is below the minimum of 100.000 pF; the R3C3 section "
                         "gives " +
                         att + " dB at fr"));
}

// A network short of the asked 20 dB at fr by more than half a decibel is
// warned about, rounded ones too; one above it or within the half decibel
// is not.
TEST_F(AnalyzeRun, WarningsSayAShortAttenuationAtFr) {
  ASSERT_EQ(analyze({"--network", "classic,gamma", "--round", "E12/E24"}), 0);
  const std::vector<std::string> table = lines(out());
  // classic 20.02 dB, gamma 12.26 dB, classic nearest 20.53 dB, best 19.30 dB.
  ASSERT_EQ(cellOf(table, "Att at fr", 1), "12.2559");
  EXPECT_TRUE(warned(table, "gamma",
                     "Att at fr: 12.2559 dB, 7.74407 dB short of the asked "
                     "20.0000 dB"));
  EXPECT_TRUE(warned(table, "classic E12/E24 best", "Att at fr: 19.2991 dB, 0.70089 dB short"));
  EXPECT_TRUE(warned(table, "gamma E12/E24 best", "Att at fr: "));
  EXPECT_FALSE(warned(table, "classic", "Att at fr"));
  EXPECT_FALSE(warned(table, "classic E12/E24 nearest", "Att at fr")) << "above the asked 20 dB";
  // Within half a decibel of the asked 19.6 dB.
  ASSERT_EQ(analyze({"--att", "19.6", "--network", "classic", "--round", "E12/E24"}), 0);
  EXPECT_THAT(out(), Not(HasSubstr("short of the asked")));
}

TEST_F(AnalyzeRun, OneNetworkHasOneHeaderLineAndNoWarnings) {
  ASSERT_EQ(analyze({}), 0);
  const std::vector<std::string> table = lines(out());
  ASSERT_EQ(table.size(), 25u) << out();
  EXPECT_THAT(words(table[0]), ElementsAre("classic"));
  EXPECT_TRUE(table[1].starts_with("C1 "));
}

// The report of the hop example's classic network, as analyze builds it.
LoopReport hopReport() {
  Calculation calculation;
  calculation.parameters = norvek::testing::hopParameters();
  calculation.guardPassed = synthesizeFilter(calculation.parameters, calculation.design);
  AnalyzeRequest request;
  request.sources = {NetworkSource::Classic};
  return reportNetworks(request, calculation);
}

// The plots sample the first network from two decades below fc to a decade
// above fr, and from the hop to past the lock time and Ts.
TEST(AnalyzePlots, SampleTheFirstNetworkOverItsFigures) {
  const LoopReport report = hopReport();
  const auto plotted = plottedNetwork(report);
  ASSERT_TRUE(plotted);
  const analysis::LoopAnalysis& a = *plotted->network.analysis;

  const BodePlotData bode = bodePlotData(*plotted, report);
  ASSERT_EQ(bode.frequency.size(), std::size_t(kFilePlotRange.bodeSamples));
  EXPECT_DOUBLE_EQ(bode.frequency.front(), *a.fc / 100);
  EXPECT_DOUBLE_EQ(bode.frequency.back(), 2e6);
  const double step = bode.frequency[1] / bode.frequency[0];
  for (std::size_t i = 1; i < bode.frequency.size(); ++i)
    EXPECT_NEAR(bode.frequency[i] / bode.frequency[i - 1], step, 1e-12) << "log-spaced";
  EXPECT_EQ(bode.openLoopDb.size(), bode.frequency.size());
  EXPECT_EQ(bode.closedLoopDb.size(), bode.frequency.size());
  EXPECT_NEAR(bode.openLoopPhase.front(), -180, 2) << "a type-2 loop starts at −180°";
  EXPECT_EQ(bode.crossover, a.fc);
  EXPECT_EQ(bode.phaseCrossover, a.f180);
  EXPECT_EQ(bode.closedLoop3dB, a.closedLoop.f3dB);
  EXPECT_EQ(bode.reference, 200e3);

  const StepPlotData s = stepPlotData(*plotted, report);
  ASSERT_EQ(s.time.size(), std::size_t(kFilePlotRange.stepSamples));
  EXPECT_EQ(s.time.front(), 0);
  EXPECT_GT(s.time.back(), *report.settlingEstimate);
  EXPECT_GT(s.time.back(), *a.lock.time);
  EXPECT_NEAR(s.frequencyError.front(), 25e6, 1e-3) << "the whole hop at t = 0";
  EXPECT_LT(s.frequencyError.back(), 1e3) << "locked by the end";
  EXPECT_EQ(s.allowedError, 1e3);
  EXPECT_EQ(s.lockTime, a.lock.time);
}

// Kv scales G and leaves its phase: over Kv −30 % and +20 % the band of
// |G| is the nominal curve 20·log10(0.7) dB below to 20·log10(1.2) dB above,
// and the phase band has no width. Without corners there is no band.
TEST(AnalyzePlots, TheBodeBandSpansTheCorners) {
  const LoopReport report = hopReport();
  const auto plotted = plottedNetworks(report);
  ASSERT_EQ(plotted.size(), 1u);
  EXPECT_FALSE(bodePlotData(plotted, report).envelope);

  VariationRequest request;
  request.corners = {{analysis::CornerInput::Kv, -30, 20}};
  const VariationReport variation =
      reportVariation(request, report, 1, norvek::testing::hopParameters());
  ASSERT_TRUE(variation.corners);
  const BodePlotData bode = bodePlotData(plotted, report, &*variation.corners);
  ASSERT_TRUE(bode.envelope);
  const BodeEnvelope& e = *bode.envelope;
  ASSERT_EQ(e.lowDb.size(), bode.frequency.size());
  ASSERT_EQ(e.highPhase.size(), bode.frequency.size());
  for (std::size_t i = 0; i < bode.frequency.size(); i += 37) {
    EXPECT_NEAR(e.lowDb[i] - bode.openLoopDb[i], 20 * std::log10(0.7), 1e-6) << i;
    EXPECT_NEAR(e.highDb[i] - bode.openLoopDb[i], 20 * std::log10(1.2), 1e-6) << i;
    EXPECT_NEAR(e.lowPhase[i], bode.openLoopPhase[i], 1e-9) << i;
    EXPECT_NEAR(e.highPhase[i], bode.openLoopPhase[i], 1e-9) << i;
  }
}

// With --corners every network on the Bode plot has its band, in its own
// colour, under both panels; without, no plot has one.
TEST_F(AnalyzeRun, CornersDrawEachNetworksBandOnTheBodePlot) {
  for (const bool corners : {false, true}) {
    testing::Args args{"--round", "E12/E24", "--bode", "b.svg", "--step", "s.svg"};
    if (corners) args.insert(args.end(), {"--corners", "kv=-30%:+20%,ip=±10%"});
    ASSERT_EQ(analyze(args), 0) << err();
    const auto bode = testing::parseSvg(fs_.contents("b.svg").value());
    std::set<std::string> traceColours, bandColours;
    for (const auto& e : testing::select(bode, "polyline", "series"))
      traceColours.insert(e["stroke"]);
    const auto bands = testing::select(bode, "polygon", "area");
    for (const auto& e : bands) bandColours.insert(e["fill"]);
    EXPECT_EQ(traceColours.size(), 3u);  // the network and its two roundings
    if (corners) {
      EXPECT_GE(bands.size(), 2 * traceColours.size()) << "a band in each panel";
      EXPECT_EQ(bandColours, traceColours);
    } else {
      EXPECT_TRUE(bands.empty());
    }
    EXPECT_TRUE(testing::select(testing::parseSvg(fs_.contents("s.svg").value()), "polygon", "area")
                    .empty());
  }
}

std::vector<std::string> labels(const std::string& svg) {
  std::vector<std::string> out;
  for (const auto& e : testing::parseSvg(svg))
    if (e.tag == "text") out.push_back(e.text);
  return out;
}

TEST_F(AnalyzeRun, WritesBothPlotsAsSvg) {
  ASSERT_EQ(analyze({"--bode", "b.svg", "--step", "s.svg"}), 0) << err();
  EXPECT_THAT(fs_.paths(), ElementsAre("b.svg", "s.svg")) << "no temporary file is left";
  const std::string bode = fs_.contents("b.svg").value();
  EXPECT_TRUE(bode.starts_with("<svg") || bode.starts_with("<?xml")) << bode.substr(0, 40);
  EXPECT_THAT(labels(bode),
              AllOf(Contains("Open and closed loop, classic network"), Contains("fc 4.34 kHz"),
                    Contains("GM 19.24 dB"), Contains("fr 200 kHz"), Contains("PM 44.8°"),
                    Contains("−3 dB at 7.82 kHz")));
  const auto series = testing::select(testing::parseSvg(bode), "polyline", "series");
  std::set<std::string> names;
  for (const auto& s : series) names.insert(s["data-series"]);
  EXPECT_EQ(names, (std::set<std::string>{"|G|", "|T|", "phase of G"}));

  EXPECT_THAT(
      labels(fs_.contents("s.svg").value()),
      AllOf(Contains("Frequency error after the hop, classic network"), Contains("lock 575 µs"),
            Contains("Ts 801 µs"), Contains("|error| ≤ fe = 1 kHz")));
}

// The picture at the plot's own size: the PNG signature, then IHDR.
TEST_F(AnalyzeRun, WritesAPlotAsPng) {
  ASSERT_EQ(analyze({"--bode", "b.PNG"}), 0) << err();
  const std::string png = fs_.contents("b.PNG").value();
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  const auto be32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(png[at + i]);
    return v;
  };
  EXPECT_EQ(be32(16), 800u);
  EXPECT_EQ(be32(20), 640u);
}

// A plot replaces the file at its path whole; one that cannot be written
// or has no network to show is a run-time error that leaves the old file.
TEST_F(AnalyzeRun, PlotsReplaceTheirFileWholeOrNotAtAll) {
  fs_.addFile("b.svg", "old", 0600);
  ASSERT_EQ(analyze({"--bode", "b.svg"}), 0) << err();
  EXPECT_THAT(fs_.contents("b.svg").value(), HasSubstr("<svg"));
  EXPECT_EQ(fs_.mode("b.svg"), 0600u) << "the old file's permissions";

  fs_.addFile("b.svg", "old");
  fs_.failOn({FileOperation::Write, ENOSPC, 100});
  EXPECT_EQ(analyze({"--bode", "b.svg"}), kExitRunTimeError);
  EXPECT_THAT(err(), HasSubstr("Disk full"));
  EXPECT_THAT(fs_.paths(), ElementsAre("b.svg"));
  EXPECT_EQ(fs_.contents("b.svg"), "old");
  fs_.clearFaults();

  EXPECT_EQ(analyze({"--network", "exact", "--bode", "b.svg"}), kExitRunTimeError);
  EXPECT_THAT(err(), HasSubstr("no network can be analysed, so there is nothing to plot"));
  EXPECT_THAT(out(), HasSubstr("Warnings:")) << "the table is printed all the same";
  EXPECT_EQ(fs_.contents("b.svg"), "old");
}

// The help comes from the same registration as the parsing: calc's value
// options first, then analyze's own, and the notes on both.
TEST_F(AnalyzeRun, HelpListsTheOptionsAndTheNotes) {
  EXPECT_EQ(run({"analyze", "--help"}), 0);
  const std::string help = out();
  std::size_t at = 0;
  for (const char* option :
       {"--file PATH", "--fv T", "--n T", "--network NAME", "--t31 X", "--c1 C", "--r3 R",
        "--round SERIES/SERIES", "--fit FIT", "--bode FILE", "--step FILE", "--json"}) {
    const std::size_t found = help.find(option, at);
    ASSERT_NE(found, std::string::npos) << option << " in order in\n" << help;
    at = found;
  }
  EXPECT_THAT(help,
              AllOf(HasSubstr("--round alone"), HasSubstr("The value options apply in the order")));
  EXPECT_THAT(help, Not(HasSubstr("--save")));
  EXPECT_TRUE(fs_.paths().empty());
}

// Every network analysed is drawn and named in the key of both plots, in
// the report's order; one network alone has no key and names itself in the
// title.
TEST_F(AnalyzeRun, EveryNetworkIsNamedInThePlotsKey) {
  const testing::Args kCaseC = {"--fv",  "1800", "--fr", "1000",  "--kv", "50",
                                "--ip",  "1",    "--bw", "20",    "--ph", "50",
                                "--att", "20",   "--fh", "10000", "--fe", "1"};
  const auto rounded = [](std::vector<std::string> sources) {
    const std::size_t n = sources.size();
    for (std::size_t i = 0; i < n; ++i) {
      sources.push_back(sources[i] + " E12/E24 nearest");
      sources.push_back(sources[i] + " E12/E24 best");
    }
    return sources;
  };
  struct Case {
    std::vector<std::string_view> args;
    std::vector<std::string> key;
  };
  const std::vector<Case> kCases = {
      {{}, {}},
      {{"--network", "classic,exact,gamma"}, {"classic", "exact", "gamma"}},
      {{"--network", "classic,exact,gamma", "--round", "E12/E24"},
       rounded({"classic", "exact", "gamma"})},
      {{"--network", "classic,exact,gamma,given", "--c1", "1n", "--c2", "12n", "--r2", "3k", "--c3",
        "100p", "--r3", "15k", "--round", "E12/E24"},
       rounded({"classic", "exact", "gamma", "given"})},
  };
  for (const Case& c : kCases) {
    testing::Args args{"analyze"};
    args.insert(args.end(), kCaseC.begin(), kCaseC.end());
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"--bode", "b.svg", "--step", "s.svg"});
    const std::string command = ::testing::PrintToString(c.args);
    ASSERT_EQ(run(args), 0) << command << err();
    for (const char* file : {"b.svg", "s.svg"}) {
      const auto elements = testing::parseSvg(fs_.contents(file).value());
      std::vector<std::string> key;
      for (const auto& e : testing::select(elements, "text", "key")) key.push_back(e.text);
      EXPECT_EQ(key, c.key) << command << " " << file;
      std::set<std::string> traces;
      for (const auto& e : testing::select(elements, "polyline", "series"))
        traces.insert(e["data-trace"]);
      EXPECT_EQ(traces.size(), std::max<std::size_t>(c.key.size(), 1)) << command << " " << file;
      const std::string title = testing::select(elements, "text", "title").at(0).text;
      EXPECT_THAT(title,
                  HasSubstr(c.key.empty() ? ", classic network"
                                          : ", " + std::to_string(c.key.size()) + " networks"))
          << command;
    }
  }
}

}  // namespace
}  // namespace norvek
