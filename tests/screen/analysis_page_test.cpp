#include "screen/analysis_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "console/backend.h"
#include "hop_example.h"
#include "painting_support.h"
#include "screen/analysis_page_layout.h"
#include "screen/main_screen.h"
#include "screen/results_panel.h"

namespace norvek {
namespace {

// Where a value lies along an area, worked out here from the axis range
// alone: x from the left edge, y from the bottom edge, on a log or a linear
// scale.
double along(double value, double min, double max, bool logarithmic) {
  return logarithmic ? std::log(value / min) / std::log(max / min) : (value - min) / (max - min);
}
double columnOf(const PlotArea& a, double fraction) {
  return a.x1 + fraction * (a.x2 - a.x1);
}
double rowOf(const PlotArea& a, double fraction) {
  return a.y2 - fraction * (a.y2 - a.y1);
}

// The share of the area's height (or width) in `colour` on one pixel column
// (or row); the best of the nearest pixel and its two neighbours.
double verticalShare(const Page& page, const PlotArea& a, double x, int colour) {
  double best = 0;
  for (int px = int(std::lround(x)) - 1; px <= int(std::lround(x)) + 1; ++px) {
    int count = 0;
    for (int y = a.y1; y <= a.y2; ++y) count += page.at(px, y) == colour;
    best = std::max(best, double(count) / (a.y2 - a.y1 + 1));
  }
  return best;
}
double horizontalShare(const Page& page, const PlotArea& a, double y, int colour) {
  double best = 0;
  for (int py = int(std::lround(y)) - 1; py <= int(std::lround(y)) + 1; ++py) {
    int count = 0;
    for (int x = a.x1; x <= a.x2; ++x) count += page.at(x, py) == colour;
    best = std::max(best, double(count) / (a.x2 - a.x1 + 1));
  }
  return best;
}

TEST(AnalysisPage, MarkersSitWhereTheAxisRangesPutThem) {
  const AnalysisReport report = analyseInputs(testing::hopParameters());
  ASSERT_FALSE(report.failure) << *report.failure;
  ASSERT_TRUE(report.step);
  auto console = testing::runConsole();
  paintAnalysisPage(*console, report);
  const Page& page = console->page();

  // Bode: fc/100 to 10·fr on a log axis; fc as a line across |G|.
  const Axis& f = report.bode.panels[0].x;
  const double fc = *report.analysis.fc;
  EXPECT_DOUBLE_EQ(f.min, fc / 100);
  EXPECT_DOUBLE_EQ(f.max, 10 * 200e3);
  const double fcColumn = columnOf(kMagnitudeArea, along(fc, f.min, f.max, true));
  EXPECT_GT(verticalShare(page, kMagnitudeArea, fcColumn, inkColour(Ink::figure)), 0.9);
  EXPECT_LT(verticalShare(page, kMagnitudeArea, fcColumn + 6, inkColour(Ink::figure)), 0.5);

  // Phase: −180° as a line across the lower panel.
  const Axis& phase = report.bode.panels[1].y;
  const double minus180 = rowOf(kPhaseArea, along(-180, phase.min, phase.max, false));
  EXPECT_GT(horizontalShare(page, kPhaseArea, minus180, inkColour(Ink::reference)), 0.9);
  EXPECT_LT(horizontalShare(page, kPhaseArea, minus180 + 6, inkColour(Ink::reference)), 0.5);

  // Frequency error: the lock time as a line on a linear time axis from 0.
  const Axis& t = report.step->panels[0].x;
  EXPECT_EQ(t.min, 0);
  EXPECT_GT(t.max, report.settlingTime);
  const double lockColumn = columnOf(kStepArea, along(*report.analysis.lock.time, 0, t.max, false));
  EXPECT_GT(verticalShare(page, kStepArea, lockColumn, inkColour(Ink::figure)), 0.9);
  EXPECT_LT(verticalShare(page, kStepArea, lockColumn + 6, inkColour(Ink::figure)), 0.5);
}

// The text in the label columns of `area` on `row`, without its spaces.
std::string yLabelOn(const GridReading& grid, const PlotArea& area, int row) {
  const int first = area.labelEndColumn - 4;
  std::string text = testing::textAt(grid, row, first, 5);
  std::erase(text, ' ');
  return text;
}

// The y labels: each on the text row that holds its grid line, with the
// row's centre at most 4 px from the line; a tick that close gets its label
// unless another holds the row (the 2 and 5 between the defaults' decades,
// two rows apart, are too far off). The Bode plot's x axis numbers its
// decades alone.
TEST(AnalysisPage, AxisLabelsSitOnTheirLines) {
  const std::pair<const char*, LoopParameters> loops[] = {{"hop", testing::hopParameters()},
                                                          {"defaults", testing::defaultInputs()}};
  for (const auto& [name, parameters] : loops) {
    SCOPED_TRACE(name);
    const AnalysisReport report = analyseInputs(parameters);
    ASSERT_FALSE(report.failure) << *report.failure;
    ASSERT_TRUE(report.step);
    auto console = testing::runConsole();
    paintAnalysisPage(*console, report);
    const GridReading grid = readGrid(console->page());
    const std::pair<const PlotArea*, const Axis*> axes[] = {
        {&kMagnitudeArea, &report.bode.panels[0].y},
        {&kPhaseArea, &report.bode.panels[1].y},
        {&kStepArea, &report.step->panels[0].y}};
    for (const auto& [area, axis] : axes) {
      const bool log = axis->scale == AxisScale::logarithmic;
      for (const Tick& tick : axis->ticks) {
        if (tick.label.empty() || tick.value < axis->min || tick.value > axis->max) continue;
        const double y = static_cast<double>(
            std::lround(rowOf(*area, along(tick.value, axis->min, axis->max, log))));
        const int row = int(y) / 16 + 1;
        const double off = std::abs(y - ((row - 1) * 16 + 7.5));
        const std::string there = yLabelOn(grid, *area, row);
        if (off > 4) {
          EXPECT_NE(there, tick.label) << "more than 4 px off its line: " << off;
        } else {
          EXPECT_FALSE(there.empty()) << tick.label << " is left out " << off << " px off";
        }
      }
    }
    // |G| keeps 0 dB and at least two more numbers; fe and −180° their names.
    std::vector<std::string> decibels;
    for (int row = 1; row <= kGridRows; ++row) {
      if (const std::string there = yLabelOn(grid, kMagnitudeArea, row); !there.empty())
        decibels.push_back(there);
    }
    EXPECT_GE(decibels.size(), 3u);
    EXPECT_NE(std::find(decibels.begin(), decibels.end(), "0"), decibels.end());
    const auto nameRow = [](const PlotArea& area, const Axis& axis, double value) {
      return int(std::lround(rowOf(area, axis.fraction(value)))) / 16 + 1;
    };
    const int feRow = nameRow(kStepArea, report.step->panels[0].y, report.conditions.fe);
    EXPECT_EQ(yLabelOn(grid, kStepArea, feRow), "fe");
    const int crossingRow = nameRow(kPhaseArea, report.bode.panels[1].y, -180);
    EXPECT_EQ(yLabelOn(grid, kPhaseArea, crossingRow), "-180");
    EXPECT_EQ(testing::cellAt(grid, crossingRow, kPhaseArea.labelEndColumn).colour,
              inkColour(Ink::reference));

    const Axis& f = report.bode.panels[1].x;
    std::istringstream numbers(testing::textAt(grid, kTickLabelRow, 1, 40));
    int decades = 0;
    for (std::string number; numbers >> number;) {
      const auto tick = std::find_if(f.ticks.begin(), f.ticks.end(),
                                     [&](const Tick& t) { return t.label == number; });
      ASSERT_NE(tick, f.ticks.end()) << number;
      EXPECT_TRUE(tick->major) << number << " is no decade";
      ++decades;
    }
    EXPECT_GE(decades, 4);
  }
}

// An fe that is no decade lies between the rows of the decades: its name
// goes beside the band's edge right of the frame, on the row that holds
// it, not into the numbers' columns.
TEST(AnalysisPage, NamesALineBetweenRowsBesideItsEnd) {
  LoopParameters p = testing::hopParameters();
  p.fe = 2.5;
  const AnalysisReport report = analyseInputs(p);
  ASSERT_TRUE(report.step);
  auto console = testing::runConsole();
  paintAnalysisPage(*console, report);
  const GridReading grid = readGrid(console->page());
  const Axis& error = report.step->panels[0].y;
  const auto y =
      static_cast<double>(std::lround(rowOf(kStepArea, error.fraction(report.conditions.fe))));
  const int row = int(y) / 16 + 1;
  ASSERT_GT(std::abs(y - ((row - 1) * 16 + 7.5)), 4);
  EXPECT_EQ(testing::textAt(grid, row, 79, 2), "fe");
  EXPECT_EQ(testing::cellAt(grid, row, 79).colour, inkColour(Ink::band));
  for (int r = 1; r <= kGridRows; ++r) EXPECT_NE(yLabelOn(grid, kStepArea, r), "fe") << r;
}

// Inputs the loop cannot be analysed for: the reason in colour 14 where the
// plots would be, and no table. Without a lock time the Bode plot and the
// table stay, and the reason takes the step plot's place.
TEST(AnalysisPage, SaysWhyWhereThePlotsWouldBe) {
  struct Case {
    std::string_view name;
    void (*change)(LoopParameters&);
    int row;
    int column;
    std::string_view reason;
    bool table;
  };
  const Case cases[] = {
      {"fr = 0", [](LoopParameters& p) { p.fr = 0; }, 7, kReasonColumn, "Division by zero", false},
      {"N = 0", [](LoopParameters& p) { p.N = 0; }, 7, kReasonColumn, "Division by zero", false},
      {"overdamped", [](LoopParameters& p) { p.ph = 70; }, 7, kReasonColumn, "Overdamped", false},
      {"no allowed error", [](LoopParameters& p) { p.fe = 0; }, kReasonRow, kStepReasonColumn,
       "lock time:", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopParameters p = testing::defaultInputs();
    c.change(p);
    auto console = testing::runConsole();
    paintAnalysisPage(*console, analyseInputs(p));
    const GridReading grid = readGrid(console->page());
    EXPECT_EQ(testing::textAt(grid, c.row, c.column, int(c.reason.size())), c.reason);
    EXPECT_EQ(testing::cellAt(grid, c.row, c.column).colour, kReasonColour);
    EXPECT_EQ(testing::textAt(grid, 23, 2, 9) == "lock time", c.table);
    EXPECT_EQ(testing::textAt(grid, kFootRow, 1, int(kFootText.size())), kFootText);
  }
}

// The target B stands beside fc, on its row, where the gain margin's
// frequency stands on the next.
TEST(AnalysisPage, ShowsTheTargetBesideTheCrossover) {
  auto console = testing::runConsole();
  paintAnalysisPage(*console, analyseInputs(testing::hopParameters()));
  const GridReading grid = readGrid(console->page());
  EXPECT_EQ(testing::textAt(grid, 18, 2, 2), "fc");
  EXPECT_EQ(testing::textAt(grid, 18, 54, 19), "target B   10000 Hz");
  EXPECT_EQ(testing::textAt(grid, 20, 54, 2), "at");
}

class OneKey final : public Backend {
 public:
  explicit OneKey(std::deque<std::string> keys) : keys_(std::move(keys)) {}
  void show(const Page& page, const Palette&) override { shown.push_back(readGrid(page)); }
  std::string pollKey() override { return {}; }
  std::string waitKey() override {
    if (keys_.empty()) throw InputEnded{};
    std::string key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void bell() override {}
  void restore() override {}
  std::vector<GridReading> shown;

 private:
  std::deque<std::string> keys_;
};

// The page is shown while it waits; after the key, or when the keys run out
// there, the console is back as it was and is shown again.
TEST(AnalysisPage, PutsTheConsoleBackAsItWas) {
  for (const bool keyComes : {true, false}) {
    SCOPED_TRACE(keyComes ? "a key" : "no more keys");
    auto console = testing::runConsole();
    const LoopParameters p = testing::defaultInputs();
    paintMainScreen(*console, p);
    FilterDesign design;
    ASSERT_TRUE(recomputeAndShow(*console, p, design));
    console->moveCursor(12, 30);
    const auto saved = std::make_unique<Console>(*console);
    const Console& before = *saved;

    OneKey backend(keyComes ? std::deque<std::string>{"x"} : std::deque<std::string>{});
    ConsoleIo io(*console, backend);
    if (keyComes) {
      showAnalysisPage(io, p);
    } else {
      EXPECT_THROW(showAnalysisPage(io, p), InputEnded);
    }
    ASSERT_FALSE(backend.shown.empty());
    EXPECT_EQ(testing::textAt(backend.shown.front(), kTitleRow, kTitleColumn + 2, 13),
              "Loop analysis");
    if (keyComes) {
      EXPECT_EQ(backend.shown.back(), readGrid(before.page()));
    }

    EXPECT_EQ(console->page().pixels, before.page().pixels);
    EXPECT_EQ(console->palette(), before.palette());
    EXPECT_EQ(console->textColour(), before.textColour());
    EXPECT_EQ(console->windowTop(), before.windowTop());
    EXPECT_EQ(console->windowBottom(), before.windowBottom());
    EXPECT_EQ(console->cursorRow(), 12);
    EXPECT_EQ(console->cursorColumn(), 30);
    EXPECT_EQ(console->clipRect(), before.clipRect());
    EXPECT_EQ(console->pen(), before.pen());
    EXPECT_GT(console->revision(), before.revision());
  }
}

}  // namespace
}  // namespace norvek
