#include "screen/analysis_table.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "screen/analysis_page_layout.h"
#include "screen/console_plot.h"
#include "text/numeric_template.h"

namespace norvek {
namespace {

using Figure = std::optional<double> (*)(const AnalysisReport&);
using Words = std::string_view (*)(const AnalysisReport&);

// One number through its template at a column, or words that say what a
// flag means.
struct FigureCell {
  int column = 0;
  std::string_view templateText;
  Figure value = nullptr;
  Words words = nullptr;
};

struct FigureRow {
  int row;
  std::string_view label;
  std::array<FigureCell, 5> cells;  // an unused cell has column 0
};

constexpr int kLabelColumn = 2;
constexpr int kClassicColumn = 16;
constexpr int kRealisedColumn = 32;
constexpr int kBesideColumn = 54;
constexpr int kHeaderRow = 17;
constexpr std::string_view kMissing = "none";

constexpr double kMilli = 1e3;  // s in ms
constexpr double kNano = 1e9;   // F in nF
constexpr double kKilo = 1e-3;  // Ω in kΩ

template <std::size_t I>
constexpr Figure kClassic =
    [](const AnalysisReport& r) -> std::optional<double> { return r.classic[I]; };

constexpr std::optional<double> inMilli(const std::optional<double>& seconds) {
  if (!seconds) return std::nullopt;
  return *seconds * kMilli;
}

// The rounded parts in the main screen's units, order and templates.
constexpr std::array<FigureCell, 5> kRoundedParts{{
    {16, "C1 #####.##n",
     [](const AnalysisReport& r) -> std::optional<double> { return r.rounded.C1 * kNano; }},
    {30, "C2 #####.##n",
     [](const AnalysisReport& r) -> std::optional<double> { return r.rounded.C2 * kNano; }},
    {44, "R2 ####.##k",
     [](const AnalysisReport& r) -> std::optional<double> { return r.rounded.R2 * kKilo; }},
    {57, "C3 ###.##n",
     [](const AnalysisReport& r) -> std::optional<double> { return r.rounded.C3 * kNano; }},
    {69, "R3 ####.##k",
     [](const AnalysisReport& r) -> std::optional<double> { return r.rounded.R3 * kKilo; }},
}};

// The classic parts come from the main screen's own scaling, so they read
// exactly as they do there (its order is C1, C2, R2, R3, C3).
constexpr std::array<FigureCell, 5> kClassicParts{{
    {16, "C1 #####.##n", kClassic<0>},
    {30, "C2 #####.##n", kClassic<1>},
    {44, "R2 ####.##k", kClassic<2>},
    {57, "C3 ###.##n", kClassic<4>},
    {69, "R3 ####.##k", kClassic<3>},
}};

constexpr std::array<FigureRow, 10> kFigureRows{{
    {18,
     "fc",
     {{{kClassicColumn, "######## Hz", kClassic<6>},
       {kRealisedColumn, "#######.## Hz", [](const AnalysisReport& r) { return r.analysis.fc; }}}}},
    {19,
     "PM",
     {{{kClassicColumn, "###.#\xF8",
        [](const AnalysisReport& r) -> std::optional<double> { return r.parameters.ph; }},
       {kRealisedColumn, "###.##\xF8",
        [](const AnalysisReport& r) { return r.analysis.phaseMargin; }}}}},
    {20,
     "gain margin",
     {{{kRealisedColumn, "###.## dB",
        [](const AnalysisReport& r) { return r.analysis.gainMargin; }},
       {kBesideColumn, "at ####### Hz", [](const AnalysisReport& r) { return r.analysis.f180; }}}}},
    {21,
     "closed loop",
     {{{kRealisedColumn, "-3 dB at ######## Hz",
        [](const AnalysisReport& r) { return r.analysis.closedLoop.f3dB; }},
       {kBesideColumn, "peak ###.## dB",
        [](const AnalysisReport& r) { return r.analysis.closedLoop.peaking; }}}}},
    {22,
     "Att at fr",
     {{{kClassicColumn, "###.## dB",
        [](const AnalysisReport& r) -> std::optional<double> {
          if (!r.analysis.reference) return std::nullopt;
          return r.analysis.reference->nominal;
        }},
       {kRealisedColumn, "###.## dB",
        [](const AnalysisReport& r) -> std::optional<double> {
          if (!r.analysis.reference) return std::nullopt;
          return r.analysis.reference->attenuation;
        }}}}},
    {23,
     "lock time",
     {{{kClassicColumn, "Ts ####.### ms", kClassic<8>},
       {kRealisedColumn, "####.### ms",
        [](const AnalysisReport& r) { return inMilli(r.analysis.lock.time); }},
       {kBesideColumn, "next lobe ###.### fe",
        [](const AnalysisReport& r) { return r.analysis.lock.nextLobeRatio; }}}}},
    {24,
     "phase error",
     {{{kRealisedColumn, "###.### rad",
        [](const AnalysisReport& r) { return r.analysis.lock.phasePeak; }},
       {kBesideColumn,
        {},
        nullptr,
        [](const AnalysisReport& r) -> std::string_view {
          if (!r.analysis.lock.linear) return {};
          return *r.analysis.lock.linear ? "linear model holds" : "cycle slips: not linear";
        }}}}},
    {26, "classic", kClassicParts},
    {27, "E12/E24 best", kRoundedParts},
    {28,
     "",
     {{{16, "fc #######.## Hz", [](const AnalysisReport& r) { return r.roundedAnalysis.fc; }},
       {34, "PM ###.##\xF8", [](const AnalysisReport& r) { return r.roundedAnalysis.phaseMargin; }},
       {46, "lock time ####.### ms",
        [](const AnalysisReport& r) { return inMilli(r.roundedAnalysis.lock.time); }}}}},
}};

// A figure that does not exist reads "none" once in its row.
void paintRow(Console& console, const FigureRow& row, const AnalysisReport& report) {
  printAt(console, row.row, kLabelColumn, row.label, kPageTextColour);
  bool previousMissing = false;
  for (const FigureCell& cell : row.cells) {
    if (cell.column == 0) continue;
    if (cell.words != nullptr) {
      printAt(console, row.row, cell.column, cell.words(report), kValueColour);
      continue;
    }
    const std::optional<double> value = cell.value(report);
    const bool missing = !value || !std::isfinite(*value);
    if (!missing) {
      printAt(console, row.row, cell.column, formatTemplate(cell.templateText, *value),
              kValueColour);
    } else if (!previousMissing) {
      printAt(console, row.row, cell.column, kMissing, kValueColour);
    }
    previousMissing = missing;
  }
}

}  // namespace

void paintAnalysisTable(Console& console, const AnalysisReport& report) {
  printAt(console, kHeaderRow, kClassicColumn, "classic", kPageTextColour);
  printAt(console, kHeaderRow, kRealisedColumn, "realised", kPageTextColour);
  for (const FigureRow& row : kFigureRows) paintRow(console, row, report);
}

}  // namespace norvek
