#include "app/output/analyze_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace norvek {
namespace {

using analysis::LoopAnalysis;
using Value = std::optional<double>;

struct Cell {
  const NetworkReport& network;
  const LoopReport& report;
  const LoopAnalysis* analysis() const { return network.analysis ? &*network.analysis : nullptr; }
};

enum class Scale : std::uint8_t {
  SiPrefix,  // the unit takes the prefix that suits the row's largest value
  Plain,     // the unit as it is
  YesNo,     // 1 is "yes", 0 "no"
};

struct Row {
  std::string_view label;
  std::string_view unit;
  Scale scale;
  // The row whose values choose the prefix and the decimals, when not this
  // one: a difference is shown in the digits of what it differs from.
  std::string_view formatOf;
  Value (*value)(const Cell&);
};

template <typename F>
Value figure(const Cell& c, F get) {
  const LoopAnalysis* a = c.analysis();
  return a ? get(*a) : Value{};
}

template <typename F>
Value part(const Cell& c, F get) {
  return c.network.components ? Value{get(*c.network.components)} : Value{};
}

Value difference(Value value, double target) {
  return value ? Value{*value - target} : Value{};
}

Value referenceFigure(const Cell& c, double analysis::ReferenceFigures::*member) {
  return figure(c, [&](const LoopAnalysis& a) {
    return a.reference ? Value{(*a.reference).*member} : Value{};
  });
}

constexpr std::string_view kSelf;

constexpr std::array<Row, 24> kRows{{
    {"C1", "F", Scale::SiPrefix, kSelf,
     [](const Cell& c) { return part(c, [](const auto& n) { return n.C1; }); }},
    {"C2", "F", Scale::SiPrefix, kSelf,
     [](const Cell& c) { return part(c, [](const auto& n) { return n.C2; }); }},
    {"R2", "Ω", Scale::SiPrefix, kSelf,
     [](const Cell& c) { return part(c, [](const auto& n) { return n.R2; }); }},
    {"C3", "F", Scale::SiPrefix, kSelf,
     [](const Cell& c) { return part(c, [](const auto& n) { return n.C3; }); }},
    {"R3", "Ω", Scale::SiPrefix, kSelf,
     [](const Cell& c) { return part(c, [](const auto& n) { return n.R3; }); }},
    {"fc", "Hz", Scale::SiPrefix, kSelf,
     [](const Cell& c) { return figure(c, [](const auto& a) { return a.fc; }); }},
    {"fc − B", "Hz", Scale::SiPrefix, "fc",
     [](const Cell& c) {
       return difference(figure(c, [](const auto& a) { return a.fc; }), c.report.targets.fc);
     }},
    {"PM", "°", Scale::Plain, kSelf,
     [](const Cell& c) { return figure(c, [](const auto& a) { return a.phaseMargin; }); }},
    {"PM − ph", "°", Scale::Plain, "PM",
     [](const Cell& c) {
       return difference(figure(c, [](const auto& a) { return a.phaseMargin; }),
                         c.report.targets.phaseMargin);
     }},
    {"GM", "dB", Scale::Plain, kSelf,
     [](const Cell& c) { return figure(c, [](const auto& a) { return a.gainMargin; }); }},
    {"f at −180°", "Hz", Scale::SiPrefix, kSelf,
     [](const Cell& c) { return figure(c, [](const auto& a) { return a.f180; }); }},
    {"closed loop −3 dB", "Hz", Scale::SiPrefix, kSelf,
     [](const Cell& c) { return figure(c, [](const auto& a) { return a.closedLoop.f3dB; }); }},
    {"peaking", "dB", Scale::Plain, kSelf,
     [](const Cell& c) { return figure(c, [](const auto& a) { return a.closedLoop.peaking; }); }},
    {"f of peak", "Hz", Scale::SiPrefix, kSelf,
     [](const Cell& c) { return figure(c, [](const auto& a) { return a.closedLoop.fPeak; }); }},
    {"Att at fr", "dB", Scale::Plain, kSelf,
     [](const Cell& c) { return referenceFigure(c, &analysis::ReferenceFigures::attenuation); }},
    {"Att nominal", "dB", Scale::Plain, kSelf,
     [](const Cell& c) { return referenceFigure(c, &analysis::ReferenceFigures::nominal); }},
    {"|G| at fr", "dB", Scale::Plain, kSelf,
     [](const Cell& c) { return referenceFigure(c, &analysis::ReferenceFigures::openLoop); }},
    {"|T| at fr", "dB", Scale::Plain, kSelf,
     [](const Cell& c) { return referenceFigure(c, &analysis::ReferenceFigures::closedLoop); }},
    {"lock time", "s", Scale::SiPrefix, kSelf,
     [](const Cell& c) { return figure(c, [](const auto& a) { return a.lock.time; }); }},
    {"bound", "s", Scale::SiPrefix, kSelf,
     [](const Cell& c) { return figure(c, [](const auto& a) { return a.lock.horizon; }); }},
    {"next lobe / fe", "", Scale::Plain, kSelf,
     [](const Cell& c) { return figure(c, [](const auto& a) { return a.lock.nextLobeRatio; }); }},
    {"phase peak", "rad", Scale::Plain, kSelf,
     [](const Cell& c) { return figure(c, [](const auto& a) { return a.lock.phasePeak; }); }},
    {"linear", "", Scale::YesNo, kSelf,
     [](const Cell& c) {
       return figure(c, [](const auto& a) {
         return a.lock.linear ? Value{*a.lock.linear ? 1.0 : 0.0} : Value{};
       });
     }},
    {"Ts", "s", Scale::SiPrefix, kSelf,
     [](const Cell& c) {
       return figure(c, [&](const auto&) { return c.report.settlingEstimate; });
     }},
}};

static_assert(
    [] {
      for (const Row& row : kRows)
        if (!row.formatOf.empty() &&
            std::ranges::find(kRows, row.formatOf, &Row::label) == kRows.end())
          return false;
      return true;
    }(),
    "a row takes its format from a row of the table");

constexpr int kSignificant = 6;
constexpr int kMostDecimals = 9;

struct Prefix {
  int exponent;
  std::string_view symbol;
};
constexpr std::array<Prefix, 8> kPrefixes{
    {{-12, "p"}, {-9, "n"}, {-6, "µ"}, {-3, "m"}, {0, ""}, {3, "k"}, {6, "M"}, {9, "G"}}};

// How a row is written: its values divided by 10^exponent, with a fixed
// number of decimals that gives its largest value six significant digits.
struct RowFormat {
  Prefix prefix{0, ""};
  int decimals = 0;
};

RowFormat formatFor(const Row& row, const std::vector<Value>& values) {
  double largest = 0;
  for (const Value& v : values)
    if (v && std::isfinite(*v)) largest = std::max(largest, std::abs(*v));
  RowFormat f;
  if (row.scale == Scale::YesNo || largest == 0) return f;
  const int magnitude = static_cast<int>(std::floor(std::log10(largest)));
  if (row.scale == Scale::SiPrefix) {
    const int wanted = std::clamp(static_cast<int>(std::floor(magnitude / 3.0)) * 3,
                                  kPrefixes.front().exponent, kPrefixes.back().exponent);
    f.prefix = *std::ranges::find(kPrefixes, wanted, &Prefix::exponent);
  }
  const int digitsBeforePoint = std::max(1, magnitude - f.prefix.exponent + 1);
  f.decimals = std::clamp(kSignificant - digitsBeforePoint, 0, kMostDecimals);
  return f;
}

std::string cellText(const Row& row, const RowFormat& f, const Value& v) {
  if (!v) return "-";
  if (row.scale == Scale::YesNo) return *v != 0 ? "yes" : "no";
  if (!std::isfinite(*v)) return std::isnan(*v) ? "nan" : (*v > 0 ? "inf" : "-inf");
  const double scaled = *v / std::pow(10.0, f.prefix.exponent);
  std::array<char, 64> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), scaled,
                                 std::chars_format::fixed, f.decimals)
                       .ptr;
  std::string text(buffer.data(), end);
  if (text.find_first_not_of("-0.") == std::string::npos) text.erase(0, text[0] == '-');
  return text;
}

