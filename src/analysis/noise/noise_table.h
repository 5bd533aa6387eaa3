// Phase-noise tables: (offset, dBc/Hz) points as an engineer lists them, and
// the level they give at any offset.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

namespace norvek::analysis {

struct NoisePoint {
  double offset = 0;  // Hz
  double level = 0;   // dBc/Hz

  friend bool operator==(const NoisePoint&, const NoisePoint&) = default;
};

// What is wrong with a table, and where: `entry` counts from 1, the entries of
// a list or the lines of a CSV text (0 for the table as a whole).
enum class TableFault {
  Empty,                // no points at all
  NotAPoint,            // not "offset:dBc" in a list
  NotARow,              // fewer than two fields in a CSV row
  BadOffset,            // the offset is not a number
  OffsetNotPositive,    // zero or negative
  OffsetNotIncreasing,  // at or below the offset before it
  LevelNotFinite,       // the level is not a finite number
};

struct TableRefusal {
  TableFault fault = TableFault::Empty;
  std::size_t entry = 0;

  friend bool operator==(const TableRefusal&, const TableRefusal&) = default;
};

// The fault in words, with what was expected where that is not plain ("the
// offset is not a frequency in Hz (e.g. 10k)"), for a message that names the
// entry or line itself.
std::string_view describe(TableFault fault);

struct TablePoints {
  std::vector<NoisePoint> points;
  // The first line of a CSV text with fields after the level, which are
  // ignored; 0 when there is none.
  std::size_t extraColumnsLine = 0;
};

using TableParse = std::variant<TablePoints, TableRefusal>;

// A list such as "10k:-90,100k:-115,1M:-137": entries separated by commas,
// each an offset (engineering suffixes allowed) and a level, blanks around
// either ignored.
TableParse parseTableList(std::string_view text);

// CSV text of "offset,dBc" rows, one a line, as instruments and spreadsheets
// write it: a UTF-8 byte-order mark, blank lines and everything from a '#'
// on are ignored, and the first row may be a header (its first field starts
// with a letter). A row's fields are separated by ';', else by ',', else by
// blanks (spaces or tabs), the first that fits: ',' only when no field has
// a blank inside. Where the separator is not a comma, a comma is a decimal
// point (10000;-90,5). A field may be in double quotes. Fields after the
// level are ignored. Entries count the lines of the text.
TableParse parseTableCsv(std::string_view text);

// Why the points cannot be a table, or nothing when they can: at least one,
// offsets finite, positive and increasing, levels finite. Entries count the
// points.
std::optional<TableRefusal> tableRefusal(std::span<const NoisePoint> points);

// L(f) from valid points: linear in dB against log f between points; above the
// last point its level holds; below the first the first segment's slope
// continues, or for a single point `singleSlope` (dB per decade).
class NoiseTable {
 public:
  NoiseTable(std::span<const NoisePoint> points, double singleSlope);

  // The power ratio 10^(L/10) as its natural logarithm, at ln f.
  double lnPower(double lnf) const;
  double level(double f) const;  // dBc/Hz

 private:
  struct Line {
    double lnf0;   // where the segment starts (its left point)
    double ln0;    // ln power there
    double slope;  // d ln power / d ln f
  };
  std::vector<double> lnOffsets_;
  std::vector<Line> lines_;  // below the first point, each segment, the floor
};

}  // namespace norvek::analysis
