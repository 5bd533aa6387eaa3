#include "app/analysis_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>

#include "../analysis/hop_example.h"
#include "base/runtime_error.h"

namespace norvek {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

AnalysisPanel panelOf(const LoopParameters& p, const FilterDesign& d, bool guardPassed,
                      const RuntimeError* failure = nullptr) {
  return analysisPanel(ScreenComputation{p, d, guardPassed, failure});
}

// The value of the table's row `label` in SI units: its number times the
// prefix of its unit.
std::optional<double> figure(const std::string& table, const std::string& label) {
  std::istringstream lines(table);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(label + "  ")) continue;
    std::istringstream row(line.substr(label.size()));
    double value = 0;
    std::string unit;
    if (!(row >> value >> unit)) return std::nullopt;
    const std::string prefixes[] = {"µ", "m", "k"};
    const double scales[] = {1e-6, 1e-3, 1e3};
    for (int i = 0; i < 3; ++i)
      if (unit.starts_with(prefixes[i]) && unit.size() > prefixes[i].size())
        return value * scales[i];
    return value;
  }
  return std::nullopt;
}

// The screen's hop example: the table holds its figures and both plots are
// whole SVG documents that mark them.
TEST(AnalysisPanel, ShowsTheFiguresAndPlotsOfTheLoopOnTheScreen) {
  const LoopParameters p = analysis::testing::hopParameters();
  const AnalysisPanel panel = panelOf(p, analysis::testing::hopDesign(), true);
  EXPECT_THAT(panel.message, IsEmpty());
  EXPECT_THAT(panel.warnings, IsEmpty());
  const struct {
    const char* label;
    double value;
    double tolerance;
  } figures[] = {
      {"fc", 4341.71, 0.01},      {"PM", 44.842, 0.001},
      {"GM", 19.24, 0.01},        {"f at −180°", 20189, 1},
      {"−3 dB", 7816, 1},         {"peaking", 3.16, 0.01},
      {"Att at fr", 20.02, 0.01}, {"lock time", 574.97e-6, 1e-8},
      {"Ts", 800.54e-6, 1e-8},    {"phase peak", 1.138, 0.001},
  };
  for (const auto& f : figures) {
    SCOPED_TRACE(f.label);
    const std::optional<double> value = figure(panel.table, f.label);
    ASSERT_TRUE(value) << panel.table;
    EXPECT_NEAR(*value, f.value, f.tolerance);
  }
  for (const std::string* svg : {&panel.bodeSvg, &panel.stepSvg}) {
    EXPECT_TRUE(svg->starts_with("<?xml") && svg->ends_with("</svg>\n"));
  }
  EXPECT_THAT(panel.bodeSvg, HasSubstr("fc 4.34 kHz"));
  EXPECT_THAT(panel.stepSvg, HasSubstr("Ts 801 µs"));
}

// Where the screen shows no results, the panel says why and never fails.
TEST(AnalysisPanel, SaysWhyThereIsNoAnalysis) {
  const LoopParameters p = analysis::testing::hopParameters();
  const RuntimeError divisionByZero(ErrorNumber::DivisionByZero);
  LoopParameters noRatio = p;
  noRatio.N = 0;
  struct Case {
    const char* name;
    LoopParameters parameters;
    FilterDesign design;
    const RuntimeError* failure;
    const char* message;
  };
  const Case cases[] = {
      {"the screen's error", p, analysis::testing::hopDesign(), &divisionByZero,
       "No analysis: Division by zero"},
      {"no network yet", p, FilterDesign{}, nullptr, "No analysis: C1 must be positive"},
      {"no loop gain", noRatio, analysis::testing::hopDesign(), nullptr, "No analysis: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AnalysisPanel panel = panelOf(c.parameters, c.design, true, c.failure);
    EXPECT_THAT(panel.message, StartsWith(c.message));
    EXPECT_THAT(panel.bodeSvg, IsEmpty());
    EXPECT_THAT(panel.stepSvg, IsEmpty());
  }
}

// Past the damping guard the screen shows nothing; the network it computed
// is still analysed, without Ts, and the panel says so.
TEST(AnalysisPanel, AnOverdampedLoopIsAnalysedWithoutTs) {
  const AnalysisPanel panel =
      panelOf(analysis::testing::hopParameters(), analysis::testing::hopDesign(), false);
  EXPECT_THAT(panel.message, IsEmpty());
  EXPECT_THAT(panel.warnings, ::testing::Contains(HasSubstr("overdamped")));
  EXPECT_THAT(panel.table, ::testing::Not(HasSubstr("800.54")));
  EXPECT_THAT(panel.stepSvg, ::testing::Not(HasSubstr("Ts ")));
}

}  // namespace
}  // namespace norvek
