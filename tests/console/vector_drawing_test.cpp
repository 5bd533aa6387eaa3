// The graphics half of the console: viewport, logical window, points,
// lines and circles, and the raster helpers under them.
#include "console/vector_drawing.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <utility>

#include "base/runtime_error.h"
#include "console/console.h"
#include "page_diff.h"

namespace norvek {
namespace {

// Both ends are included, so x1 = x2 gives one pixel; x2 below x1 gives an empty set.
Pixels row(int y, int x1, int x2) {
  Pixels result;
  for (int x = x1; x <= x2; ++x) result.insert({x, y});
  return result;
}

// The calculator's set-up: a full-page viewport filled with colour 7 and a
// logical window with y up, one pixel per unit.
class DrawingTest : public ::testing::Test {
 protected:
  // With this window a logical y lands on pixel row 479 - y, which is how the expected rows in the
  // tests below are worked out.
  DrawingTest() {
    console.setViewport(0, 0, 639, 479, 7, 15);
    console.setLogicalWindow(0, 0, 639, 479);
  }

  // Passes only if the call raises this error and leaves the page, pen and draw colour as they
  // were, so arguments have to be checked before anything is drawn or moved. The clip rectangle
  // and logical window are not compared; tests that care look at them separately.
  void expectError(ErrorNumber number, const std::function<void()>& call) {
    const Page before = console.page();
    const PixelPoint pen = console.pen();
    const int colour = console.drawColour();
    try {
      call();
      ADD_FAILURE() << "no error raised";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.number(), static_cast<int>(number));
    }
    EXPECT_TRUE(changed(before, console.page()).empty());
    EXPECT_EQ(console.pen(), pen);
    EXPECT_EQ(console.drawColour(), colour);
  }

