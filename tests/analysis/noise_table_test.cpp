/*
 * Checks how noise tables are read from text, refused and evaluated. The first two tests send list
 * and CSV text through one helper, whose result holds either the parsed points or a refusal with
 * its fault and position. The other two skip the text: one puts points straight to the validity
 * check, the other builds tables and reads levels between and beyond their points. Each test loops
 * over its own local cases, so no state passes between tests and their order doesn't matter.
 */
#include "analysis/noise/noise_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

namespace norvek::analysis {
namespace {

enum class Form { List, Csv };

// Both parsers give the same result type, which lets one case table mix the two forms and one loop
// check them.
TableParse parse(Form form, std::string_view text) {
  return form == Form::List ? parseTableList(text) : parseTableCsv(text);
}

TEST(NoiseTableTest, ReadsListsAndCsv) {
  // The one result expected of every accepted text. The points are compared exactly, so 1M,
  // 1000000 and 1E6 must give the same double, as must -137.5, -137,5 and -1.375e2.
  const std::vector<NoisePoint> three = {{1e4, -90}, {1e5, -115}, {1e6, -137.5}};
  const struct {
    Form form;
    std::string_view text;
    // Stays 0 where no row has a value after its level; a bare trailing separator, as in
    // "10k;-90;", doesn't count. The header is counted as a line but its own extra column is not
    // reported: with "f,L,note" first, the note beside 100k gives 3.
    std::size_t extraColumnsLine = 0;
  } cases[] = {
      {Form::List, "10k:-90,100k:-115,1M:-137.5"},
      {Form::List, " 10k : -90 ,1e5:-115,\t1000000:-1.375e2 "},
      {Form::Csv, "10k,-90\n100k,-115\n1M,-137.5"},
      {Form::Csv, "offset,dBc\r\n10k,-90\r\n100k , -115\r\n1M,-137.5\r\n"},
      {Form::Csv,
       "# measured\n\noffset (Hz),L (dBc/Hz)\n10k,-90  # close in\n\n100k,-115\n1M,-137.5\n"},
      // As instruments and spreadsheets write them: a byte-order mark, other
      // separators with the decimal comma, quotes, and columns after the
      // level, which are ignored from the line they start on.
      {Form::Csv, "\xEF\xBB\xBFoffset,dBc\n10k,-90\n100k,-115\n1M,-137.5\n"},
      {Form::Csv,
       "\xEF\xBB\xBF"
       "10000;-90\n100000;-115,0\n1000000;-137,5\n"},
      {Form::Csv, "Offset (Hz)\tL (dBc/Hz)\n10000\t-90\n1E5\t-115\n1E6\t-137,5\n"},
      {Form::Csv, "  10000   -90\n100000 -115\n1000000\t\t-137,5\n"},
      {Form::Csv,
       "\"offset\";\"level\"\n\"10000\";\"-90\"\n\"1e5\";\"-115\"\n\"1e6\";\"-137,5\"\n"},
      {Form::Csv, "\"10k\",\"-90\"\n\" 100k\" , -115\n1M,\"-137.5\"\n"},
      {Form::Csv, "10k;-90;\n100k;-115;\n1M;-137,5;\n"},
      {Form::Csv, "f,L,note\n10k,-90\n100k,-115,\"spur, ignore\"\n1M,-137.5,x,y\n", 3},
      {Form::Csv, "10000 -90 25.1\n100000 -115 25.3\n1000000 -137,5\n", 1},
  };
  for (const auto& c : cases) {
    const auto r = parse(c.form, c.text);
    // Must be an ASSERT: std::get on the alternative not held would throw. The first text that
    // fails therefore ends the test, and later cases don't run.
    ASSERT_TRUE(std::holds_alternative<TablePoints>(r)) << c.text;
    EXPECT_EQ(std::get<TablePoints>(r).points, three) << c.text;
    EXPECT_EQ(std::get<TablePoints>(r).extraColumnsLine, c.extraColumnsLine) << c.text;
  }
}

TEST(NoiseTableTest, RefusesWithTheFaultAndWhere) {
  const struct {
    Form form;
    std::string_view text;
    // The position counts from 1: entries in a list, physical lines in CSV, with header and blank
    // lines included, so 5k after a header, a row and a blank line is at 4. An input without
    // points gives 0. In the decimal comma cases the order fault shows how the number was read:
    // "1,5k" after 10k is 1500, which is below 10000.
    TableRefusal refusal;
  } cases[] = {
      {Form::List, "", {TableFault::Empty, 0}},
      {Form::List, "  ", {TableFault::Empty, 0}},
      {Form::List, "10k-90", {TableFault::NotAPoint, 1}},
      {Form::List, "10k:-90,,1M:-130", {TableFault::NotAPoint, 2}},
      {Form::List, "10k:-90,", {TableFault::NotAPoint, 2}},
      {Form::List, "10x:-90", {TableFault::BadOffset, 1}},
      {Form::List, "1k:-80,inf:-90", {TableFault::BadOffset, 2}},
      {Form::List, "0:-90", {TableFault::OffsetNotPositive, 1}},
      {Form::List, "-1k:-90", {TableFault::OffsetNotPositive, 1}},
      {Form::List, "1k:-80,10k:-90,10k:-100", {TableFault::OffsetNotIncreasing, 3}},
      {Form::List, "10k:-90,1k:-80", {TableFault::OffsetNotIncreasing, 2}},
      {Form::List, "10k:nan", {TableFault::LevelNotFinite, 1}},
      {Form::List, "10k:-inf", {TableFault::LevelNotFinite, 1}},
      {Form::List, "10k:-1e999", {TableFault::LevelNotFinite, 1}},
      {Form::List, "10k:-90dB", {TableFault::LevelNotFinite, 1}},
      {Form::List, "10k:", {TableFault::LevelNotFinite, 1}},
      {Form::Csv, "", {TableFault::Empty, 0}},
      {Form::Csv, "offset,dBc\n# nothing measured\n", {TableFault::Empty, 0}},
      {Form::Csv, "offset,dBc\n10k,-90\n\n5k,-100\n", {TableFault::OffsetNotIncreasing, 4}},
      {Form::Csv, "10k\n", {TableFault::NotARow, 1}},
      {Form::Csv, "offset;dBc\n10k;-90\n100k\n", {TableFault::NotARow, 3}},
      // The decimal comma only where the comma does not separate.
      {Form::Csv, "10000,-90,5\n100000,-115,5\n5000,-80\n", {TableFault::OffsetNotIncreasing, 3}},
      {Form::Csv, "10k;-90;5\n1,5k;-80\n", {TableFault::OffsetNotIncreasing, 2}},
      {Form::Csv, "10k;\"-90\n", {TableFault::LevelNotFinite, 1}},
      {Form::Csv, "10k;-9O\n", {TableFault::LevelNotFinite, 1}},
      {Form::Csv, "\"\"\n", {TableFault::NotARow, 1}},
      // Only the first row may be a header.
      {Form::Csv, "offset,dBc\nlevel,-90\n", {TableFault::BadOffset, 2}},
      {Form::Csv, "1k,-80\noffset,dBc\n", {TableFault::BadOffset, 2}},
  };
  for (const auto& c : cases) {
    const auto r = parse(c.form, c.text);
    ASSERT_TRUE(std::holds_alternative<TableRefusal>(r)) << c.text;
    EXPECT_EQ(std::get<TableRefusal>(r), c.refusal) << c.text;
  }
}

TEST(NoiseTableTest, PointsThatCannotBeATable) {
  // NaN compares false with every number, so a test for offsets at or below zero would not catch
  // it. It is expected as a bad offset, not as one that isn't positive.
  const double nan = std::nan("");
  const struct {
    std::vector<NoisePoint> points;
    // Empty when the points do make a table, for which a single point is enough. Equal offsets are
    // refused, as the order must be strictly increasing.
    std::optional<TableRefusal> refusal;
  } cases[] = {
      {{}, TableRefusal{TableFault::Empty, 0}},
      {{{1e3, -80}}, std::nullopt},
      {{{nan, -80}}, TableRefusal{TableFault::BadOffset, 1}},
      {{{1e3, -80}, {1e3, -90}}, TableRefusal{TableFault::OffsetNotIncreasing, 2}},
      {{{1e3, -80}, {1e4, nan}}, TableRefusal{TableFault::LevelNotFinite, 2}},
  };
  for (const auto& c : cases) EXPECT_EQ(tableRefusal(c.points), c.refusal);
}

TEST(NoiseTableTest, LevelsBetweenAndBeyondThePoints) {
  // The two slopes differ, −25 and −22 dB/decade, so a level taken from the wrong segment shows: a
  // quarter into the second decade is −115 − 22·0.25 = −120.5, where the first slope would give
  // −121.25.
  const std::vector<NoisePoint> vco = {{1e4, -90}, {1e5, -115}, {1e6, -137}};
  const std::vector<NoisePoint> single = {{1e4, -90}};
  // The −20 must have no effect here, because two or more points bring their own first slope: 1e3
  // reads −65, not −70.
  const NoiseTable table(vco, -20);
  // A single point has no slope of its own, so the second argument supplies it below the point:
  // 1e2 is two decades under 1e4, giving −90 + 2·20 = −50. Above the point the level still holds
  // at −90.
  const NoiseTable singleVco(single, -20);
  const NoiseTable singleFlat(single, 0);
  const struct {
    // A reference, so the tables have to be declared before the cases and outlive them.
    const NoiseTable& table;
    double f;
    double level;
  } cases[] = {
      {table, 1e4, -90},
      {table, 1e5, -115},
      {table, std::sqrt(1e4 * 1e5), -102.5},      // half way in log f
      {table, 1e5 * std::pow(10, 0.25), -120.5},  // a quarter of the second decade
      {table, 1e3, -65},                          // the first slope, −25 dB/decade, goes on
      {table, 10, -15},
      {table, 1e6, -137},
      {table, 1e9, -137},  // the last value holds
      {singleVco, 1e3, -70},
      {singleVco, 1e2, -50},
      {singleVco, 1e5, -90},
      {singleFlat, 1e2, -90},
      {singleFlat, 1e7, -90},
  };
  // The offsets made with sqrt and pow are rounded, hence a small tolerance instead of equality.
  for (const auto& c : cases) EXPECT_NEAR(c.table.level(c.f), c.level, 1e-11) << c.f;
}

}  // namespace
}  // namespace norvek::analysis
