// The turtle language: its numbers, its commands on a console, its errors.
#include "console/turtle.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "base/runtime_error.h"
#include "console/console.h"
#include "page_diff.h"

namespace norvek {
namespace {

// Runs turtle command strings and checks the pen they leave, the strokes they list or the pixels
// they change. The number reader and runTurtle are tested without a console; the fixture's tests
// go through drawTurtle and compare the page before and after with a set of expected pixels.
// addStroke builds that set by filling the rectangle between two ends, both included and in either
// order, so it suits horizontal and vertical strokes but not diagonals. Coordinates are page
// pixels with y pointing down.
void addStroke(Pixels& pixels, int x1, int y1, int x2, int y2) {
  for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) {
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) pixels.insert({x, y});
  }
}

// "big" is the largest 32-bit integer, there to provoke overflow, and "minus" shows how a sign in
// the text combines with a negative value.
const TurtleVariable kVariables[] = {{"colour", 3}, {"big", 2147483647}, {"minus", -7}};

TEST(TurtleNumber, ReadsSignsDigitsAndReferences) {
  struct Case {
    std::string_view text;
    std::size_t pos;
    std::optional<std::int64_t> value;  // none: an error
    std::size_t end = 0;
  };
  // Blanks are skipped before and between digits, and at most five digits are accepted, leading
  // zeros included. A ";" directly after the number or name is consumed, so "12;r" ends at 3,
  // while a comma is left for the caller: "+7," ends at 2. A minus in front of a reference negates
  // its value, so "-=minus;" gives 7.
  const Case cases[] = {
      {"5", 0, 5, 1},
      {"r16 bm", 1, 16, 3},
      {"  42", 0, 42, 4},
      {"+7,", 0, 7, 2},
      {"-3,", 0, -3, 2},
      {"-0", 0, 0, 2},
      {"- 5", 0, -5, 3},
      {"1 6x", 0, 16, 3},
      {"1\t2 3", 0, 123, 5},
      {"99999", 0, 99999, 5},
      {"00042", 0, 42, 5},
      {"12;r", 0, 12, 3},
      {"12 ;r", 0, 12, 2},  // the ";" after blanks is a separator item of its own
      {"=colour;r", 0, 3, 8},
      {"=colour", 0, 3, 7},
      {"= colour", 0, 3, 8},
      {"-=colour;", 0, -3, 9},
      {"-=minus;", 0, 7, 8},
      {"=big", 0, 2147483647, 4},
      {"123456", 0, std::nullopt},
      {"1 2 3 4 5 6", 0, std::nullopt},
      {"", 0, std::nullopt},
      {"   ", 0, std::nullopt},
      {"x", 0, std::nullopt},
      {"+", 0, std::nullopt},
      {"-;", 0, std::nullopt},
      {"=", 0, std::nullopt},
      {"=;", 0, std::nullopt},
      {"=9lives", 0, std::nullopt},
      {"=nope;", 0, std::nullopt},
      {"=Colour;", 0, std::nullopt},  // names are case-sensitive
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    if (c.value) {
      const TurtleNumber n = readTurtleNumber(c.text, c.pos, kVariables);
      EXPECT_EQ(n.value, *c.value);
      EXPECT_EQ(n.end, c.end);
    } else {
      try {
        readTurtleNumber(c.text, c.pos, kVariables);
        ADD_FAILURE() << "accepted";
      } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), 5);
      }
    }
  }
}

TEST(TurtleNumber, OptionalCountIsPresentForDigitsSignsAndReferences) {
  // No variable list is passed, so "=x" counts as the start of a number whether or not x exists.
  for (const std::string_view text : {"5", " 5", "+1", "-1", "=colour", "\t=x"}) {
    EXPECT_TRUE(startsTurtleNumber(text, 0)) << text;
  }
  for (const std::string_view text : {"", "  ", ";5", "r", ",5"}) {
    EXPECT_FALSE(startsTurtleNumber(text, 0)) << text;
  }
}

TEST(RunTurtle, ListsStrokesAndFollowsThePen) {
  TurtlePen pen;
  pen.position = {100, 100};
  pen.colour = 2;
  std::vector<TurtleStroke> strokes;
  // A direction without a count moves by 1, and e, f, g and h are the diagonals from up-right
  // clockwise. The n prefix draws to (5, 5) but leaves the pen at (101, 98); the b prefix moves it
  // to (102, 99) without adding a stroke.
  runTurtle("u3 D l;R2 e f g h nm5,5 bm+1,+1 c99 m-1,-1", {}, pen, strokes);

  const std::vector<std::pair<PixelPoint, PixelPoint>> expected = {
      {{100, 100}, {100, 97}}, {{100, 97}, {100, 98}}, {{100, 98}, {99, 98}},
      {{99, 98}, {101, 98}},   {{101, 98}, {102, 97}}, {{102, 97}, {103, 98}},
      {{103, 98}, {102, 99}},  {{102, 99}, {101, 98}}, {{101, 98}, {5, 5}},
      {{102, 99}, {101, 98}},
  };
  ASSERT_EQ(strokes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(strokes[i].from, expected[i].first);
    EXPECT_EQ(strokes[i].to, expected[i].second);
    // c99 is capped to 15 and comes before the last stroke alone, so the others keep the pen's
    // colour 2.
    EXPECT_EQ(strokes[i].colour, i + 1 < expected.size() ? 2 : 15);
  }
  EXPECT_EQ(pen.position, (PixelPoint{101, 98}));
  // Each prefix is used up by the move after it, so neither flag may still be set.
  EXPECT_FALSE(pen.blank || pen.noUpdate);
}