  // Must stay declared before the reference below, which is bound by dereferencing it; members are
  // initialised in declaration order.
  std::unique_ptr<Console> owner = std::make_unique<Console>();
  Console& console = *owner;
};

TEST_F(DrawingTest, FullPageViewportIsFilledAndItsBorderFallsOffThePage) {
  for (const std::uint8_t pixel : console.page().pixels) ASSERT_EQ(pixel, 7);
  // The middle of 0 to 639 and 0 to 479 is 319.5, 239.5, which rounds to 320, 240.
  EXPECT_EQ(console.pen(), (PixelPoint{320, 240}));
  EXPECT_EQ(console.clipRect(), kWholePage);
}

TEST_F(DrawingTest, ViewportCornersAreSortedAndTheBorderLiesOutside) {
  console.clearScreen(0);
  const Page before = console.page();
  console.setViewport(200, 150, 100, 50, 2, 4);

  EXPECT_EQ(console.clipRect(), (PixelRect{100, 50, 200, 150}));
  EXPECT_EQ(console.pen(), (PixelPoint{150, 100}));
  EXPECT_EQ(console.page().at(100, 50), 2);
  EXPECT_EQ(console.page().at(200, 150), 2);
  for (const auto& [x, y] :
       {std::pair{99, 49}, {201, 49}, {99, 151}, {201, 151}, {150, 49}, {99, 100}}) {
    EXPECT_EQ(console.page().at(x, y), 4) << x << ", " << y;
  }
  // The filled square is 101 pixels wide because both corners count. The border around it is a
  // 103-pixel square less the inner one: 10609 - 10201 = 408 = 4 * 102.
  EXPECT_EQ(changed(before, console.page()).size(), 101u * 101u + 4u * 102u);

  // The logical window now spans the smaller viewport, corner to corner,
  // and drawing is clipped to it.
  console.erasePoint(0, 479);
  EXPECT_EQ(console.pen(), (PixelPoint{100, 50}));
  console.erasePoint(639, 0);
  EXPECT_EQ(console.pen(), (PixelPoint{200, 150}));
  // Taken after the two erased corners, so that they don't count as changes made by the lines.
  const Page inside = console.page();
  console.drawLine(0, 0, 639, 479, 9);    // the diagonal of the viewport
  // Runs from pixel (0, 150) to (100, 250). Its bounding box touches the viewport at (100, 150)
  // though the line itself never does, so comparing boxes alone would not reject it.
  console.drawLine(-639, 0, 0, -479, 9);  // wholly outside it
  EXPECT_EQ(changed(inside, console.page()).size(), 101u);
}

TEST_F(DrawingTest, BorderIsClippedToThePage) {
  console.clearScreen(0);
  const Page before = console.page();
  // No fill colour leaves the inside untouched. The top and left borders would lie at -1, so only
  // row 50 and column 100 remain.
  console.setViewport(0, 0, 99, 49, std::nullopt, 5);
  Pixels border = row(50, 0, 100);
  for (int y = 0; y <= 50; ++y) border.insert({100, y});
  EXPECT_EQ(changed(before, console.page()), border);
}

TEST_F(DrawingTest, ViewportArgumentsAreChecked) {
  struct Case {
    int x1, y1, x2, y2;
    std::optional<int> fill, border;
  };
  // In order: no width, no height, x below 0, x past 639, y past 479, fill colour above 15, border
  // colour below 0.
  const Case cases[] = {
      {10, 10, 10, 20, {}, {}}, {10, 10, 20, 10, {}, {}}, {-1, 0, 20, 20, {}, {}},
      {0, 0, 640, 20, {}, {}},  {0, 0, 20, 480, {}, {}},  {0, 0, 20, 20, 16, {}},
      {0, 0, 20, 20, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2);
    expectError(ErrorNumber::IllegalFunctionCall,
                [&] { console.setViewport(c.x1, c.y1, c.x2, c.y2, c.fill, c.border); });
    // A call that stored the new rectangle before it checked the colours would be caught only
    // here.
    EXPECT_EQ(console.clipRect(), kWholePage);
  }
}

TEST_F(DrawingTest, ErasePointMapsWithYUpAndMovesThePen) {
  // Makes the colour differ from 0 first, so the last check shows that erasing sets it.
  console.drawLine(0, 0, 0, 0, 3);  // draw colour 3
  const Page before = console.page();
  console.erasePoint(160, 160);
  EXPECT_EQ(changed(before, console.page()), (Pixels{{160, 319}}));
  EXPECT_EQ(console.page().at(160, 319), 0);
  EXPECT_EQ(console.pen(), (PixelPoint{160, 319}));
  EXPECT_EQ(console.drawColour(), 0);
}

TEST_F(DrawingTest, MappingRoundsHalvesToEven) {
  console.setLogicalWindow(0, 0, 1278, 958);  // half a pixel per unit
  struct Case {
    int x, y;
    PixelPoint pixel;
  };
  // The pixel is x / 2 across and (958 - y) / 2 down. Rounding halves up would turn 2.5 into 3,
  // and rounding them away from zero would turn 0.5 into 1. The last row also shows that the pen
  // may leave the page.
  const Case cases[] = {
      {1, 957, {0, 0}},     // 0.5 → 0, 0.5 → 0
      {3, 955, {2, 2}},     // 1.5 → 2
      {5, 953, {2, 2}},     // 2.5 → 2
      {-1, 959, {0, 0}},    // −0.5 → 0
      {-3, 961, {-2, -2}},  // −1.5 → −2
  };
  for (const Case& c : cases) {
    console.erasePoint(c.x, c.y);
    EXPECT_EQ(console.pen(), c.pixel) << c.x << ", " << c.y;
  }
}

// Without a window y counts downwards from the viewport's top-left corner: (5, 6) in a viewport at
// (100, 50) is pixel (105, 56).
TEST_F(DrawingTest, LogicalPointsWithoutAWindowAreOffsetsInTheViewport) {
  auto fresh = std::make_unique<Console>();
  fresh->erasePoint(5, 6);
  EXPECT_EQ(fresh->pen(), (PixelPoint{5, 6}));
  fresh->setViewport(100, 50, 200, 150);
  fresh->erasePoint(5, 6);
  EXPECT_EQ(fresh->pen(), (PixelPoint{105, 56}));
}

TEST_F(DrawingTest, MappedCoordinatesBeyondSixteenBitsOverflow) {
  console.setLogicalWindow(0, 0, 1, 1);  // 639 and 479 pixels per unit
  console.erasePoint(51, 0);             // 32589: still fits
  EXPECT_EQ(console.pen().x, 32589);
  // 52 * 639 = 33228, above the 16-bit limit of 32767.
  expectError(ErrorNumber::Overflow, [&] { console.erasePoint(52, 0); });
  // The first end is fine and only the second overflows, at row 479 + 47900, so both must be
  // mapped before the pen moves.
  expectError(ErrorNumber::Overflow, [&] { console.drawLine(0, 0, 0, -100); });
  // The centre fits, but the radius is at least 100 * 479 = 47900 pixels on either scale.
  expectError(ErrorNumber::Overflow, [&] { console.drawCircle(0, 0, 100.0f); });
}

TEST_F(DrawingTest, LogicalWindowIsCheckedAndKeepsThePen) {
  console.erasePoint(10, 10);
  const PixelPoint pen = console.pen();
  console.setLogicalWindow(639, 479, 0, 0);  // sorted
  // The pen is kept in pixels, so a new window doesn't move it.
  EXPECT_EQ(console.pen(), pen);
  console.erasePoint(1, 1);
  EXPECT_EQ(console.pen(), (PixelPoint{1, 478}));

  // Equal edges leave the window without width or height, which is refused at 0 and elsewhere
  // alike.
  for (const auto& corner : {std::pair{0.0f, 0.0f}, {5.0f, 5.0f}}) {
    const float a = corner.first, b = corner.second;  // lambdas cannot capture bindings in clang 14
    expectError(ErrorNumber::IllegalFunctionCall, [&] { console.setLogicalWindow(a, 0, b, 10); });
    expectError(ErrorNumber::IllegalFunctionCall, [&] { console.setLogicalWindow(0, a, 10, b); });
  }
  // The pen is already on this pixel, so what counts is that mapping (1, 1) again still gives it.
  console.erasePoint(1, 1);
  EXPECT_EQ(console.pen(), (PixelPoint{1, 478}));  // the window stayed
}

TEST_F(DrawingTest, LinesIncludeBothEndsAndUseTheTextColourByDefault) {
  console.setTextColour(3);
  Page before = console.page();
  console.drawLine(128, 192, 240, 192);  // the input wire, pixel row 287
  EXPECT_EQ(changed(before, console.page()), row(287, 128, 240));
  EXPECT_EQ(console.page().at(128, 287), 3);
  EXPECT_EQ(console.pen(), (PixelPoint{240, 287}));
  EXPECT_EQ(console.drawColour(), 3);

  before = console.page();
  // From pixel (10, 469) to (13, 475): 6 rows down and 3 columns across, hence 7 pixels with both
  // ends.
  console.drawLine(10, 10, 13, 4, 9);  // sloped: ends included, one pixel per row
  const Pixels sloped = changed(before, console.page());
  EXPECT_EQ(sloped.size(), 7u);
  EXPECT_TRUE(sloped.count({10, 469}) && sloped.count({13, 475}));

  expectError(ErrorNumber::IllegalFunctionCall, [&] { console.drawLine(0, 0, 5, 5, 16); });
  console.setTextColour(0);
  // An explicit -1 is an error, not a way to ask for the default text colour.
  expectError(ErrorNumber::IllegalFunctionCall, [&] { console.drawCircle(5, 5, 1.0f, -1); });
}

TEST_F(DrawingTest, LinesAreClippedButThePenGoesToTheEnd) {
  const Page before = console.page();
  console.drawLine(600, 100, 700, 100);
  EXPECT_EQ(changed(before, console.page()), row(379, 600, 639));
  EXPECT_EQ(console.pen(), (PixelPoint{700, 379}));

  const Page outside = console.page();
  console.drawLine(-50, -10, 700, -30);       // wholly below the page
  // The visible part is where x equals y, from (0, 0) to (479, 479). Clipping must not shift the
  // line off that diagonal.
  console.drawLine(-1000, 1479, 1000, -521);  // pixel (−1000, −1000) to (1000, 1000)
  EXPECT_EQ(changed(outside, console.page()), [] {
    Pixels diagonal;
    for (int i = 0; i < kPageHeight; ++i) diagonal.insert({i, i});
    return diagonal;
  }());
}

TEST_F(DrawingTest, RadiusTwoIsTheTwelvePixelRing) {
  const Page before = console.page();
  console.drawCircle(160, 192, 2.0f, 3);
  // Offsets from the centre (160, 287): 2 along one axis and 0 along the other gives 4 pixels, 2
  // and 1 in either order gives 8.
  const Pixels ring = {{162, 287}, {158, 287}, {160, 289}, {160, 285}, {162, 288}, {162, 286},
                       {158, 288}, {158, 286}, {161, 289}, {159, 289}, {161, 285}, {159, 285}};
  EXPECT_EQ(changed(before, console.page()), ring);
  // The pen ends at the centre, not on the ring.
  EXPECT_EQ(console.pen(), (PixelPoint{160, 287}));
  EXPECT_EQ(console.drawColour(), 3);
}

TEST_F(DrawingTest, CircleRadiusIsRoundedHalfToEven) {
  // 0.5 rounds to 0 and draws just the centre; 1.5 and 2.5 both round to 2 and draw the
  // twelve-pixel ring, which leaves the centre blank.
  const std::pair<float, std::size_t> cases[] = {{0.0f, 1}, {0.5f, 1}, {1.5f, 12}, {2.5f, 12}};
  for (const auto& [radius, pixels] : cases) {
    console.clearScreen(1);
    const Page before = console.page();
    console.drawCircle(100, 100, radius, 1);
    EXPECT_EQ(changed(before, console.page()).size(), pixels) << radius;
    EXPECT_EQ(console.page().at(100, 379), pixels == 1 ? 1 : 0);
  }
  // A negative radius counts as an overflow, not as an illegal function call.
  expectError(ErrorNumber::Overflow, [&] { console.drawCircle(100, 100, -2.0f); });
}

TEST_F(DrawingTest, CircleIsClippedToTheViewport) {
  const Page before = console.page();
  console.drawCircle(0, 479, 5.0f, 1);  // around the top-left pixel
  const Pixels drawn = changed(before, console.page());
  EXPECT_FALSE(drawn.empty());
  for (const auto& [x, y] : drawn) {
    // The centre is pixel (0, 0), so x and y are the offsets themselves. Each pixel must lie
    // within one pixel of the radius 5, between 4 and 6.
    EXPECT_TRUE(x * x + y * y >= 16 && x * x + y * y <= 36) << x << ", " << y;
  }
  EXPECT_TRUE(drawn.count({5, 0}) && drawn.count({0, 5}));
}

TEST(ClipSegment, CutsAtTheEdgesOrRejects) {
  const PixelRect clip{10, 10, 20, 20};
  struct Case {
    PixelPoint a, b;
    bool visible;
    PixelPoint clippedA, clippedB;
  };
  // The clip edges belong to the visible part, so cuts land on 10 and 20 exactly. In the last row
  // the ends are 65535 apart, and cutting at x = 10 multiplies that by 32778, more than a signed
  // 32-bit integer holds.
  const Case cases[] = {
      {{0, 15}, {30, 15}, true, {10, 15}, {20, 15}},
      {{15, 0}, {15, 30}, true, {15, 10}, {15, 20}},
      {{12, 12}, {18, 18}, true, {12, 12}, {18, 18}},
      {{0, 0}, {30, 30}, true, {10, 10}, {20, 20}},
      {{0, 5}, {30, 5}, false, {}, {}},
      {{0, 25}, {9, 0}, false, {}, {}},  // crosses neither edge inside
      {{-32768, -32768}, {32767, 32767}, true, {10, 10}, {20, 20}},
  };
  for (const Case& c : cases) {
    // clipSegment writes the cut ends back into its arguments, so each case works on copies. For a
    // rejected segment their values are left unchecked.
    PixelPoint a = c.a;
    PixelPoint b = c.b;
    EXPECT_EQ(clipSegment(a, b, clip), c.visible) << c.a.x << "," << c.a.y;
    if (c.visible) {
      EXPECT_EQ(a, c.clippedA);
      EXPECT_EQ(b, c.clippedB);
    }
  }
}

TEST(RoundToPixel, HalvesToEvenAndSixteenBitRange) {
  EXPECT_EQ(roundToPixel(0.5), 0);
  EXPECT_EQ(roundToPixel(1.5), 2);
  EXPECT_EQ(roundToPixel(-2.5), -2);
  EXPECT_EQ(roundToPixel(2.4999), 2);
  // The range applies to the rounded value: -32768.5 goes to the even -32768 and fits, while
  // 32767.5 below goes to 32768 and doesn't.
  EXPECT_EQ(roundToPixel(-32768.5), -32768);
  EXPECT_EQ(roundToPixel(32767.4), 32767);
  // NaN compares false with both limits, so a check that only asks whether a value is too small or
  // too large would let it through.
  for (const double bad : {32767.5, -32769.0, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_THROW(roundToPixel(bad), RuntimeError) << bad;
  }
}

}  // namespace
}  // namespace norvek
