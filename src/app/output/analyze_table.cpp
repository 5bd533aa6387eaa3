/*
 * Prints the analysis as an aligned text table, one row per figure and one column per network,
 * followed by the networks' warnings. build turns the numbers into text first, so that
 * writeAnalyzeTable can measure the finished cells and pad each column to its widest entry. Widths
 * are counted in characters, not bytes, so that text such as µ or Ω does not shift the columns.
 */
#include "app/output/analyze_table.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/figures/figure_table.h"

namespace norvek {
namespace {

using analysis::Figure;
using analysis::kFigures;
using Value = std::optional<double>;

// The table's rows: the figures that have a label and were analysed, in the
// table's order.
bool inTable(const Figure& f, const LoopReport& report) {
  return !f.label.empty() && analysedInRun(f, report);
}

// The row whose values choose a row's prefix and decimals.
std::size_t digitsRow(std::size_t row) {
  // A figure may borrow its number format from another row. digitsOf has to match the name of an
  // entry of kFigures, since a failed search would give an index one past the end, which build
  // then uses on its values.
  const Figure& f = kFigures[row];
  if (f.digitsOf.empty()) return row;
  return static_cast<std::size_t>(std::ranges::find(kFigures, f.digitsOf, &Figure::name) -
                                  kFigures.begin());
}

// Characters on the screen: UTF-8 without its continuation bytes.
std::size_t width(std::string_view text) {
  // Continuation bytes have the form 10xxxxxx, which the mask 0xC0 reduces to 0x80. "µs" is three
  // bytes but counts as 2.
  return static_cast<std::size_t>(std::ranges::count_if(
      text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The min stops the unsigned subtraction from wrapping when the text is wider than the column: 8
// characters in a width of 5 get 5 − 5 = 0 blanks.
std::string padLeft(const std::string& text, std::size_t to) {
  return std::string(to - std::min(to, width(text)), ' ') + text;
}
std::string padRight(const std::string& text, std::size_t to) {
  return text + std::string(to - std::min(to, width(text)), ' ');
}

// A rounded network's name over two lines: its source, then the rounding.
std::array<std::string, 2> header(const NetworkReport& n) {
  const std::size_t space = n.name.find(' ');
  if (space == std::string::npos) return {n.name, ""};
  return {n.name.substr(0, space), n.name.substr(space + 1)};
}

// One line per row of the table: its label, its unit with the prefix, and
// a cell per network.
struct Line {
  std::string_view label;
  std::string unit;
  std::vector<std::string> cells;
};

struct Table {
  std::vector<std::array<std::string, 2>> headers;
  std::vector<Line> lines;
};

Table build(const LoopReport& report) {
  Table t;
  // Filled for all figures, even those not shown, before any line is built, because a row's format
  // may come from a later or hidden row.
  std::vector<std::vector<Value>> values;  // [figure][column]
  for (const Figure& f : kFigures) {
    std::vector<Value>& line = values.emplace_back();
    for (const NetworkReport& n : report.networks) line.push_back(f.value(figureSource(n, report)));
  }
  for (const NetworkReport& n : report.networks) t.headers.push_back(header(n));
  for (std::size_t r = 0; r < kFigures.size(); ++r) {
    const Figure& row = kFigures[r];
    if (!inTable(row, report)) continue;
    const std::size_t from = digitsRow(r);
    const analysis::NumberFormat f = analysis::numberFormat(kFigures[from].unit, values[from]);
    Line& line = t.lines.emplace_back(
        Line{row.label, std::string(f.prefix) + std::string(row.unit.symbol), {}});
    // Each line keeps one cell per network; cells of a per-run figure are emptied, not removed,
    // because writeAnalyzeTable indexes them by column.
    for (const Value& v : values[r]) line.cells.push_back(analysis::numberText(row.unit, f, v));
    // A figure of the run, not of a network, stands in the first column.
    if (row.perRun)
      for (std::size_t c = 1; c < line.cells.size(); ++c) line.cells[c].clear();
  }
  return t;
}

void writeWarnings(std::ostream& out, const LoopReport& report) {
  bool any = false;
  for (const NetworkReport& n : report.networks) {
    for (const std::string& warning : n.warnings) {
      if (!any) out << "\nWarnings:\n";
      any = true;
      out << "  " << n.name << ": " << warning << '\n';
    }
  }
}

}  // namespace

bool analysedInRun(const Figure& f, const LoopReport& report) {
  if (!analysis::isNoiseFigure(f)) return true;
  // A spur figure also needs the leakage. Testing report.noise first keeps an empty optional from
  // being dereferenced.
  return report.noise && (f.step != analysis::Step::Spur || report.noise->leakage);
}

void writeAnalyzeTable(std::ostream& out, const LoopReport& report) {
  const Table t = build(report);
  std::size_t labelWidth = 0, unitWidth = 0;
  for (const Line& line : t.lines) {
    labelWidth = std::max(labelWidth, width(line.label));
    unitWidth = std::max(unitWidth, width(line.unit));
  }
  std::vector<std::size_t> columnWidths;
  for (std::size_t c = 0; c < t.headers.size(); ++c) {
    std::size_t w = std::max(width(t.headers[c][0]), width(t.headers[c][1]));
    for (const Line& line : t.lines) w = std::max(w, width(line.cells[c]));
    columnWidths.push_back(w);
  }
  // cell maps a column number to its text, so headers and rows share one layout. Padding left at
  // the end by empty last cells is trimmed before the line is written.
  const auto writeLine = [&](const std::string& label, const std::string& unit, auto cell) {
    std::string line = padRight(label, labelWidth) + "  " + padRight(unit, unitWidth);
    for (std::size_t c = 0; c < columnWidths.size(); ++c)
      line += "  " + padLeft(cell(c), columnWidths[c]);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << '\n';
  };
  writeLine("", "", [&](std::size_t c) { return t.headers[c][0]; });
  // The second header line is printed only if some network's name has a second part.
  if (std::ranges::any_of(t.headers, [](const auto& h) { return !h[1].empty(); }))
    writeLine("", "", [&](std::size_t c) { return t.headers[c][1]; });
  for (const Line& line : t.lines)
    writeLine(std::string(line.label), line.unit, [&](std::size_t c) { return line.cells[c]; });
  writeWarnings(out, report);
}

}  // namespace norvek
