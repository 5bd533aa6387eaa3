#include "screen/analysis_table.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/figures/figure_table.h"
#include "screen/analysis_page_layout.h"
#include "screen/console_plot.h"
#include "text/numeric_template.h"

namespace norvek {
namespace {

using analysis::figureNamed;
using Classic = std::optional<double> (*)(const AnalysisReport&);
using Words = std::string_view (*)(bool);

// The loop a figure is read from: the calculator's network as it is, or
// rounded to standard values.
enum class Loop : std::uint8_t { Realised, Rounded };

// One number through its template at a column: a figure of the table (in
// the template's unit, `scale` times the SI one) or one of the
// calculator's own; or, for a flag, the words that say what it means.
struct FigureCell {
  int column = 0;
  std::string_view templateText;
  const analysis::Figure* figure = nullptr;
  Loop loop = Loop::Realised;
  double scale = 1;
  Classic classic = nullptr;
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
constexpr Classic kClassic =
    [](const AnalysisReport& r) -> std::optional<double> { return r.classic[I]; };

constexpr FigureCell realised(int column, std::string_view templateText,
                              const analysis::Figure& figure, double scale = 1) {
  return {column, templateText, &figure, Loop::Realised, scale};
}
constexpr FigureCell rounded(int column, std::string_view templateText,
                             const analysis::Figure& figure, double scale = 1) {
  return {column, templateText, &figure, Loop::Rounded, scale};
}
constexpr FigureCell classic(int column, std::string_view templateText, Classic value) {
  return {column, templateText, nullptr, Loop::Realised, 1, value};
}

// The rounded parts in the main screen's units, order and templates.
constexpr std::array<FigureCell, 5> kRoundedParts{{
    rounded(16, "C1 #####.##n", figureNamed("C1"), kNano),
    rounded(30, "C2 #####.##n", figureNamed("C2"), kNano),
    rounded(44, "R2 ####.##k", figureNamed("R2"), kKilo),
    rounded(57, "C3 ###.##n", figureNamed("C3"), kNano),
    rounded(69, "R3 ####.##k", figureNamed("R3"), kKilo),
}};

// The classic parts come from the main screen's own scaling, so they read
// exactly as they do there (its order is C1, C2, R2, R3, C3).
constexpr std::array<FigureCell, 5> kClassicParts{{
    classic(16, "C1 #####.##n", kClassic<0>),
    classic(30, "C2 #####.##n", kClassic<1>),
    classic(44, "R2 ####.##k", kClassic<2>),
    classic(57, "C3 ###.##n", kClassic<4>),
    classic(69, "R3 ####.##k", kClassic<3>),
}};

constexpr std::array<FigureRow, 10> kFigureRows{{
    {18,
     "fc",
     {{classic(kClassicColumn, "######## Hz", kClassic<6>),
       realised(kRealisedColumn, "#######.## Hz", figureNamed("fc")),
       // What both aimed at, as analyze's fc − B compares with.
       classic(kBesideColumn, "target B ####### Hz",
               [](const AnalysisReport& r) -> std::optional<double> {
                 return analysis::loopTargets(r.parameters).fc;
               })}}},
    {19,
     "PM",
     {{classic(kClassicColumn, "###.#\xF8",
               [](const AnalysisReport& r) -> std::optional<double> { return r.parameters.ph; }),
       realised(kRealisedColumn, "###.##\xF8", figureNamed("PM"))}}},
    {20,
     "gain margin",
     {{realised(kRealisedColumn, "###.## dB", figureNamed("GM")),
       realised(kBesideColumn, "at ####### Hz", figureNamed("f180"))}}},
    {21,
     "closed loop",
     {{realised(kRealisedColumn, "-3 dB at ######## Hz", figureNamed("f3dB")),
       realised(kBesideColumn, "peak ###.## dB", figureNamed("peaking"))}}},
    {22,
     "Att at fr",
     {{realised(kClassicColumn, "###.## dB", figureNamed("attNominal")),
       realised(kRealisedColumn, "###.## dB", figureNamed("att"))}}},
    {23,
     "lock time",
     {{classic(kClassicColumn, "Ts ####.### ms", kClassic<8>),
       realised(kRealisedColumn, "####.### ms", figureNamed("lock"), kMilli),
       realised(kBesideColumn, "next lobe ###.### fe", figureNamed("nextLobe"))}}},
    {24,
     "phase error",
     {{realised(kRealisedColumn, "###.### rad", figureNamed("phasePeak")),
       {kBesideColumn,
        {},
        &figureNamed("linear"),
        Loop::Realised,
        1,
        nullptr,
        [](bool linear) -> std::string_view {
          return linear ? "linear model holds" : "cycle slips: not linear";
        }}}}},
    {26, "classic", kClassicParts},
    {27, "E12/E24 best", kRoundedParts},
    {28,
     "",
     {{rounded(16, "fc #######.## Hz", figureNamed("fc")),
       rounded(34, "PM ###.##\xF8", figureNamed("PM")),
       rounded(46, "lock time ####.### ms", figureNamed("lock"), kMilli)}}},
}};

std::optional<double> valueOf(const FigureCell& cell, const AnalysisReport& r) {
  if (cell.classic != nullptr) return cell.classic(r);
  const bool isRounded = cell.loop == Loop::Rounded;
  const analysis::FigureSource source{isRounded ? &r.rounded : &r.network,
                                      isRounded ? &r.roundedAnalysis : &r.analysis,
                                      analysis::loopTargets(r.parameters), r.settlingTime};
  const std::optional<double> value = cell.figure->value(source);
  if (!value || cell.scale == 1) return value;
  return *value * cell.scale;
}

// A figure that does not exist reads "none" once in its row.
void paintRow(Console& console, const FigureRow& row, const AnalysisReport& report) {
  printAt(console, row.row, kLabelColumn, row.label, kPageTextColour);
  bool previousMissing = false;
  for (const FigureCell& cell : row.cells) {
    if (cell.column == 0) continue;
    const std::optional<double> value = valueOf(cell, report);
    if (cell.words != nullptr) {
      if (value) printAt(console, row.row, cell.column, cell.words(*value != 0), kValueColour);
      continue;
    }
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
