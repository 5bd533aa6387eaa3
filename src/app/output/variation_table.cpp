/*
 * Prints the corner and tolerance results as aligned text tables. Cells are first collected as
 * strings, then measured, then padded, because a column's width is known only once all its rows
 * exist. The corner table lists the worst-case rows with a value and a corner for each network,
 * followed by notes on figures that some corners lack. The tolerance table lists the spread of
 * each figure, followed by the yield and the share of samples failing each constraint. Both leave
 * out noise figures when the run had no noise.
 */
#include "app/output/variation_table.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/figures/figure_table.h"
#include "app/output/analyze_table.h"
#include "base/shortest_text.h"

namespace norvek {
namespace {

using analysis::Figure;
using Value = std::optional<double>;

// Characters on the screen: UTF-8 without its continuation bytes.
std::size_t width(std::string_view text) {
  // Bytes of the form 10xxxxxx continue a character and are not counted. "Ω" is the two bytes CE
  // A9; A9 & C0 gives 80, so its width is 1.
  return static_cast<std::size_t>(std::ranges::count_if(
      text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The flag says where the fill goes: true puts it on the left, which aligns the text to the right.
// The std::min keeps the unsigned subtraction from wrapping when the text is wider than the
// column; such text is returned whole, not cut.
std::string pad(const std::string& text, std::size_t to, bool left) {
  const std::string fill(to - std::min(to, width(text)), ' ');
  return left ? fill + text : text + fill;
}

using Rows = std::vector<std::vector<std::string>>;

// Rows may differ in length; the result has as many columns as the longest one, and is empty when
// there are no rows.
std::vector<std::size_t> columnWidths(const Rows& rows) {
  std::vector<std::size_t> widths;
  for (const auto& row : rows) {
    widths.resize(std::max(widths.size(), row.size()));
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], width(row[c]));
  }
  return widths;
}

// A row of cells in columns of `widths`, right-aligned where `numeric` says.
void writeRow(std::ostream& out, const std::vector<std::string>& row,
              const std::vector<std::size_t>& widths, const std::vector<bool>& numeric) {
  // Columns are two spaces apart. Cells beyond the end of the numeric flags are aligned to the
  // left, and trailing blanks are removed so that empty last cells leave no spaces.
  std::string line;
  for (std::size_t c = 0; c < row.size(); ++c)
    line += (c ? "  " : "") + pad(row[c], widths[c], c < numeric.size() && numeric[c]);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  out << line << '\n';
}

void writeGrid(std::ostream& out, const Rows& rows, const std::vector<bool>& numeric) {
  const std::vector<std::size_t> widths = columnWidths(rows);
  for (const auto& row : rows) writeRow(out, row, widths, numeric);
}

// Takes a fraction, not a percentage: 0.975 gives "97.50 %".
std::string percent(double share) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f %%", 100 * share);
  return buffer;
}

std::string rangeText(const analysis::CornerRange& r) {
  // Only the plus sign has to be added, as a negative number brings its own. Ends of -10 and 10
  // give "-10%:+10%", and zero is shown as "+0%".
  const auto end = [](double p) { return (p >= 0 ? "+" : "") + shortestText(p) + "%"; };
  return std::string(analysis::cornerInputName(r.input)) + " " + end(r.low) + ":" + end(r.high);
}

std::string rangesText(const std::vector<analysis::Corner>& corners) {
  // The ranges are the settings of the last corner (all high ends) and of
  // the first after nominal (all low ends).
  std::string text;
  // With the nominal corner alone there are no ends to read, and corners[1] below would not exist.
  if (corners.size() < 2) return text;
  const auto& low = corners[1].settings;
  const auto& high = corners.back().settings;
  for (std::size_t i = 0; i < low.size() && i < high.size(); ++i)
    text += (i ? ", " : "") + rangeText({low[i].input, low[i].percent, high[i].percent});
  return text;
}

void writeCorners(std::ostream& out, const LoopReport& report, const CornerReport& c) {
  out << "\nCorners: " << rangesText(c.corners) << " (" << c.corners.size()
      << " loops, nominal included)\n";
  Rows rows;
  // The first two columns are the title and the unit. Each network then adds a right-aligned value
  // and a left-aligned corner name, so network k owns columns 2 + 2k and 3 + 2k.
  std::vector<bool> numeric{false, false};
  for (std::size_t k = 0; k < c.networks.size(); ++k) {
    numeric.push_back(true);
    numeric.push_back(false);
  }
  const auto shown = [&](const analysis::WorstCaseRow& row) {
    return analysedInRun(*row.figure, report);
  };
  // The index r runs over the full row table even when rows are hidden, because the worst list of
  // each network is indexed by it.
  for (std::size_t r = 0; r < analysis::kWorstCaseRows.size(); ++r) {
    const analysis::WorstCaseRow& row = analysis::kWorstCaseRows[r];
    if (!shown(row)) continue;
    std::vector<Value> values;
    for (const CornerNetwork& n : c.networks) values.push_back(n.worst[r].value);
    // One format is chosen from the values of all networks together, since the row has a single
    // unit cell that must hold for each of them.
    const analysis::NumberFormat f = analysis::numberFormat(row.figure->unit, values);
    std::vector<std::string>& line = rows.emplace_back();
    line.emplace_back(row.title);
    line.push_back(std::string(f.prefix) + std::string(row.figure->unit.symbol));
    for (const CornerNetwork& n : c.networks) {
      line.push_back(analysis::numberText(row.figure->unit, f, n.worst[r].value));
      // Without a value the corner index means nothing, so the cell stays empty.
      line.push_back(n.worst[r].value ? analysis::cornerLabel(c.corners[n.worst[r].corner]) : "");
    }
  }
  // Each network's name stands over its group of value and corner, which
  // widens the corner column where the name is longer.
  std::vector<std::size_t> widths = columnWidths(rows);
  std::string head = pad("", widths[0], false) + "  " + pad("", widths[1], false);
  for (std::size_t k = 0; k < c.networks.size(); ++k) {
    const std::string& name = report.networks[c.networks[k].network].name;
    std::size_t& corner = widths[3 + 2 * k];
    // The name may span the value column, the two-space gap and the corner column. With a name of
    // 20, a value column of 8 and a corner column of 6, the corner needs 20 - 10 = 10, so it grows
    // to 10 and the group is 8 + 2 + 10 = 20 wide. The inner std::min stops the unsigned
    // subtraction at zero for short names.
    corner = std::max(corner, width(name) - std::min(width(name), widths[2 + 2 * k] + 2));
    head += "  " + pad(name, widths[2 + 2 * k] + 2 + corner, false);
  }
  while (!head.empty() && head.back() == ' ') head.pop_back();
  out << head << '\n';
  // Must use the widths as changed by the heading above, so writeGrid, which measures the rows
  // afresh, would not do here.
  for (const auto& row : rows) writeRow(out, row, widths, numeric);
  // Said once per figure, not per row: lowest and highest fc miss the same.
  bool any = false;
  for (const CornerNetwork& n : c.networks) {
    const NetworkReport& network = report.networks[n.network];
    const Figure* said = nullptr;
    for (std::size_t r = 0; r < analysis::kWorstCaseRows.size(); ++r) {
      const analysis::CornerExtreme& e = n.worst[r];
      const Figure* figure = analysis::kWorstCaseRows[r].figure;
      // Only the figure reported last is remembered, so this suppresses repeats as long as rows
      // with the same figure stand next to each other in the table.
      if (e.missing.empty() || figure == said || !shown(analysis::kWorstCaseRows[r])) continue;
      said = figure;
      // The heading is printed with the first note of any network, so it does not appear when no
      // figure is missing.
      if (!any) out << "\nCorners without a figure:\n";
      any = true;
      std::string where;
      for (std::size_t k : e.missing)
        where += (where.empty() ? "" : "; ") + cornerLabel(c.corners[k]);
      // The reason is looked up for the first corner in the list and printed once for all of them.
      // The check for an empty list above makes front() valid.
      const analysis::FigureSource source{&*network.components, &n.analyses[e.missing.front()],
                                          report.targets, report.settlingEstimate};
      const auto why = analysis::whyMissing(*figure, source);
      out << "  " << network.name << ": no " << figure->name << " at " << where;
      if (why) out << " (" << *why << ")";
      out << '\n';
    }
  }
}

std::string tolerancesText(const ToleranceReport& t) {
  std::string text;
  for (const analysis::Part p : analysis::kParts) {
    const double tol = t.request.tolerances[static_cast<std::size_t>(p)];
    // Parts with no tolerance are left out, and if that leaves none the text is "none". The values
    // are relative, so 0.05 is shown as "±5%".
    if (tol == 0) continue;
    text += (text.empty() ? "" : ", ") + std::string(analysis::partName(p)) + " ±" +
            shortestText(tol * 100) + "%";
  }
  return text.empty() ? "none" : text;
}

void writeTolerance(std::ostream& out, const LoopReport& report, const ToleranceReport& t) {
  const analysis::ToleranceSummary& s = t.summary;
  out << "\nTolerances: " << tolerancesText(t) << " on " << report.networks[t.network].name << "; "
      << analysis::distributionName(t.request.distribution) << ", " << s.samples
      << " samples, seed " << t.request.seed << '\n';
  // Decides whether the table has a "missing" column. Noise figures count only when the run had
  // noise, as otherwise their absence is expected.
  const bool anyMissing = std::ranges::any_of(s.figures, [&](const analysis::FigureSpread& f) {
    return f.missing > 0 && (report.noise || !analysis::isNoiseFigure(*f.figure));
  });
  Rows rows;
  rows.push_back({"", "", "min", "p1", "median", "p99", "max"});
  if (anyMissing) rows.front().push_back("missing");
  for (const analysis::FigureSpread& f : s.figures) {
    // Figures that belong to the run as a whole, or that have no label to head a row, are not
    // listed.
    if (f.figure->perRun || f.figure->label.empty()) continue;
    // Without the noise options the noise rows are empty by design.
    if (!report.noise && analysis::isNoiseFigure(*f.figure)) continue;
    std::vector<Value> values;
    // The prefix is chosen from the minimum, maximum and median, and then used for all five
    // numbers so that they can be compared along the row.
    if (f.spread) values = {f.spread->min, f.spread->max, f.spread->median};
    const analysis::NumberFormat nf = analysis::numberFormat(f.figure->unit, values);
    std::vector<std::string> line{std::string(f.figure->label),
                                  std::string(nf.prefix) + std::string(f.figure->unit.symbol)};
    // The order of these members must match the column titles in the first row.
    for (auto member : {&analysis::Spread::min, &analysis::Spread::p1, &analysis::Spread::median,
                        &analysis::Spread::p99, &analysis::Spread::max})
      line.push_back(
          analysis::numberText(f.figure->unit, nf, f.spread ? Value{*f.spread.*member} : Value{}));
    if (anyMissing) line.push_back(std::to_string(f.missing));
    rows.push_back(std::move(line));
  }
  // There are eight flags for seven or eight cells: the last one serves the optional "missing"
  // column and is ignored without it.
  writeGrid(out, rows, {false, false, true, true, true, true, true, true});
  // Without a yield the output ends with the table, and no failing constraints are printed either.
  if (!s.yield) return;
  std::string constraints;
  for (const analysis::Requirement& y : t.request.requirements)
    constraints += (constraints.empty() ? "" : ", ") + y.text;
  // A share of 0.9 with bounds 0.88 and 0.92 reads "90.00 % (95 % interval 88.00 % to 92.00 %)".
  const auto interval = [](const analysis::Proportion& p) {
    return percent(p.share) + " (95 % interval " + percent(p.low) + " to " + percent(p.high) + ")";
  };
  out << "\nYield (" << constraints << "): " << interval(*s.yield) << '\n';
  Rows failing;
  // Entry i of the failing list belongs to requirement i, as in the JSON output. With no entries
  // the grid prints nothing.
  for (std::size_t i = 0; i < s.failing.size() && i < t.request.requirements.size(); ++i)
    failing.push_back({"  fails " + t.request.requirements[i].text + ":", interval(s.failing[i])});
  writeGrid(out, failing, {false, false});
}

}  // namespace

// Each section starts with its own blank line, so either can be printed alone or after the other.
// A result that is absent prints nothing, not even a note.
void writeVariationTable(std::ostream& out, const LoopReport& report,
                         const VariationReport& variation) {
  if (variation.corners) writeCorners(out, report, *variation.corners);
  if (variation.tolerance) writeTolerance(out, report, *variation.tolerance);
}

}  // namespace norvek
