// norvek sweep and norvek optimize against single calc and analyze runs of
// the same inputs, through the command line as main runs it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/explore/sweep_grid.h"
#include "analysis/figures/figure_table.h"
#include "analyze_run.h"
#include "app/options/vary_option.h"
#include "calc/result_scaling.h"
#include "calculation/inputs.h"

namespace norvek {
namespace {

using nlohmann::json;
using testing::Args;
using ::testing::HasSubstr;
using testing::kHopInputs;
using ::testing::Not;

// The fields of a CSV line, quotes undone.
std::vector<std::string> fields(std::string_view line) {
  // One empty field to begin with, so an empty line gives one field and a trailing comma gives an
  // empty last one. For example, a,"b,""c""", splits into a, then b,"c", then an empty field.
  std::vector<std::string> out(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // Must be tested before the plain quote below: inside quotes a doubled quote is one literal
    // character, and toggling on it would end the field's quoting early.
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      out.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

// Splits at line ends and drops them. An empty text gives no lines and passes the check; a text
// whose last line is not ended fails it, and that last piece is left out of the result.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    out.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "the last line has no line end";
  return out;
}

// Where analyze's JSON holds a figure of a network.
json::json_pointer pointerOf(const analysis::Figure& f) {
  using analysis::FigureGroup;
  // The key within the figure's group, which need not be the name the command line uses;
  // findFigure takes that one.
  const std::string key(f.jsonKey);
  switch (f.group) {
    case FigureGroup::Components:
      return json::json_pointer("/components/" + key);
    case FigureGroup::Analysis:
      return json::json_pointer("/analysis/" + key);
    // Any other group is an object of its own inside analysis. FigureGroup::None would land here
    // too, so a caller that meets such figures has to build their pointer itself.
    default:
      return json::json_pointer("/analysis/" + std::string(analysis::groupName(f.group)) + "/" +
                                key);
  }
}

// A missing path and a null both come back as nullopt, which stands for an empty CSV cell. The
// get<double> needs a number, so this serves figures such as fc, PM and lock and not flags or
// names.
std::optional<double> figureIn(const json& network, const analysis::Figure& f) {
  const auto p = pointerOf(f);
  if (!network.contains(p) || network.at(p).is_null()) return std::nullopt;
  return network.at(p).get<double>();
}

// Reads the design back as floats, field by field through the member pointers, so that
// scaleResults starts from the same singles as calc did. A field missing from the JSON throws.
FilterDesign designOf(const json& j) {
  FilterDesign d;
  for (const auto& field : kFilterDesignFields) d.*field.member = j.at(field.name).get<float>();
  return d;
}

// Runs commands on the hop example's inputs. Both helpers put the caller's options after those
// inputs, so a value given again replaces the example's. The output and error texts belong to the
// latest run, which is why the tests copy what they still need before running again.
class SweepCommand : public testing::AnalyzeRun {
 protected:
  // Returns standard output and checks the exit status on the way; a mismatch shows the error text
  // but does not stop the test.
  std::string sweep(const Args& args, int status = 0) {
    Args all{"sweep"};
    all.insert(all.end(), kHopInputs.begin(), kHopInputs.end());
    all.insert(all.end(), args.begin(), args.end());
    EXPECT_EQ(run(all), status) << err();
    return out();
  }
  // The exit status is deliberately left unchecked: grid points such as fr = 0 fail, and their
  // JSON, with its error object, is what the rows are compared with.
  json command(std::string_view name, const Args& args) {
    Args all{name};
    all.insert(all.end(), kHopInputs.begin(), kHopInputs.end());
    all.insert(all.end(), args.begin(), args.end());
    all.push_back("--json");
    run(all);
    return json::parse(out());
  }
};

struct GridCase {
  const char* name;
  // The value of one --vary option per axis, in the order of the axes.
  std::vector<std::string> vary;
  Args networks;  // analyze's network options, given to both
};

// Each row of the CSV and each JSON line against calc and analyze run with
// the point's values typed after the hop example's, byte for byte: the
// classic results are the singles of the design calc computed, scaled; the
// network figures the shortest texts of analyze's doubles.
TEST_F(SweepCommand, RowsEqualSingleCalcAndAnalyzeRuns) {
  // The grids have 4, 3, 9, 12 and 6 points. Among them are values the entry changes, such as N =
  // 4000.5 between 4000 and 4001, and values that fail, such as fr = 0.
  const GridCase kCases[] = {
      {"linear", {"bw=2:20:4"}, {}},
      {"log, with the fv/fr coupling", {"fr=50:400:3:log"}, {}},
      {"two axes, overdamped points", {"bw=5:15:3", "ph=40:80:3"}, {}},
      {"three axes, N rounded by its entry", {"n=4000:4001:3", "kv=10:30:2", "att=10:30:2"}, {}},
      {"failing couplings and parts, rounded networks",
       {"fr=0:200:3", "ip=0:5:2"},
       {"--network", "classic,exact", "--round", "E12/E24", "--fit", "best"}},
  };
  // The figures asked for with --figures below, looked up once for comparing the JSON lines.
  const std::vector<const analysis::Figure*> figures = {
      analysis::findFigure("fc"), analysis::findFigure("PM"), analysis::findFigure("lock")};
  for (const GridCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Args args = c.networks;
    std::vector<analysis::GridAxis> axes;
    std::vector<InputId> inputs;
    // Each entry is used twice: as text for the command line, and parsed into the axis from which
    // the test builds its own grid. std::get throws if the entry is refused, which would be a
    // mistake in the case table.
    for (const std::string& v : c.vary) {
      args.push_back("--vary");
      args.push_back(v);
      const auto parsed = std::get<VaryOption>(parseVary(v));
      axes.push_back(parsed.axis);
      inputs.push_back(parsed.input);
    }
    args.insert(args.end(), {"--figures", "fc,PM,lock"});
    const std::vector<std::string> csv = lines(sweep(args));
    // Added only after the CSV run, so both runs share every other option.
    args.push_back("--json");
    const std::vector<std::string> jsonLines = lines(sweep(args));
    const analysis::SweepGrid grid(axes);
    // The CSV has a header line before its points; the JSON lines have none.
    ASSERT_EQ(csv.size(), grid.size() + 1);
    ASSERT_EQ(jsonLines.size(), grid.size());
    const std::vector<std::string> header = fields(csv[0]);
    // The columns are the varied inputs, the kResultCount classic results, the error, then the
    // network figures. With two axes the results start at column 2, the error is at 2 +
    // kResultCount and the networks follow it, so networksAt - 1 is the error column throughout.
    const std::size_t classicAt = inputs.size();
    const std::size_t networksAt = classicAt + kResultCount + 1;

    for (std::size_t i = 0; i < grid.size(); ++i) {
      SCOPED_TRACE("point " + std::to_string(i));
      // The point's values typed after the hop example's, as options.
      std::vector<std::string> owned;
      const std::vector<double> values = grid.values(i);
      // Takes the option name from the text before the equals sign: bw=2:20:4 gives --bw. The
      // shortest text of the value reads back as the same double, so the single runs get exactly
      // the grid's point.
      for (std::size_t a = 0; a < values.size(); ++a) {
        owned.push_back("--" + c.vary[a].substr(0, c.vary[a].find('=')));
        owned.push_back(shortestText(values[a]));
      }
      // Refers to the texts in owned, so owned must be complete by now and outlive the runs;
      // growing it later could move them.
      const Args typed(owned.begin(), owned.end());
      Args point = c.networks;
      point.insert(point.end(), typed.begin(), typed.end());
      // calc gets the typed values alone, since the network and rounding options belong to
      // analyze.
      const json calc = command("calc", typed);
      const json analyze = command("analyze", point);
      const std::vector<std::string> row = fields(csv[i + 1]);
      ASSERT_EQ(row.size(), header.size());

      // Compared with the value the entry took and not with the grid's raw one: where N is
      // rounded, the row must show the rounded N.
      for (std::size_t a = 0; a < inputs.size(); ++a)
        EXPECT_EQ(std::stod(row[a]), calc.at("parameters").at(input(inputs[a]).name).get<double>());
      // A point ends in one of three ways, and the error column tells them apart: a message when
      // calc fails, the fixed overdamped text when the guard does not pass, and an empty cell when
      // there are results to compare.
      if (!calc.at("error").is_null()) {
        EXPECT_EQ(row[networksAt - 1], calc.at("error").at("message").get<std::string>());
      } else if (!calc.at("guardPassed").get<bool>()) {
        EXPECT_EQ(row[networksAt - 1], "Overdamped, z > 0.99");
      } else {
        // Scaled here from calc's design, then compared as text, so a difference in the last digit
        // of any result shows.
        const auto results = scaleResults(designOf(calc.at("design")));
        for (std::size_t k = 0; k < kResultCount; ++k)
          EXPECT_EQ(row[classicAt + k], shortestText(results[k])) << header[classicAt + k];
        EXPECT_EQ(row[networksAt - 1], "");
      }
      for (std::size_t col = networksAt; col < header.size(); ++col) {
        const std::string& name = header[col];
        // Split at the last dot, so that the network's name may itself hold dots; the figure's
        // name is what follows.
        const std::string network = name.substr(0, name.rfind('.'));
        const analysis::Figure& f = *analysis::findFigure(name.substr(name.rfind('.') + 1));
        // Stays empty when analyze has no network of that name or no value for the figure; the
        // cell must then be empty as well.
        std::optional<double> expected;
        for (const json& n : analyze.at("networks"))
          if (n.at("name") == network) expected = figureIn(n, f);
        EXPECT_EQ(row[col], expected ? shortestText(*expected) : "") << name;
      }

      const json line = json::parse(jsonLines[i]);
      for (const char* key : {"parameters", "design", "error"})
        EXPECT_EQ(line.at(key), analyze.at(key)) << key;
      // An ASSERT, because the loop below indexes both arrays with the same n.
      ASSERT_EQ(line.at("networks").size(), analyze.at("networks").size());
      for (std::size_t n = 0; n < line.at("networks").size(); ++n) {
        const json& got = line.at("networks")[n];
        const json& want = analyze.at("networks")[n];
        EXPECT_EQ(got.at("name"), want.at("name"));
        // The warnings of the steps the figures need, in analyze's order.
        std::size_t w = 0;
        // Checks that the sweep's warnings are a subsequence of analyze's: w only moves forward,
        // so a and c pass against a, b, c, while c and then a run past the end and fail. Warnings
        // that only analyze gives are allowed.
        for (const json& text : got.at("warnings")) {
          while (w < want.at("warnings").size() && want.at("warnings")[w] != text) ++w;
          EXPECT_LT(w, want.at("warnings").size()) << text;
        }
        // Compares the doubles exactly, with two absent values counting as equal.
        for (const analysis::Figure* f : figures) EXPECT_EQ(figureIn(got, *f), figureIn(want, *f));
      }
    }
  }
}

// Each JSON line holds every figure its CSV row holds, the noise's
// included, at its place in analyze's groups (a figure outside them by its
// name): the same number, or a flag or a source where the CSV has one.
TEST_F(SweepCommand, JsonCarriesEveryFigureOfItsCsvRow) {
  // All figure names joined by commas, taken from the table itself, so a figure added there is
  // covered without a change here.
  std::string every;
  for (const analysis::Figure& f : analysis::kFigures)
    every += (every.empty() ? "" : ",") + std::string(f.name);
  // The noise options are needed for the noise figures to have values, and the rounding gives
  // networks that a failed point may lack.
  const Args args = {"--vary",    "bw=2:20:3", "--vary",    "ph=30:80:2",
                     "--figures", every,       "--network", "classic,exact",
                     "--round",   "E12/E24",   "--fit",     "best",
                     "--fom",     "-225",      "--vco",     "10k:-90,100k:-115,1M:-137",
                     "--leakage", "1n"};
  const std::vector<std::string> csv = lines(sweep(args));
  Args asJson = args;
  asJson.push_back("--json");
  const std::vector<std::string> jsonLines = lines(sweep(asJson));
  ASSERT_EQ(csv.size(), jsonLines.size() + 1);
  const std::vector<std::string> header = fields(csv[0]);
  // Counts the noise figures that really had a value. Without it the test would still pass if each
  // of them were null in the JSON and empty in the CSV.
  std::size_t noiseFigures = 0;
  for (std::size_t i = 1; i < csv.size(); ++i) {
    const std::vector<std::string> row = fields(csv[i]);
    const json line = json::parse(jsonLines[i - 1]);
    for (std::size_t col = 0; col < header.size(); ++col) {
      const std::size_t dot = header[col].rfind('.');
      if (dot == std::string::npos) continue;  // an input or a classic result
      const analysis::Figure& f = *analysis::findFigure(header[col].substr(dot + 1));
      const std::string name = header[col].substr(0, dot);
      SCOPED_TRACE("row " + std::to_string(i) + ", " + header[col]);
      // Networks are looked up by name and not by position, because a point may lack one that the
      // header still has columns for.
      const auto n = std::ranges::find_if(line.at("networks"),
                                          [&](const json& j) { return j.at("name") == name; });
      if (n == line.at("networks").end()) {  // not rounded: the network has no parts
        EXPECT_EQ(row[col], "");
        continue;
      }
      // A figure outside the groups sits directly under analysis by its command-line name, a place
      // pointerOf does not give.
      const auto at = f.group == analysis::FigureGroup::None
                          ? json::json_pointer("/analysis/" + std::string(f.name))
                          : pointerOf(f);
      // A figure of a missing object is missing itself.
      auto held = at;
      while (!n->contains(held)) held = held.parent_pointer();
      // held is now the deepest part of the path that exists. Had analysis been null, the climb
      // would have stopped there, and the next check accepts a shortened path only when it ends at
      // a null.
      const json& value = n->at(held);
      ASSERT_TRUE(held == at || value.is_null());
      // Empty and null must go together for every kind of figure. Only numbers are compared by
      // text below; for flags and names it is enough here that both sides have a value.
      EXPECT_EQ(row[col].empty(), value.is_null());
      if (value.is_number()) {
        EXPECT_EQ(row[col], shortestText(value.get<double>()));
      }
      if (!value.is_null() && analysis::isNoiseFigure(f)) ++noiseFigures;
    }
  }
  EXPECT_GT(noiseFigures, 0u);
}

// Rows have to come out in grid order however the points are shared among threads, so the
// comparison is of the whole output and not of a sorted set.
TEST_F(SweepCommand, OneOrSevenThreadsGiveTheSameBytes) {
  const Args grid = {"--vary", "bw=1:20:10", "--vary", "ph=30:80:10", "--vary", "att=10:40:11"};
  for (const bool asJson : {false, true}) {
    Args one = grid, seven = grid;
    one.insert(one.end(), {"--threads", "1"});
    seven.insert(seven.end(), {"--threads", "7"});
    if (asJson) {
      one.push_back("--json");
      seven.push_back("--json");
    }
    const std::string a = sweep(one);
    // 10 * 10 * 11 = 1100 points, and one header line more for the CSV.
    EXPECT_EQ(lines(a).size(), 1100u + (asJson ? 0 : 1));
    EXPECT_EQ(a, sweep(seven));
  }
}

// A noise table may be a file, as for analyze: the same rows as its list,
// for sweep and for optimize.
TEST_F(SweepCommand, NoiseTablesMayBeFiles) {
  // Holds the same three offset and level pairs as the inline list, with k and M suffixes too, one
  // pair to a line.
  fs_.addFile("vco.csv", "10k,-90\n100k,-115\n1M,-137\n");
  const Args list{"--fom", "-225", "--vco", "10k:-90,100k:-115,1M:-137"};
  const Args file{"--fom", "-225", "--vco", "vco.csv"};
  for (const std::string_view name : {"sweep", "optimize"}) {
    SCOPED_TRACE(name);
    Args a{name};
    a.insert(a.end(), kHopInputs.begin(), kHopInputs.end());
    // The two commands take different ranges: sweep's ends in a count, optimize's is FROM:TO only.
    // Both ask for jitter, so the noise table has an effect on the output.
    if (name == "sweep") {
      a.insert(a.end(), {"--vary", "bw=5:10:3", "--figures", "jitter"});
    } else {
      a.insert(a.end(), {"--vary", "bw=5:20", "--minimize", "jitter"});
    }
    Args fromList = a, fromFile = a;
    fromList.insert(fromList.end(), list.begin(), list.end());
    fromFile.insert(fromFile.end(), file.begin(), file.end());
    ASSERT_EQ(run(fromList), 0) << err();
    // A copy, as the next run replaces the output.
    const std::string expected = out();
    ASSERT_EQ(run(fromFile), 0) << err();
    EXPECT_EQ(out(), expected);
  }
}

// With --csv the rows go to the file alone: standard output is empty, and the file has the bytes
// it would have shown. The network columns follow the order given to --figures.
TEST_F(SweepCommand, CsvFileHoldsWhatStandardOutputWould) {
  const Args grid = {"--vary", "bw=1:20:7", "--figures", "C1,GM,linear"};
  const std::string expected = sweep(grid);
  Args toFile = grid;
  toFile.insert(toFile.end(), {"--csv", "rows.csv"});
  EXPECT_EQ(sweep(toFile), "");
  EXPECT_EQ(fs_.contents("rows.csv"), expected);
  EXPECT_THAT(expected, HasSubstr(",classic.C1,classic.GM,classic.linear\n"));
}

TEST_F(SweepCommand, UsageErrorsWriteNothing) {
  // Each command line and a part of the message it must give. Some sit just past a limit: 1048576
  // * 1048577 is 1099512676352, which is 2^20 points over 2^40, and 1000 * 251 is 251000 against
  // the PNG's 250000.
  const struct {
    Args args;
    const char* says;
  } kCases[] = {
      {{"sweep", "--vary", "bw=1:2:0"}, "COUNT must be at least 1"},
      {{"sweep", "--vary", "bw=2:1:5:log"}, "log needs FROM <= TO"},
      {{"sweep", "--vary", "bw=-1:2:5:log"}, "log needs FROM and TO above 0"},
      {{"sweep", "--vary", "xx=1:2"}, "is none of fv fr"},
      {{"sweep", "--vary", "bw=1:2", "--vary", "bw=3:4"}, "B is varied twice"},
      {{"sweep", "--vary", "bw=1:2", "--vary", "ph=1:2", "--vary", "fe=1:2", "--vary", "fh=1:2"},
       "at most three"},
      {{"sweep"}, "at least one --vary"},
      {{"sweep", "--vary", "ip=1:1e39"}, "refused by the Ip entry"},
      {{"sweep", "--vary", "bw=1:2", "--figures", "fc,jiter"}, "jiter: no such figure"},
      {{"sweep", "--vary", "bw=1:2", "--threads", "0"}, "--threads 0"},
      {{"sweep", "--vary", "bw=1:2:100000000000", "--vary", "ph=30:60:100000000000"},
       "--vary: the grid has 1e+22 points; a sweep takes at most 2^40 (1099511627776)"},
      {{"sweep", "--vary", "bw=1:2:1048576", "--vary", "ph=30:60:1048577"},
       "the grid has 1099512676352 points"},
      {{"sweep", "--vary", "bw=1:2", "--plot", "p.txt"}, "must end in .svg or .png"},
      {{"sweep", "--vary", "bw=1:2:1000000000", "--plot", "p.svg"},
       "--plot p.svg: the grid has 1000000000 points; a plot shows at most 1000000"},
      {{"sweep", "--vary", "bw=1:2:1000", "--vary", "ph=30:60:251", "--plot", "p.png"},
       "--plot p.png: the grid has 251000 points; a plot as PNG shows at most 250000"},
      {{"sweep", "--vary", "bw=1:2", "--plot", "p.svg", "--plot-figure", "GM"}, "not among"},
      {{"sweep", "--vary", "bw=1:2", "--vary", "ph=1:2", "--vary", "fe=1:2", "--plot", "p.svg"},
       "not three"},
      {{"sweep", "--vary", "bw=1:2", "--csv", "norvek1.dat"}, "that is the parameter file"},
      {{"sweep", "--vary", "bw=1:2", "--csv", "taken"}, "cannot be written"},
      {{"sweep", "--vary", "bw=1:2", "--csv", "./norvek1.dat"},
       "--file norvek1.dat and --csv ./norvek1.dat name the same file"},
      {{"sweep", "--vary", "bw=1:2", "--csv", "c.csv", "--plot", "./c.csv.svg", "--file",
        "c.csv.svg"},
       "--file c.csv.svg and --plot ./c.csv.svg name the same file"},
      {{"optimize", "--vary", "bw=1:2", "--minimize", "lock", "--pareto", "PM", "--csv", "./x.csv",
        "--plot", "x.csv.svg", "--file", "x.csv"},
       "--file x.csv and --csv ./x.csv name the same file"},
      {{"optimize", "--vary", "bw=1:2:5", "--minimize", "lock"}, "a range is FROM:TO only"},
      {{"optimize", "--vary", "bw=2:1", "--minimize", "lock"}, "FROM < TO"},
      {{"optimize", "--vary", "bw=1:2"}, "one of --minimize"},
      {{"optimize", "--vary", "bw=1:2", "--minimize", "lock", "--maximize", "PM"}, "one of"},
      {{"optimize", "--vary", "bw=1:2", "--minimize", "lok"}, "lok: no such figure"},
      {{"optimize", "--vary", "bw=1:2", "--minimize", "lock", "--require", "PM=>40"},
       "unknown operator '=>'"},
      {{"optimize", "--vary", "bw=1:2", "--minimize", "lock", "--require", "PM<40"},
       "unknown operator '<'"},
      {{"optimize", "--vary", "bw=1:2", "--minimize", "lock", "--require", "PN>=40"},
       "PN: no such figure"},
      {{"optimize", "--vary", "bw=1:2", "--minimize", "lock", "--require", "PM>=4x"},
       "is no number"},
      {{"optimize", "--vary", "bw=1:2", "--minimize", "lock", "--require", "lock<=150uF"},
       "--require lock<=150uF: a capacitance; lock takes a time, in s (150u, 150us)"},
      {{"optimize", "--vary", "bw=1:2", "--minimize", "lock", "--require", "linear>=1"},
       "require it as linear or !linear"},
      {{"optimize", "--vary", "bw=1:2", "--minimize", "linear"},
       "--minimize linear: linear is yes or no, not a quantity"},
      {{"optimize", "--vary", "bw=1:2", "--maximize", "dominant"},
       "--maximize dominant: dominant is a name (pll, flicker, reference, vco, R2, R3)"},
      {{"optimize", "--vary", "bw=1:2", "--minimize", "lock", "--pareto", "linear"},
       "--pareto linear: linear is yes or no"},
      {{"sweep", "--vary", "bw=1:2", "--vary", "ph=30:60", "--figures", "linear,dominant", "--plot",
        "p.svg"},
       "--plot maps a quantity over two inputs: none of the --figures is one"},
      {{"sweep", "--vary", "bw=1:2", "--vary", "ph=30:60", "--figures", "fc,linear", "--plot",
        "p.svg", "--plot-figure", "linear"},
       "--plot-figure linear: linear is yes or no"},
      {{"optimize", "--vary", "bw=1:2", "--minimize", "lock", "--network", "classic,gamma"},
       "one network"},
      {{"optimize", "--vary", "bw=1:2", "--minimize", "lock", "--round", "E12/E24", "--fit",
        "nearest,best"},
       "give one fit"},
      {{"optimize", "--vary", "bw=1:2", "--minimize", "lock", "--plot", "f.svg"}, "add --pareto"},
  };
  // A path that exists but is a directory, so --csv taken cannot be opened for writing. It is also
  // the one path allowed to be there after each run.
  fs_.addDirectory("taken");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.says);
    EXPECT_EQ(run(c.args), 2);
    EXPECT_THAT(err(), HasSubstr(c.says));
    EXPECT_EQ(out(), "");
    // No CSV, plot or parameter file may be left behind, so the options must be checked before the
    // first file is written.
    EXPECT_EQ(fs_.paths(), std::vector<std::string>{"taken"});
  }
}

// One-input optima against dense sweeps of the same objective, on the
// defaults at ph = 30, where the phase margin peaks inside 0.5 .. 5 kHz.
// A doubtful value is said once for the whole run, not for each point; an
// Ip on an axis is the grid's, whose ends the entry has taken.
TEST_F(SweepCommand, DoubtfulValuesAreWarnedOfOnce) {
  const std::string fom = "norvek: the figure of merit is 225.000 dBc/Hz, above -150 dBc/Hz";
  // Equal first and last positions mean the text occurs exactly once; the check before it rules
  // out that both are npos.
  const auto once = [this](const std::string& text) {
    EXPECT_THAT(err(), HasSubstr(text));
    EXPECT_EQ(err().find(text), err().rfind(text)) << text;
  };
  sweep({"--vary", "bw=5:10:3", "--fom", "225", "--ip", "0.005"});
  once(fom);
  once("norvek: Ip is 0.00500 mA, below 0.01 mA");
  // The axis replaces the typed --ip, so the doubtful 0.005 is not used at any point and must not
  // be warned of.
  sweep({"--vary", "ip=1:5:3", "--ip", "0.005"});
  EXPECT_THAT(err(), Not(HasSubstr("Ip is")));

  Args optimize{"optimize", "--vary", "bw=5:15", "--minimize", "jitter", "--fom", "225"};
  // Inserted right after the command name, which must stay first; the test's own options still
  // follow the example's inputs.
  optimize.insert(optimize.begin() + 1, kHopInputs.begin(), kHopInputs.end());
  EXPECT_EQ(run(optimize), 0) << err();
  once(fom);
}

// Works on the defaults at ph = 30 instead of the hop example. The dense sweeps give reference
// answers that do not depend on the optimizer's search; the tests then allow for the sweep's step
// in their tolerances.
class OptimizeCommand : public testing::AnalyzeRun {
 protected:
  // B and PM of each point of a sweep of B.
  std::vector<std::pair<double, double>> sweepPM(double from, double to) {
    // 2001 points make 2000 steps: 0.00225 for B from 0.5 to 5. A second sweep over a narrow
    // window around the first answer refines it cheaply.
    const std::string grid = "bw=" + shortestText(from) + ":" + shortestText(to) + ":2001";
    EXPECT_EQ(run({"sweep", "--ph", "30", "--vary", grid, "--figures", "PM"}), 0);
    std::vector<std::pair<double, double>> points;
    const std::vector<std::string> rows = lines(out());
    // Row 0 is the header. B is the only axis and so the first column, PM the only figure and so
    // the last. An empty PM would make stod throw, so the range must hold no failing point.
    for (std::size_t i = 1; i < rows.size(); ++i) {
      const std::vector<std::string> f = fields(rows[i]);
      points.emplace_back(std::stod(f[0]), std::stod(f.back()));
    }
    return points;
  }
  // The greatest PM of a sweep of B and where it is.
  std::pair<double, double> densest(double from, double to) {
    // Starts at -1, below any margin expected here; on a tie the lower B is kept.
    std::pair<double, double> best{0, -1};
    for (const auto& p : sweepPM(from, to))
      if (p.second > best.second) best = p;
    return best;
  }
  // The least B of a sweep with PM >= limit.
  double leastMeeting(double from, double to, double limit) {
    // The sweep runs upward in B, so the first point that meets the limit is the least one.
    for (const auto& p : sweepPM(from, to))
      if (p.second >= limit) return p.first;
    // NAN makes EXPECT_NEAR fail, so a limit that is not reached cannot pass unnoticed.
    return NAN;
  }
  // Leaves the exit status unchecked, because an infeasible problem has its own status and still
  // prints the JSON the tests read.
  json optimizeJson(Args args, std::string_view range = "bw=0.5:5") {
    Args all{"optimize", "--ph", "30", "--vary", range};
    all.insert(all.end(), args.begin(), args.end());
    all.push_back("--json");
    run(all);
    return json::parse(out());
  }
};

TEST_F(OptimizeCommand, FindsTheOptimaDenseSweepsFind) {
  // At a constraint: fc grows with B, and so does PM below its peak; the
  // least fc with PM >= 30.3 is at the B where PM reaches 30.3, which a
  // dense sweep finds to 1e-5.
  const json bound = optimizeJson({"--minimize", "fc", "--require", "PM>=30.3"}, "bw=0.5:1.5");
  ASSERT_TRUE(bound.at("feasible").get<bool>()) << err();
  const double b = bound.at("/inputs/B"_json_pointer).get<double>();
  // The first sweep has steps of 0.0005 and stops at or just above the crossing; the second covers
  // the 1 % below that point in steps of about 5e-6 of B.
  const double coarse = leastMeeting(0.5, 1.5, 30.3);
  EXPECT_NEAR(b / leastMeeting(coarse * 0.99, coarse, 30.3), 1, 1e-4);
  EXPECT_EQ(bound.at("active"), json::array({"PM>=30.3"}));
  EXPECT_GT(bound.at("evaluations").get<int>(), 21);

  // Inside the range: the peak is flat, and the single-precision parts
  // make PM noisy by about 1e-6 degrees, which blurs where it is to a few
  // 1e-3 of B; the value reached is the dense sweep's.
  const json peak = optimizeJson({"--maximize", "PM"});
  ASSERT_TRUE(peak.at("feasible").get<bool>()) << err();
  const auto top = densest(0.5, 5);
  // One percent either side of the coarse peak, in steps of 1e-5 of its B.
  const auto fine = densest(top.first * 0.99, top.first * 1.01);
  EXPECT_NEAR(peak.at("/inputs/B"_json_pointer).get<double>() / fine.first, 1, 5e-3);
  EXPECT_NEAR(peak.at("/objective/value"_json_pointer).get<double>(), fine.second, 1e-5);

  // The optimum's analysis is analyze's for those inputs.
  const std::string typed = shortestText(b);
  // The shortest text of B reads back as the same double, which the comparison of the whole object
  // needs: another B would change every figure.
  run({"analyze", "--ph", "30", "--bw", typed, "--json"});
  EXPECT_EQ(bound.at("optimum"), json::parse(out()));
}

TEST_F(OptimizeCommand, PrintsTheAnalyzeTableAndTheActiveConstraint) {
  // Below the peak PM grows with B: the least B with PM >= 30.3 is where
  // PM is 30.3.
  // A flag that is met is no active constraint: it has no limit to be at.
  ASSERT_EQ(run({"optimize", "--ph", "30", "--vary", "bw=0.5:1.5", "--minimize", "fc", "--require",
                 "PM>=30.3°", "--require", "linear"}),
            0)
      << err();
  const std::string text = out();
  EXPECT_THAT(text, HasSubstr("Active constraints: PM>=30.3°\n"));
  EXPECT_THAT(text, HasSubstr("Points evaluated: "));
  // Cuts the number out of the printed table: 4 skips "B = ", and the text ends at the blank
  // before the unit.
  const std::size_t at = text.find("B = ") + 4;
  const std::string b = text.substr(at, text.find(' ', at) - at);
  run({"analyze", "--ph", "30", "--bw", b});
  // analyze's whole output must appear unchanged, so the B printed has to carry enough digits to
  // reproduce the optimum.
  EXPECT_THAT(text, HasSubstr(out()));
}

TEST_F(OptimizeCommand, ReportsAConstraintNoPointMeets) {
  // The margin's peak in this range is below 31, so the first requirement fails, while the second
  // can be met; each is reported on its own, in the order given.
  const json j = optimizeJson({"--maximize", "PM", "--require", "PM>=31", "--require", "lock<=1"});
  EXPECT_FALSE(j.at("feasible").get<bool>());
  EXPECT_TRUE(j.at("optimum").is_null());
  const json& pm = j.at("requirements")[0];
  EXPECT_FALSE(pm.at("met").get<bool>());
  // The best value reached is the peak itself, so a single dense sweep is close enough for this
  // tolerance.
  EXPECT_NEAR(pm.at("best").get<double>(), densest(0.5, 5).second, 1e-3);
  EXPECT_TRUE(j.at("requirements")[1].at("met").get<bool>());

  EXPECT_EQ(run({"optimize", "--ph", "30", "--vary", "bw=0.5:5", "--maximize", "PM", "--require",
                 "PM>=31"}),
            kExitInfeasible);
  EXPECT_THAT(out(), HasSubstr("No point meets every constraint.\nPM>=31 could not be met: the "
                               "best reached is PM = 30.3"));
  // The same for a flag: the loop is linear over the whole range, so the negated flag cannot be
  // met and the best reached is a yes instead of a number.
  EXPECT_EQ(run({"optimize", "--ph", "30", "--vary", "bw=0.5:5", "--maximize", "PM", "--require",
                 "!linear"}),
            kExitInfeasible);
  EXPECT_THAT(out(), HasSubstr("!linear could not be met: the best reached is linear = yes\n"));
}

TEST_F(OptimizeCommand, TradeOffFrontAsCsvAndPlot) {
  ASSERT_EQ(run({"optimize", "--vary", "bw=0.3:1.2", "--vary", "ph=35:65", "--minimize", "lock",
                 "--require", "PM>=40", "--pareto", "peaking", "--csv", "front.csv", "--plot",
                 "front.svg"}),
            0)
      << err();
  const std::vector<std::string> rows = lines(*fs_.contents("front.csv"));
  // The header and at least two points, so that the loop below compares at least one pair.
  ASSERT_GT(rows.size(), 2u);
  EXPECT_EQ(rows[0], "B,ph,lock,peaking");
  for (std::size_t i = 2; i < rows.size(); ++i) {
    const auto a = fields(rows[i - 1]), b = fields(rows[i]);
    // From one point to the next lock must get worse and peaking better, both strictly. A point
    // that broke this would be no better than its neighbour in either figure and would not belong
    // to the front.
    EXPECT_LT(std::stod(a[2]), std::stod(b[2]));
    EXPECT_GT(std::stod(a[3]), std::stod(b[3]));
  }
  EXPECT_THAT(*fs_.contents("front.svg"), HasSubstr(">optimum<"));
}

// The dominant noise source is a name in the CSV, as in analyze's JSON; a
// flag stays 1 or 0.
TEST_F(SweepCommand, ACategoryIsWrittenAsItsName) {
  const Args grid = {"--vary", "bw=5:15:3",       "--fom",     "-225",
                     "--vco",  "10k:-90,1M:-137", "--figures", "dominant,linear"};
  const std::vector<std::string> rows = lines(sweep(grid));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_THAT(rows[0], HasSubstr(",classic.dominant,classic.linear"));
  // vco is the dominant source's name and 1 the flag linear, in the order of --figures.
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_THAT(rows[i], ::testing::EndsWith(",vco,1"));
}

// The noise's columns come with the options that give them: jitter with
// any noise option, the spur with --leakage; no empty column otherwise.
TEST_F(SweepCommand, TheDefaultFiguresFollowTheOptionsGiven) {
  // The expected ends start at the error column, so a surplus column between it and the last
  // figure fails too. Any one noise option brings jitter; only --leakage adds the spur.
  const struct {
    Args noise;
    std::string_view header;
  } cases[] = {
      {{}, ",error,classic.fc,classic.PM,classic.lock"},
      {{"--fom", "-225"}, ",error,classic.fc,classic.PM,classic.lock,classic.jitter"},
      {{"--leakage", "1n"},
       ",error,classic.fc,classic.PM,classic.lock,classic.jitter,classic.spur"},
  };
  for (const auto& c : cases) {
    Args args = {"--vary", "bw=5:15:3"};
    args.insert(args.end(), c.noise.begin(), c.noise.end());
    const std::vector<std::string> rows = lines(sweep(args));
    ASSERT_FALSE(rows.empty());
    EXPECT_THAT(rows[0], ::testing::EndsWith(c.header));
  }
  // Nor does the plot call a point failed that did not fail.
  sweep(
      {"--vary", "bw=2:20:9", "--fom", "-225", "--figures", "fc,lock,spur", "--plot", "line.svg"});
  // spur has no value here because --leakage is not given; that alone must not count the points as
  // failed.
  EXPECT_THAT(*fs_.contents("line.svg"), Not(HasSubstr("failed:")));
}

TEST_F(SweepCommand, PlotsOneAxisAsPanelsAndTwoAsAHeatMap) {
  sweep({"--vary", "bw=2:20:9", "--figures", "fc,PM", "--plot", "line.svg"});
  const std::string line = *fs_.contents("line.svg");
  EXPECT_THAT(line, HasSubstr("data-series=\"classic\""));
  // fr takes 0, 100 and 200 and bw four values, 12 points in all. The four at fr = 0 fail, which
  // leaves 8 cells to draw.
  sweep({"--vary", "fr=0:200:3", "--vary", "bw=2:10:4", "--plot", "map.svg", "--plot-figure",
         "lock"});
  const std::string map = *fs_.contents("map.svg");
  std::size_t cells = 0;
  // Moves on by one character after each match, so the next search finds the next cell.
  for (std::size_t at = 0; (at = map.find("class=\"cell\"", at)) != std::string::npos; ++at)
    ++cells;
  EXPECT_EQ(cells, 8u) << "fr = 0 fails at each of its 4 points";
  EXPECT_THAT(map, HasSubstr("failed: 4 points"));
  EXPECT_THAT(map, HasSubstr("class=\"colour-bar\""));
  // Without --plot-figure the map shows the first figure that is a quantity.
  sweep({"--vary", "fr=0:200:3", "--vary", "bw=2:10:4", "--figures", "linear,lock", "--plot",
         "first.svg"});
  EXPECT_THAT(*fs_.contents("first.svg"), HasSubstr("lock time of the classic network"));
}

}  // namespace
}  // namespace norvek