// Characters on the screen: UTF-8 without its continuation bytes.
std::size_t width(std::string_view text) {
  return static_cast<std::size_t>(std::ranges::count_if(
      text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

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

struct Table {
  std::vector<std::array<std::string, 2>> headers;
  std::vector<std::string> units;
  std::vector<std::vector<std::string>> cells;  // [row][column]
};

Table build(const LoopReport& report) {
  Table t;
  std::vector<std::vector<Value>> values;
  for (const Row& row : kRows) {
    std::vector<Value>& line = values.emplace_back();
    for (const NetworkReport& n : report.networks) line.push_back(row.value(Cell{n, report}));
  }
  for (const NetworkReport& n : report.networks) t.headers.push_back(header(n));
  for (std::size_t r = 0; r < kRows.size(); ++r) {
    const Row& row = kRows[r];
    const std::size_t from =
        row.formatOf.empty()
            ? r
            : static_cast<std::size_t>(std::ranges::find(kRows, row.formatOf, &Row::label) -
                                       kRows.begin());
    const RowFormat f = formatFor(kRows[from], values[from]);
    t.units.push_back(std::string(f.prefix.symbol) + std::string(row.unit));
    std::vector<std::string>& line = t.cells.emplace_back();
    for (const Value& v : values[r]) line.push_back(cellText(row, f, v));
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

void writeAnalyzeTable(std::ostream& out, const LoopReport& report) {
  const Table t = build(report);
  std::size_t labelWidth = 0, unitWidth = 0;
  for (std::size_t r = 0; r < kRows.size(); ++r) {
    labelWidth = std::max(labelWidth, width(kRows[r].label));
    unitWidth = std::max(unitWidth, width(t.units[r]));
  }
  std::vector<std::size_t> columnWidths;
  for (std::size_t c = 0; c < t.headers.size(); ++c) {
    std::size_t w = std::max(width(t.headers[c][0]), width(t.headers[c][1]));
    for (const auto& line : t.cells) w = std::max(w, width(line[c]));
    columnWidths.push_back(w);
  }
  const auto writeLine = [&](const std::string& label, const std::string& unit, auto cell) {
    std::string line = padRight(label, labelWidth) + "  " + padRight(unit, unitWidth);
    for (std::size_t c = 0; c < columnWidths.size(); ++c)
      line += "  " + padLeft(cell(c), columnWidths[c]);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << '\n';
  };
  writeLine("", "", [&](std::size_t c) { return t.headers[c][0]; });
  if (std::ranges::any_of(t.headers, [](const auto& h) { return !h[1].empty(); }))
    writeLine("", "", [&](std::size_t c) { return t.headers[c][1]; });
  for (std::size_t r = 0; r < kRows.size(); ++r)
    writeLine(std::string(kRows[r].label), t.units[r],
              [&](std::size_t c) { return t.cells[r][c]; });
  writeWarnings(out, report);
}

}  // namespace norvek
