// The noise options of analyze, end to end: the figures of the worked
// example through the JSON and the table, tables from files, the nulls and
// their reasons, the plot, and the inputs that are refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <set>
#include <string>

#include "analyze_run.h"
#include "svg_elements.h"

namespace norvek {
namespace {

using nlohmann::json;
using ::testing::AllOf;
using testing::AnalyzeRun;
using ::testing::AnyOf;
using testing::Args;
using ::testing::HasSubstr;
using testing::network;
using ::testing::Not;

const Args kExampleNoise = {"--fom",      "-225",
                            "--flicker",  "-115",
                            "--vco",      "10k:-90,100k:-115,1M:-137,10M:-155",
                            "--ref",      "100:-130,1k:-150,10k:-160",
                            "--ref-freq", "10",
                            "--leakage",  "1n"};

Args with(Args args, const Args& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

double at(const json& j, const char* pointer) {
  return j.at(json::json_pointer(pointer)).get<double>();
}

class AnalyzeNoise : public AnalyzeRun {};

// The example's classic network against the figures of an independent model
// of the same equations (a separate program, not this code): the integrated
// figures to 1e-5, the spot levels and spurs to 0.001 dB.
TEST_F(AnalyzeNoise, ExampleFiguresThroughTheJson) {
  const json j = analyzeJson(kExampleNoise);
  const json& n = network(j, "classic").at("/analysis/noise"_json_pointer);
  EXPECT_EQ(at(n, "/band/from"), 100);
  EXPECT_EQ(at(n, "/band/to"), 100e3);
  EXPECT_NEAR(at(n, "/phaseErrorDeg"), 0.889662, 0.889662 * 1e-5);
  EXPECT_NEAR(at(n, "/phaseError"), 15.5275e-3, 15.5275e-3 * 1e-5);
  EXPECT_NEAR(at(n, "/jitter"), 2.74587e-12, 2.74587e-12 * 1e-5);
  EXPECT_EQ(n.at("dominant"), "vco");
  const struct {
    const char* source;
    double share;
  } kShares[] = {{"vco", 0.7590}, {"R3", 0.2109}, {"R2", 0.0151}, {"pll", 0.0129}};
  for (const auto& s : kShares)
    EXPECT_NEAR(n.at("shares").at(s.source).get<double>(), s.share, 1e-4) << s.source;
  double sum = 0;
  for (const auto& [source, share] : n.at("shares").items()) sum += share.get<double>();
  EXPECT_NEAR(sum, 1, 1e-12);

  ASSERT_EQ(n.at("spot").size(), 5u);
  const json& spot10k = n.at("spot")[2];
  EXPECT_EQ(at(spot10k, "/offset"), 1e4);
  EXPECT_NEAR(at(spot10k, "/total"), -85.7104, 1e-3);
  EXPECT_NEAR(at(spot10k, "/sources/R3"), -91.6030, 1e-3);
  EXPECT_EQ(spot10k.at("sources").size(), 6u);

  ASSERT_EQ(n.at("spurs").size(), 2u);
  EXPECT_EQ(n.at("spurs")[0].at("harmonic"), 1);
  EXPECT_EQ(at(n, "/spurs/0/frequency"), 200e3);
  EXPECT_NEAR(at(n, "/spurs/0/level"), -116.8727, 1e-3);
  EXPECT_EQ(at(n, "/spurs/1/frequency"), 400e3);
  EXPECT_NEAR(at(n, "/spurs/1/level"), -134.8417, 1e-3);
}

// Only the sources given are in the spots and the shares, R2 and R3
// always; no spurs without the leakage; the band as given; every network,
// the rounded ones too, gets its noise.
TEST_F(AnalyzeNoise, SourcesGivenBandAndEveryNetwork) {
  const json j = analyzeJson({"--vco", "100k:-115", "--band", "1k:1M", "--round", "E12/E24"});
  ASSERT_EQ(j.at("networks").size(), 3u);
  for (const json& net : j.at("networks")) {
    const json& n = net.at("/analysis/noise"_json_pointer);
    EXPECT_EQ(at(n, "/band/from"), 1e3) << net.at("name");
    EXPECT_EQ(at(n, "/band/to"), 1e6);
    std::set<std::string> sources;
    for (const auto& [name, level] : n.at("/spot/0/sources"_json_pointer).items())
      sources.insert(name);
    EXPECT_EQ(sources, (std::set<std::string>{"vco", "R2", "R3"})) << net.at("name");
    EXPECT_EQ(n.at("shares").size(), 3u);
    EXPECT_FALSE(n.contains("spurs"));
  }
  // The rounded network's own R3 makes its own noise.
  EXPECT_NE(
      network(j, "classic").at("/analysis/noise/spot/2/sources/R3"_json_pointer),
      network(j, "classic E12/E24 best").at("/analysis/noise/spot/2/sources/R3"_json_pointer));
}

// A figure that cannot be had is null, and the network's warnings say why.
TEST_F(AnalyzeNoise, MissingFiguresAreNullWithTheirReason) {
  // An unstable loop has no noise at all.
  const json unstable = analyzeJson({"--network", "given", "--c1", "100n", "--c2", "10n", "--r2",
                                     "100", "--c3", "1n", "--r3", "10k", "--fom", "-220"});
  const json& given = network(unstable, "given");
  const json& n = given.at("/analysis/noise"_json_pointer);
  for (const char* absent : {"/band", "/phaseError", "/jitter", "/dominant", "/spot", "/shares"})
    EXPECT_TRUE(n.at(json::json_pointer(absent)).is_null()) << absent;
  EXPECT_THAT(given.at("warnings").dump(), HasSubstr("noise: the loop is unstable"));

  // At 0 K the resistors are silent: alone, nothing makes noise; no
  // leakage, no spur.
  const json cold = analyzeJson({"--temperature", "0", "--leakage", "0"});
  const json& classic = network(cold, "classic");
  EXPECT_TRUE(classic.at("/analysis/noise/phaseError"_json_pointer).is_null());
  EXPECT_TRUE(classic.at("/analysis/noise/spurs"_json_pointer).is_null());
  EXPECT_THAT(classic.at("warnings").dump(),
              AllOf(HasSubstr("noise R3: the source makes no noise"),
                    HasSubstr("noise: no source makes noise in the band"),
                    HasSubstr("noise: there is no leakage, so no spur")));
}

// A CSV file gives the same table as the list; a value with a colon is
// still a file when one of that name exists.
TEST_F(AnalyzeNoise, TablesFromFiles) {
  const json listed = analyzeJson({"--vco", "10k:-90,100k:-115,1M:-137"});
  fs_.addFile("vco.csv", "offset,dBc\n# the free-running VCO\n10k,-90\n100k, -115\n\n1M,-137\n");
  fs_.addFile("ref:a.csv", "100,-130\n");
  const json filed = analyzeJson({"--vco", "vco.csv", "--ref", "ref:a.csv"});
  const auto spot = [](const json& j) {
    return network(j, "classic").at("/analysis/noise/spot"_json_pointer);
  };
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_EQ(spot(listed)[i].at("/sources/vco"_json_pointer),
              spot(filed)[i].at("/sources/vco"_json_pointer));
  EXPECT_TRUE(spot(filed)[0].at("sources").contains("reference"));

  // As a spreadsheet saves it, with a column of notes: the same table, and
  // one warning for the notes.
  fs_.addFile("sheet.csv",
              "\xEF\xBB\xBF\"Offset (Hz)\";\"L (dBc/Hz)\";\"Note\"\r\n"
              "10000;-90;\"close in\"\r\n100000;-115,0;\r\n1000000;-137;far\r\n");
  const json sheet = analyzeJson({"--vco", "sheet.csv"});
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_EQ(spot(listed)[i].at("/sources/vco"_json_pointer),
              spot(sheet)[i].at("/sources/vco"_json_pointer));
  const std::string warning =
      "norvek: --vco sheet.csv: the columns after the level are ignored (from line 2 on)\n";
  EXPECT_THAT(err(), HasSubstr(warning));
  EXPECT_EQ(err().find("ignored"), err().rfind("ignored")) << "said once";
}

// A text the file system cannot even look up is no file: a list too long
// for a file name is read as the list, and a name that leads through a
// loop of links is refused as a file that cannot be read.
TEST_F(AnalyzeNoise, TextsThatCannotBeLookedUp) {
  static const std::string kLongList = [] {
    std::string list;
    for (int i = 1; i <= 30; ++i) list += (i > 1 ? "," : "") + std::to_string(i) + "k:-100";
    return list;
  }();
  fs_.failOn({FileOperation::Status, ENAMETOOLONG, 0, kLongList});
  fs_.failOn({FileOperation::Status, ELOOP, 0, "loop.csv"});
  const json j = analyzeJson({"--vco", kLongList});
  EXPECT_TRUE(
      network(j, "classic").at("/analysis/noise/spot/0/sources"_json_pointer).contains("vco"));
  EXPECT_EQ(analyze({"--ref", "loop.csv"}), kExitUsage);
  EXPECT_THAT(err(), HasSubstr("--ref loop.csv: cannot be read (Path/File access error: Too many "
                               "levels of symbolic links)"));
}

// Values that are almost surely a slip of a sign or a unit, and a phase
// error past the linear model, are each said once, worst value first, and
// the run goes on; the JSON lists them with the other warnings.
TEST_F(AnalyzeNoise, AbsurdInputsAreWarnedOfOnceEach) {
  const auto once = [this](const std::string& warning) {
    const std::string line = "norvek: " + warning + "\n";
    EXPECT_THAT(err(), HasSubstr(line));
    EXPECT_EQ(err().find(line), err().rfind(line)) << warning;
  };
  ASSERT_EQ(analyze({"--fom",         "225",    "--vco",     "1M:120,10M:130",
                     "--ref",         "1k:-10", "--leakage", "1",
                     "--temperature", "25",     "--network", "classic,given",
                     "--c1",          "1.8",    "--c2",      "10n",
                     "--r2",          "0.5",    "--c3",      "1n",
                     "--r3",          "0.2"}),
            0)
      << err();
  once(
      "the figure of merit is 225.000 dBc/Hz, above -150 dBc/Hz: a figure of merit is "
      "negative, about -220; is the minus sign missing?");
  once(
      "a VCO level is 130.000 dBc/Hz, above -20 dBc/Hz: phase noise is below the carrier, a "
      "negative number of dBc/Hz");
  once(
      "a reference level is -10.0000 dBc/Hz, above -20 dBc/Hz: phase noise is below the "
      "carrier, a negative number of dBc/Hz");
  once("the leakage is 1.00000 A, above 1 µA: it is in A, so 1n is 1 nA");
  once("C1 is 1.80000 F, above 1 mF: a capacitance is in F, so 1.8n is 1.8 nF");
  once("R3 is 200.000 mΩ, below 1 Ω: a resistance is in Ω, so 1.5k is 1.5 kΩ");
  once("the temperature is 25.0000 K, below 150 K: it is in kelvin, so 300 is 27 °C");
  EXPECT_THAT(out(), HasSubstr("jitter"));

  // The VCO alone, 40 dB too loud for this loop: only the model's limit.
  const json j = analyzeJson({"--vco", "100k:-60"});
  EXPECT_GT(at(network(j, "classic"), "/analysis/noise/phaseError"), 0.5);
  EXPECT_THAT(err(), Not(HasSubstr("VCO level")));
  once(
      "the rms phase error is 3.57557 rad, above 0.5 rad: the linear noise model no longer "
      "holds, so the noise figures are not to be trusted");
  EXPECT_THAT(j.at("warnings").dump(), HasSubstr("the linear noise model no longer holds"));

  ASSERT_EQ(analyze(kExampleNoise), 0);
  EXPECT_THAT(err(), Not(AnyOf(HasSubstr(" above "), HasSubstr(" below "))));
}

// The rows of the noise, only when it is asked for: the jitter in ps, the
// dominant source by name, the spur at fr beside the Att figures.
TEST_F(AnalyzeNoise, TableRows) {
  ASSERT_EQ(analyze({}), 0) << err();
  const std::string plain = out();
  EXPECT_THAT(plain, AllOf(Not(HasSubstr("jitter")), Not(HasSubstr("spur"))));

  ASSERT_EQ(analyze(kExampleNoise), 0) << err();
  const std::string noisy = out();
  EXPECT_THAT(noisy, AllOf(HasSubstr("rms phase error        °        0.88966\n"),
                           HasSubstr("jitter                 ps       2.74587\n"),
                           HasSubstr("L at 10 kHz            dBc/Hz  -85.7104\n"),
                           HasSubstr("dominant noise                      vco\n"),
                           HasSubstr("|T| at fr              dB      -71.9212\n"
                                     "spur at fr             dBc     -116.873\n")));

  ASSERT_EQ(analyze({"--fom", "-225"}), 0) << err();
  EXPECT_THAT(out(), AllOf(HasSubstr("jitter"), Not(HasSubstr("spur at fr"))));
}

// Each source and the total, the band shaded, fc and fr marked, and the
// legend right of the frame where no curve runs.
TEST_F(AnalyzeNoise, WritesTheNoisePlot) {
  ASSERT_EQ(analyze(with(kExampleNoise, {"--noise-plot", "noise.svg"})), 0) << err();
  const std::string svg = fs_.contents("noise.svg").value();
  const auto doc = testing::parseSvg(svg);
  std::set<std::string> names;
  for (const auto& s : testing::select(doc, "polyline", "series")) names.insert(s["data-series"]);
  EXPECT_EQ(names,
            (std::set<std::string>{"pll", "flicker", "reference", "vco", "R2", "R3", "total"}));
  EXPECT_THAT(svg, AllOf(HasSubstr(">fc 4.34 kHz<"), HasSubstr(">fr 200 kHz<"),
                         HasSubstr(">band 100 Hz to 100 kHz<"), HasSubstr("class=\"band\"")));
  const auto frame = testing::select(doc, "rect", "frame").at(0);
  const double right = std::stod(frame["x"]) + std::stod(frame["width"]);
  const auto legend = testing::select(doc, "line", "legend");
  ASSERT_EQ(legend.size(), 7u);
  for (const auto& l : legend) EXPECT_GT(std::stod(l["x1"]), right);

  // The plot alone turns the noise on.
  ASSERT_EQ(analyze({"--noise-plot", "n.png"}), 0) << err();
  EXPECT_TRUE(fs_.contents("n.png").value().starts_with("\x89PNG"));
}

struct BadNoise {
  const char* name;
  Args args;
  const char* message;
};

void PrintTo(const BadNoise& bad, std::ostream* os) {
  *os << bad.name;
}

class AnalyzeBadNoise : public AnalyzeRun, public ::testing::WithParamInterface<BadNoise> {};

// Each is refused with its option and fault, status 2, and no plot.
TEST_P(AnalyzeBadNoise, ExitsWithTwoAndWritesNothing) {
  const BadNoise& bad = GetParam();
  fs_.addFile("empty.csv", "# nothing\n");
  fs_.addFile("bad.csv", "offset,dBc\n10k,-90\n1k,-80\n");
  fs_.addFile("short.csv", "offset;dBc\n10000;-90,5\n100000\n");
  fs_.addDirectory("tables");
  const auto before = fs_.paths();
  const bool plotted = std::ranges::find(bad.args, "--noise-plot") != bad.args.end();
  EXPECT_EQ(analyze(plotted ? bad.args : with(bad.args, {"--noise-plot", "n.svg"})), kExitUsage);
  EXPECT_THAT(err(), HasSubstr(bad.message));
  EXPECT_EQ(out(), "");
  EXPECT_EQ(fs_.paths(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Analyze, AnalyzeBadNoise,
    ::testing::Values(
        BadNoise{"offset_not_positive",
                 {"--vco", "0:-90,1k:-100"},
                 "--vco 0:-90,1k:-100: entry 1: the offset is not positive"},
        BadNoise{"offsets_not_increasing",
                 {"--ref", "1k:-150,100:-130"},
                 "--ref 1k:-150,100:-130: entry 2: the offset is not above the one before it"},
        BadNoise{"level_not_finite",
                 {"--vco", "10k:inf"},
                 "--vco 10k:inf: entry 1: the level is not a finite number"},
        BadNoise{"fom_not_finite", {"--fom", "nan"}, "--fom nan: not a finite number of dBc/Hz"},
        BadNoise{"flicker_not_a_number",
                 {"--flicker", "-115dB"},
                 "--flicker -115dB: not a finite number"},
        BadNoise{"empty_list", {"--vco", " "}, "--vco  : the table has no points"},
        BadNoise{"empty_file", {"--vco", "empty.csv"}, "--vco empty.csv: the table has no points"},
        BadNoise{"file_line_at_fault",
                 {"--vco", "bad.csv"},
                 "--vco bad.csv: line 3: the offset is not above the one before it"},
        BadNoise{"file_line_short",
                 {"--ref", "short.csv"},
                 "--ref short.csv: line 3: not an offset and a level in dBc/Hz (e.g. 10k,-90 or "
                 "10k;-90,5)"},
        BadNoise{"missing_file",
                 {"--ref", "ref.csv"},
                 "--ref ref.csv: cannot be read (File not found)\n"},
        BadNoise{
            "directory", {"--ref", "tables"}, "--ref tables: cannot be read (it is a directory)"},
        BadNoise{"band_reversed", {"--band", "10k:1k"}, "--band 10k:1k: F1 must be below F2"},
        BadNoise{"band_equal", {"--band", "1k:1k"}, "--band 1k:1k: F1 must be below F2"},
        BadNoise{"band_from_zero", {"--band", "0:1M"}, "--band 0:1M: F1 must be positive"},
        BadNoise{"band_one_frequency", {"--band", "1k"}, "--band 1k: not F1:F2"},
        BadNoise{"negative_leakage",
                 {"--leakage", "-1n"},
                 "--leakage -1n: not a current of 0 A or more"},
        BadNoise{"negative_temperature",
                 {"--temperature", "-1"},
                 "--temperature -1: not a temperature of 0 K or more"},
        BadNoise{"reference_frequency_zero",
                 {"--ref-freq", "0"},
                 "--ref-freq 0: not a positive number of MHz"},
        BadNoise{"noise_plot_without_extension",
                 {"--noise-plot", "n"},
                 "--noise-plot n: the file name must end in .svg or .png"},
        BadNoise{"noise_plot_onto_bode",
                 {"--bode", "n.svg"},
                 "--bode and --noise-plot name the same file n.svg"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace norvek
