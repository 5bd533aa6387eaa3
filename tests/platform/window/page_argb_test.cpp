/*
 * Checks the way from the 16-colour palette to 32-bit texture pixels. The first test pins the
 * scaling of the 0 to 63 colour parts and holds it equal to toRgb8; the second converts a whole
 * page and compares its pixels with that same palette.
 */
#include "platform/window/page_argb.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/png_writer.h"

namespace norvek {
namespace {

TEST(PageArgbTest, PaletteScaledAsInScreenshots) {
  Palette palette{};
  palette[0] = {0, 0, 40};
  palette[3] = {0, 50, 40};
  palette[15] = {63, 63, 63};
  palette[9] = {1, 32, 62};
  const ArgbPalette argb = argbPalette(palette);
  // 40 of 63 becomes 162 (0xA2) of 255; the top byte is full alpha.
  EXPECT_EQ(argb[0], 0xFF0000A2u);
  EXPECT_EQ(argb[15], 0xFFFFFFFFu);
  EXPECT_EQ(argb[5], 0xFF000000u);
  for (int i = 0; i < 16; ++i) {
    const Rgb8 rgb = toRgb8(palette[static_cast<std::size_t>(i)]);
    EXPECT_EQ(argb[static_cast<std::size_t>(i)],
              0xFF000000u | (rgb.red << 16u) | (rgb.green << 8u) | rgb.blue)
        << "index " << i;
  }
}

TEST(PageArgbTest, EveryPixelThroughThePaletteRowsAtThePitch) {
  auto page = std::make_unique<Page>();
  page->at(0, 0) = 3;
  page->at(639, 0) = 15;
  page->at(1, 1) = 3;
  page->at(639, 479) = 9;
  Palette palette{};
  palette[3] = {0, 50, 40};
  palette[9] = {21, 21, 63};
  palette[15] = {63, 63, 63};
  const ArgbPalette argb = argbPalette(palette);

  // A conversion that took the rows as packed would start row 1 twelve bytes early and fail the
  // checks below.
  constexpr int kPitch = kPageWidth * 4 + 12;  // padded rows
  std::vector<unsigned char> texture(static_cast<std::size_t>(kPitch) * kPageHeight, 0xAB);
  convertPage(*page, palette, texture.data(), kPitch);

  auto pixel = [&](int x, int y) {
    std::uint32_t value;
    // Copied out as one native 32-bit value, since the buffer is plain bytes.
    std::memcpy(&value, &texture[static_cast<std::size_t>(y) * kPitch + 4u * x], 4);
    return value;
  };
  EXPECT_EQ(pixel(0, 0), argb[3]);
  EXPECT_EQ(pixel(1, 0), argb[0]);
  EXPECT_EQ(pixel(639, 0), argb[15]);
  EXPECT_EQ(pixel(1, 1), argb[3]);
  EXPECT_EQ(pixel(0, 1), argb[0]);
  EXPECT_EQ(pixel(639, 479), argb[9]);
  // The padding after each row is the texture's own.
  EXPECT_EQ(texture[kPageWidth * 4], 0xAB);
  EXPECT_EQ(texture[static_cast<std::size_t>(kPitch) * kPageHeight - 1], 0xAB);
}

}  // namespace
}  // namespace norvek
