#include "analysis/noise/noise_table.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "analysis/numerics/engineering_value.h"

namespace norvek::analysis {
namespace {

// dB to the natural logarithm of the power ratio.
constexpr double kNepersPerDb = std::numbers::ln10 / 10;

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<double> plainNumber(std::string_view s) {
  double value = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return value;
}

// The fault of a point after `previous` (nothing before the first), if any.
std::optional<TableFault> pointFault(const NoisePoint* previous, const NoisePoint& p) {
  if (!std::isfinite(p.offset)) return TableFault::BadOffset;
  if (!(p.offset > 0)) return TableFault::OffsetNotPositive;
  if (previous && !(p.offset > previous->offset)) return TableFault::OffsetNotIncreasing;
  if (!std::isfinite(p.level)) return TableFault::LevelNotFinite;
  return std::nullopt;
}

// Reads the two fields of one entry and appends the point, or says why not.
std::optional<TableFault> appendPoint(std::string_view offset, std::string_view level,
                                      std::vector<NoisePoint>& points) {
  // An offset is a plain frequency: a part's unit (F, ohm) makes no sense.
  const auto f = parseEngineering(trimmed(offset));
  if (!f || f->unit != PartUnit::None) return TableFault::BadOffset;
  const auto l = plainNumber(trimmed(level));
  if (!l) return TableFault::LevelNotFinite;
  const NoisePoint p{f->value, *l};
  if (const auto fault = pointFault(points.empty() ? nullptr : &points.back(), p)) return fault;
  points.push_back(p);
  return std::nullopt;
}

// The pieces of `text` between separators, in order; the last one may be
// empty.
template <typename Each>
void forEachPiece(std::string_view text, char separator, Each&& each) {
  while (true) {
    const auto end = text.find(separator);
    if (!each(text.substr(0, end))) return;
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
  }
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A field without the double quotes around it, if it has them.
std::string_view unquoted(std::string_view field) {
  if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
    return trimmed(field.substr(1, field.size() - 2));
  return field;
}

// The pieces of a trimmed row between separators that stand outside double
// quotes; without a separator, runs of blanks separate them.
std::vector<std::string_view> splitRow(std::string_view row, std::optional<char> separator) {
  std::vector<std::string_view> fields;
  bool quoted = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (row[i] == '"') quoted = !quoted;
    if (quoted || !(separator ? row[i] == *separator : isBlank(row[i]))) continue;
    fields.push_back(row.substr(start, i - start));
    start = i + 1;
  }
  fields.push_back(row.substr(start));
  if (!separator) std::erase_if(fields, [](std::string_view f) { return f.empty(); });
  return fields;
}

struct RowFields {
  std::vector<std::string_view> fields;
  char separator = ' ';  // a blank for blanks
};

// The first separator that fits the row: a semicolon, a comma where no field
// has a blank inside (a blank after a comma is no separator), or blanks.
RowFields rowFields(std::string_view row) {
  if (auto fields = splitRow(row, ';'); fields.size() > 1) return {std::move(fields), ';'};
  const auto hasInnerBlank = [](std::string_view f) { return splitRow(trimmed(f), {}).size() > 1; };
  if (auto fields = splitRow(row, ',');
      fields.size() > 1 && std::ranges::none_of(fields, hasInnerBlank))
    return {std::move(fields), ','};
  return {splitRow(row, {}), ' '};
}

// A field's number as text: unquoted, and with a decimal point for a
// decimal comma where commas do not separate the fields.
std::string fieldText(std::string_view field, char separator) {
  std::string text(unquoted(trimmed(field)));
  if (separator != ',') std::ranges::replace(text, ',', '.');
  return text;
}

// Whether a row is a header: its first field starts with a letter, in
// quotes or not.
bool isHeader(std::string_view row) {
  const std::string_view lead = row.substr(row.front() == '"' ? 1 : 0);
  return !lead.empty() && std::isalpha(static_cast<unsigned char>(lead.front()));
}

// Reads a row of a CSV text, line `line`, and appends its point, noting its
// columns after the level; or says why not.
std::optional<TableFault> appendRow(std::string_view row, std::size_t line, TablePoints& table) {
  RowFields cells = rowFields(row);
  // A separator at the end of a row (10k;-90;) makes no column.
  while (cells.fields.size() > 2 && unquoted(trimmed(cells.fields.back())).empty())
    cells.fields.pop_back();
  if (cells.fields.size() < 2) return TableFault::NotARow;
  if (cells.fields.size() > 2 && table.extraColumnsLine == 0) table.extraColumnsLine = line;
  return appendPoint(fieldText(cells.fields[0], cells.separator),
                     fieldText(cells.fields[1], cells.separator), table.points);
}

}  // namespace

std::string_view describe(TableFault fault) {
  switch (fault) {
    case TableFault::Empty:
      return "the table has no points";
    case TableFault::NotAPoint:
      return "not offset:dBc (e.g. 10k:-90)";
    case TableFault::NotARow:
      return "not an offset and a level in dBc/Hz (e.g. 10k,-90 or 10k;-90,5)";
    case TableFault::BadOffset:
      return "the offset is not a frequency in Hz (e.g. 10k)";
    case TableFault::OffsetNotPositive:
      return "the offset is not positive";
    case TableFault::OffsetNotIncreasing:
      return "the offset is not above the one before it";
    case TableFault::LevelNotFinite:
      return "the level is not a finite number of dBc/Hz (e.g. -90)";
  }
  return "";
}

TableParse parseTableList(std::string_view text) {
  if (trimmed(text).empty()) return TableRefusal{TableFault::Empty, 0};
  std::vector<NoisePoint> points;
  std::optional<TableRefusal> refusal;
  std::size_t entry = 0;
  forEachPiece(text, ',', [&](std::string_view piece) {
    ++entry;
    const auto colon = piece.find(':');
    const auto fault = colon == std::string_view::npos
                           ? TableFault::NotAPoint
                           : appendPoint(piece.substr(0, colon), piece.substr(colon + 1), points);
    if (fault) refusal = TableRefusal{*fault, entry};
    return !refusal;
  });
  if (refusal) return *refusal;
  return TablePoints{std::move(points)};
}

TableParse parseTableCsv(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  TablePoints table;
  std::optional<TableRefusal> refusal;
  std::size_t line = 0;
  bool first = true;
  forEachPiece(text, '\n', [&](std::string_view row) {
    ++line;
    row = trimmed(row.substr(0, row.find('#')));
    if (row.empty()) return true;
    const bool header = first && isHeader(row);
    first = false;
    if (header) return true;
    const auto fault = appendRow(row, line, table);
    if (fault) refusal = TableRefusal{*fault, line};
    return !refusal;
  });
  if (refusal) return *refusal;
  if (table.points.empty()) return TableRefusal{TableFault::Empty, 0};
  return table;
}

std::optional<TableRefusal> tableRefusal(std::span<const NoisePoint> points) {
  if (points.empty()) return TableRefusal{TableFault::Empty, 0};
  for (std::size_t i = 0; i < points.size(); ++i)
    if (const auto fault = pointFault(i ? &points[i - 1] : nullptr, points[i]))
      return TableRefusal{*fault, i + 1};
  return std::nullopt;
}

NoiseTable::NoiseTable(std::span<const NoisePoint> points, double singleSlope) {
  for (const auto& p : points) lnOffsets_.push_back(std::log(p.offset));
  const auto lnPowerAt = [&](std::size_t i) { return points[i].level * kNepersPerDb; };
  const std::size_t n = points.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const double slope = (lnPowerAt(i + 1) - lnPowerAt(i)) / (lnOffsets_[i + 1] - lnOffsets_[i]);
    lines_.push_back({lnOffsets_[i], lnPowerAt(i), slope});
  }
  // Below the first point: the first segment's line, or the single slope
  // (dB per decade is ln power per ln f times ln 10 / 10 / ln 10).
  const double firstSlope = n > 1 ? lines_.front().slope : singleSlope / 10;
  lines_.insert(lines_.begin(), Line{lnOffsets_.front(), lnPowerAt(0), firstSlope});
  lines_.push_back({lnOffsets_.back(), lnPowerAt(n - 1), 0});
}

double NoiseTable::lnPower(double lnf) const {
  // lines_[k] holds where k points lie at or below ln f.
  const auto k = std::upper_bound(lnOffsets_.begin(), lnOffsets_.end(), lnf) - lnOffsets_.begin();
  const Line& line = lines_[static_cast<std::size_t>(k)];
  return line.ln0 + line.slope * (lnf - line.lnf0);
}

double NoiseTable::level(double f) const {
  return lnPower(std::log(f)) / kNepersPerDb;
}

}  // namespace norvek::analysis
