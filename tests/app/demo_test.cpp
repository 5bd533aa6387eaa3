/*
 * Runs the demonstration on a headless backend driven by a key script and checks what it leaves on
 * screen. The backend keeps the palette and page shown last, while the cells dump goes to a string
 * stream. One test compares text, colours and shapes with fixed positions; the other lets the
 * demonstration run out of keys.
 */
#include "app/program/demo.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "console/grid_readback.h"
#include "memory_file_system.h"
#include "platform/headless_backend.h"

namespace norvek {
namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

// Column c (from 1) of a cells dump line.
char cellAt(const std::string& line, int column) {
  // A cell takes two characters in the dump, so column 27 is read at index 52. at() throws on a
  // line that is too short.
  return line.at(2 * (column - 1));
}

TEST(Demo, ShowsTheDemonstrationPageAndEndsOnAKey) {
  std::ostringstream out;
  MemoryFileSystem files;
  // The "-" sends the cells dump to `out`, so the first {Snap} supplies the text that cellAt reads
  // below.
  HeadlessBackend backend(parseKeyScript("{Snap}x{Snap}"), {"", "", "-"}, files, out);
  EXPECT_EQ(runDemo(backend), 0);
  EXPECT_EQ(backend.snapCount(), 1);  // the key ends it; the second snap is never reached
  EXPECT_FALSE(backend.scriptUsedUp());

  const Palette& palette = backend.shownPalette();
  EXPECT_EQ(palette[0], (Rgb6{0, 0, 40}));
  EXPECT_EQ(palette[3], (Rgb6{0, 50, 40}));
  EXPECT_EQ(palette[14], (Rgb6{50, 50, 0}));
  EXPECT_EQ(palette[7], (Rgb6{42, 42, 42}));

  const GridReading grid = readGrid(backend.shownPage());
  const std::vector<std::string> text = lines(textDump(grid));
  const std::vector<std::string> cells = lines(out.str());
  // These stop the test on a wrong row count, because the checks below index rows directly.
  ASSERT_EQ(text.size(), 30u);
  ASSERT_EQ(cells.size(), 30u);
  EXPECT_EQ(text[0].substr(26, 26), "Console demonstration page");
  EXPECT_EQ(cellAt(cells[0], 27), 'E');
  EXPECT_EQ(cellAt(cells[2], 3), '3');
  EXPECT_EQ(cellAt(cells[3], 3), '7');
  EXPECT_EQ(text[5].substr(2, 15), "Code page 437: ");
  const std::string cp437 = "\u2591\u2592\u2593\u2588 \u2554\u2550\u2557 \u00B5\u00B0\u00B1\u221A";
  // The size counts UTF-8 bytes, not columns. Offset 17 still fits both, since what precedes it on
  // the row is ASCII.
  EXPECT_EQ(text[5].substr(17, cp437.size()), cp437);
  for (int colour = 1; colour <= 15; ++colour) {
    // Colour n is expected in column 3n, written as its hexadecimal digit: colour 10 is 'A' in
    // column 30.
    EXPECT_EQ(cellAt(cells[7], 3 * colour), "0123456789ABCDEF"[colour]) << colour;
  }
  // The line crosses row 11 from column 13 to 38, the circle sits in row
  // 13, column 25, and the rectangle spans rows 15-18, columns 24-39.
  EXPECT_NE(text[10].substr(12, 26).find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(cellAt(cells[12], 25), '?');
  for (int row = 15; row <= 18; ++row) {
    // Rows count from 1 and the vector from 0, so row 15 is cells[14]. Both vertical edges must
    // differ from '.', which the interior cell shows.
    EXPECT_NE(cellAt(cells[row - 1], 24), '.') << row;
    EXPECT_NE(cellAt(cells[row - 1], 39), '.') << row;
  }
  EXPECT_EQ(cellAt(cells[15], 30), '.');  // inside the rectangle
}

TEST(Demo, EndsWhenTheScriptIsUsedUp) {
  std::ostringstream out;
  MemoryFileSystem files;
  // With an empty script no key ever arrives, yet runDemo must return 0 instead of waiting for
  // one.
  HeadlessBackend backend({}, {}, files, out);
  EXPECT_EQ(runDemo(backend), 0);
  EXPECT_TRUE(backend.scriptUsedUp());
}

}  // namespace
}  // namespace norvek