TEST(RunTurtle, PrefixesCarryOverToTheNextString) {
  TurtlePen pen;
  std::vector<TurtleStroke> strokes;
  runTurtle("b", {}, pen, strokes);
  // The b left over from the first string blanks the first r5, which takes the pen from 320 to
  // 325. The second r5 draws, so the single stroke starts there.
  runTurtle("r5 r5", {}, pen, strokes);
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_EQ(strokes[0].from, (PixelPoint{325, 240}));
}

// Strings on the calculator's console set-up: full-page viewport in
// colour 7, logical window with y up.
class TurtleDrawingTest : public ::testing::Test {
 protected:
  TurtleDrawingTest() {
    console.setViewport(0, 0, 639, 479, 7, 15);
    console.setLogicalWindow(0, 0, 639, 479);
  }

  // Puts the pen on a pixel the way the symbol routines do.
  void penTo(int x, int y) { console.erasePoint(x, 479 - y); }

  std::unique_ptr<Console> owner = std::make_unique<Console>();
  Console& console = *owner;
};

TEST_F(TurtleDrawingTest, StrokeIncludesBothEnds) {
  penTo(152, 317);
  // The colour has to follow penTo, because erasing a point sets the drawing colour to 0.
  console.drawTurtle("c3");
  const Page before = console.page();
  console.drawTurtle("r16");
  Pixels expected;
  // A count of 16 colours 17 pixels, 152 to 168, because the starting pixel is drawn as well.
  addStroke(expected, 152, 317, 168, 317);
  EXPECT_EQ(changed(before, console.page()), expected);
  EXPECT_EQ(console.page().at(160, 317), 3);
  EXPECT_EQ(console.pen(), (PixelPoint{168, 317}));
}

TEST_F(TurtleDrawingTest, AfterErasePointStrokesAreInColourZero) {
  penTo(50, 50);
  console.drawTurtle("r4");
  for (int x = 50; x <= 54; ++x) EXPECT_EQ(console.page().at(x, 50), 0);
}

TEST_F(TurtleDrawingTest, BlankMoveDrawsNothing) {
  penTo(208, 351);
  // Copied after penTo, so the pixel erased there does not count as a change made by the string.
  const Page before = console.page();
  console.drawTurtle("bm+0,-34");
  EXPECT_TRUE(changed(before, console.page()).empty());
  EXPECT_EQ(console.pen(), (PixelPoint{208, 317}));
}

TEST_F(TurtleDrawingTest, SignOnXMakesTheMoveRelative) {
  struct Case {
    std::string_view commands;
    PixelPoint pen;
  };
  // The sign written before x decides for both coordinates. "BM 8 , +5" is absolute and gives (8,
  // 5) despite the plus on y, and "=minus;" puts the pen at y = -7 because a negative value is not
  // a written sign. In "bm-=colour;,4" the minus is written, so the pen moves by (-3, 4).
  const Case cases[] = {
      {"bm-8,0", {92, 100}},        {"bm8,0", {8, 0}},     {"bm+8,-0", {108, 100}},
      {"bm +0,32", {100, 132}},     {"BM 8 , +5", {8, 5}}, {"bm=colour;,=minus;", {3, -7}},
      {"bm-=colour;,4", {97, 104}},
  };
  for (const Case& c : cases) {
    penTo(100, 100);
    console.drawTurtle(c.commands, kVariables);
    EXPECT_EQ(console.pen(), c.pen) << c.commands;
  }
}

