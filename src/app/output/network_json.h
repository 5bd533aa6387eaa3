// A network's entry in the commands' JSON, one writer per group of the
// figure table: analyze's document, its corners, optimize's optimum and
// each row of a sweep all write their figures with these.
//
// A figure is written as its value in SI units, the shortest text that
// reads back as the same double; a flag as true or false; a category (the
// dominant noise source) as its name. One that does not exist, or is not
// finite, is null.
//
// The writers keep no state of their own and a choice does not change once
// made: any number of threads may write at once, each to its own
// JsonWriter, sharing a choice or not.
#pragma once

#include <bitset>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "analysis/figures/figure_table.h"
#include "app/output/json_writer.h"
#include "app/report/network_report.h"

namespace norvek {

// Which figures an entry holds: all, with the analysis's details besides
// (the poles; the noise's band, spot levels, shares and spurs), as
// analyze's document has them; or only those chosen, as a sweep's row.
class FigureChoice {
 public:
  static FigureChoice all();
  // Figures of kFigures; the span must outlive the choice.
  explicit FigureChoice(std::span<const analysis::Figure* const> chosen);

  bool isAll() const { return all_; }
  bool has(const analysis::Figure& f) const { return figures_[indexOf(f)]; }
  bool anyIn(analysis::FigureGroup group) const {
    return (groups_ >> static_cast<unsigned>(group) & 1) != 0;
  }
  // The chosen figures in the order given; empty for all.
  std::span<const analysis::Figure* const> chosen() const { return chosen_; }

 private:
  FigureChoice() = default;
  static std::size_t indexOf(const analysis::Figure& f) {
    return static_cast<std::size_t>(&f - analysis::kFigures.data());
  }
  void add(const analysis::Figure& f);

  // Each row of a sweep makes one and asks it of every figure: bits.
  std::span<const analysis::Figure* const> chosen_;
  std::bitset<analysis::kFigures.size()> figures_;
  unsigned groups_ = 0;
  bool all_ = false;
};

// A number as the shortest text of the double, null where it does not
// exist or is not finite: JSON has no infinity or NaN.
void writeNumber(JsonWriter& json, std::optional<double> value);
void writeField(JsonWriter& json, std::string_view key, std::optional<double> value);

// One figure of `source` under `key`.
void writeFigure(JsonWriter& json, const analysis::Figure& f, const analysis::FigureSource& source,
                 std::string_view key);

// The object of `group` under its name, its figures in the table's order;
// null when `present` is false, left out when none of its figures is
// chosen.
void writeGroup(JsonWriter& json, analysis::FigureGroup group, bool present,
                const analysis::FigureSource& source, const FigureChoice& choice);

// "analysis": the loop's figures in their groups, then the noise's when it
// was analysed; null without an analysis. The spurs are among all the
// figures when the leakage was given. A chosen figure outside the groups
// (a difference, a spot level) follows by its name.
void writeAnalysis(JsonWriter& json, const analysis::FigureSource& source,
                   const FigureChoice& choice, bool leakageGiven = false);

// {name, source, components, analysis, limits (an exact network without
// solution), warnings}.
void writeNetwork(JsonWriter& json, const NetworkReport& n, const LoopReport& report,
                  const FigureChoice& choice);

}  // namespace norvek
