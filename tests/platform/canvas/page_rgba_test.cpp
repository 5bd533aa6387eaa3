/*
 * Checks the conversion of a page of palette indexes to RGBA bytes, by setting a few pixels at the
 * page's edges and reading four bytes back for each.
 */
#include "platform/canvas/page_rgba.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/png_writer.h"

namespace norvek {
namespace {

TEST(PageRgbaTest, EveryPixelThroughThePaletteOpaqueRowByRow) {
  auto page = std::make_unique<Page>();
  page->at(1, 0) = 3;
  page->at(639, 0) = 15;
  page->at(0, 1) = 9;
  page->at(639, 479) = 3;
  Palette palette{};
  palette[0] = {0, 0, 42};
  palette[3] = {0, 50, 40};
  palette[9] = {21, 21, 63};
  palette[15] = {63, 63, 63};
  std::vector<std::uint8_t> rgba(kRgbaPageBytes);
  convertPageToRgba(*page, palette, rgba);

  const auto pixel = [&](int x, int y) {
    // Rows follow one another without padding, so (0, 1) starts at byte kPageWidth * 4.
    const std::size_t at = (static_cast<std::size_t>(y) * kPageWidth + x) * 4;
    return std::vector<std::uint8_t>(rgba.begin() + at, rgba.begin() + at + 4);
  };
  const auto expected = [&](int index) {
    const Rgb8 colour = toRgb8(palette[static_cast<std::size_t>(index)]);
    return std::vector<std::uint8_t>{colour.red, colour.green, colour.blue, 255};
  };
  EXPECT_EQ(pixel(0, 0), expected(0));
  EXPECT_EQ(pixel(1, 0), expected(3));
  // Spelled out instead of using expected(15), so that 63 becoming 255 is checked independently of
  // toRgb8.
  EXPECT_EQ(pixel(639, 0), (std::vector<std::uint8_t>{255, 255, 255, 255}));
  EXPECT_EQ(pixel(0, 1), expected(9));
  EXPECT_EQ(pixel(638, 479), expected(0));
  EXPECT_EQ(pixel(639, 479), expected(3));
}

}  // namespace
}  // namespace norvek