TEST_F(TurtleDrawingTest, CapacitorFromItsThreeStrings) {
  // Copied before penTo, unlike in the tests above, so the erased anchor belongs to the expected
  // changes.
  const Page before = console.page();
  penTo(160, 319);
  console.drawTurtle("c=colour;", {{"colour", 3}});
  // From (160, 319) the pen goes to (152, 317), draws to (168, 317), drops to (168, 321) and draws
  // back to (152, 321). The next strings start where this one ends and keep its colour.
  console.drawTurtle("bm-8,-2 r16 bm+0,+4 l16");
  console.drawTurtle("bm+8,-0 d30");
  console.drawTurtle("bm+0,-34 u30");

  Pixels expected;
  addStroke(expected, 152, 317, 168, 317);  // upper plate
  addStroke(expected, 152, 321, 168, 321);  // lower plate
  addStroke(expected, 160, 321, 160, 351);  // lower lead
  addStroke(expected, 160, 287, 160, 317);  // upper lead
  expected.insert({160, 319});              // the anchor, erased to colour 0
  EXPECT_EQ(changed(before, console.page()), expected);
  EXPECT_EQ(console.page().at(160, 300), 3);
  // The plates lie on rows 317 and 321 and the leads run away from them, so no stroke crosses the
  // anchor.
  EXPECT_EQ(console.page().at(160, 319), 0);
  EXPECT_EQ(console.pen(), (PixelPoint{160, 287}));
  EXPECT_EQ(console.drawColour(), 3);
}

TEST_F(TurtleDrawingTest, StrokeOffThePageIsCutButThePenMovesOn) {
  penTo(630, 10);
  const Page before = console.page();
  console.drawTurtle("c1 r20 d500");
  Pixels expected;
  // The pen runs on to x = 650, so r20 colours just 630 to 639 and the whole of d500 falls off the
  // page.
  addStroke(expected, 630, 10, 639, 10);
  EXPECT_EQ(changed(before, console.page()), expected);
  EXPECT_EQ(console.pen(), (PixelPoint{650, 510}));
}

TEST_F(TurtleDrawingTest, PrefixesColoursAndSeparators) {
  struct Case {
    std::string_view commands;
    std::size_t pixels;  // changed from colour 7
    PixelPoint pen;
    int colour;
  };
  // Both ends count: "c2 br5 r1" colours x 105 and 106, and "C2;R2;;U2" colours 3 + 3 pixels less
  // the shared corner, 5 in all. Colours above 15 become 15. The empty string keeps the 0 that
  // penTo set.
  const Case cases[] = {
      {"c2 nr5", 6, {100, 100}, 2},   {"c2 br5 r1", 2, {106, 100}, 2},
      {"c2 bu1 r1", 2, {101, 99}, 2}, {"c20 r2", 3, {102, 100}, 15},
      {"C2;R2;;U2", 5, {102, 98}, 2}, {"c2\tr 1 6", 17, {116, 100}, 2},
      {"c2 r;r", 3, {102, 100}, 2},   {"c2 e3", 4, {103, 97}, 2},
      {"c2 r-3", 4, {97, 100}, 2},    {"", 0, {100, 100}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.commands));
    console.clearScreen(0);
    // Refills the page with 7 so that strokes from the previous case cannot hide changes. The
    // start pixel, erased to 0 by penTo, still counts once it is drawn in another colour.
    console.setViewport(0, 0, 639, 479, 7);
    penTo(100, 100);
    const Page before = console.page();
    console.drawTurtle(c.commands);
    EXPECT_EQ(changed(before, console.page()).size(), c.pixels);
    EXPECT_EQ(console.pen(), c.pen);
    EXPECT_EQ(console.drawColour(), c.colour);
  }
}

TEST_F(TurtleDrawingTest, ErrorsLeaveEverythingAsItWas) {
  struct Case {
    std::string_view commands;
    int error;
  };
  // Malformed commands give error 5, and values out of range give 6: "m32767,0 r1" fails on the
  // step to 32768. "m10 20" reads as the single number 1020, since blanks between digits are
  // skipped, and then lacks its comma.
  const Case cases[] = {
      {"z", 5},      {"r5 z", 5},   {"r5 p1,2", 5},     {"ta45", 5},    {"m10", 5},
      {"m10;20", 5}, {"m10 20", 5}, {"m", 5},           {"m1,", 5},     {"c", 5},
      {"cx", 5},     {"c-1", 5},    {"c=nope;", 5},     {"r123456", 5}, {"u+", 5},
      {"r5 m,5", 5}, {"r=", 5},     {"m32767,0 r1", 6}, {"r=big;", 6},  {"bm-=big;,0", 6},
      {"\x80", 5},
  };
  penTo(100, 100);
  // Colour 4 differs from the 0 that penTo leaves and from the 3 held by "colour", so a colour
  // that slipped through from a failed string would show.
  console.drawTurtle("c4");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.commands));
    const Page before = console.page();
    try {
      console.drawTurtle(c.commands, {{"colour", 3}, {"big", 2147483647}});
      ADD_FAILURE() << "accepted";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.number(), c.error);
    }
    // In "r5 z" the first command is valid, yet it must leave no pixel and no pen move behind: a
    // string takes effect as a whole or not at all.
    EXPECT_TRUE(changed(before, console.page()).empty());
    EXPECT_EQ(console.pen(), (PixelPoint{100, 100}));
    EXPECT_EQ(console.drawColour(), 4);
  }
}

}  // namespace
}  // namespace norvek
