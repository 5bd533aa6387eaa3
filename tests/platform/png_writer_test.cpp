/*
 * Tests the PNG encoder from both ends: the raw chunks it writes and the pixels that libpng reads
 * back. diagonalPage and distinctPalette make a page and a palette, encodePng turns them into
 * bytes, and chunk or decodeRgb takes those bytes apart again. Expected colours come from toRgb8,
 * while scaleChannel is checked on its own against literal values.
 */
#include "platform/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

namespace norvek {
namespace {

TEST(PngWriter, ScalesSixBitChannelsToNearestEightBit) {
  struct Case {
    int six, eight;
  };
  // 21 and 42 are the default palette's thirds; 40 and 50 are the calculator's own.
  for (const Case c : {Case{0, 0},
                       {1, 4},
                       {21, 85},
                       {31, 125},
                       {32, 130},
                       {40, 162},
                       {42, 170},
                       {50, 202},
                       {62, 251},
                       {63, 255}}) {
    EXPECT_EQ(scaleChannel(static_cast<std::uint8_t>(c.six)), c.eight) << c.six;
  }
  for (int c = 0; c < 64; ++c) {
    const double exact = c * 255.0 / 63.0;
    // The exact value is 85c/21, which never falls on a half, so just one integer passes for each
    // c. At 32 it is 129.52: 130 passes, while a truncated 129 would be 0.52 off.
    EXPECT_LT(std::abs(scaleChannel(static_cast<std::uint8_t>(c)) - exact), 0.5) << c;
  }
}

// Decodes a PNG to 8-bit RGB with libpng's own reader.
std::vector<std::uint8_t> decodeRgb(const std::vector<std::uint8_t>& png, png_uint_32& width,
                                    png_uint_32& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
  // Must come before PNG_IMAGE_SIZE, which computes the buffer size from the format, and before
  // the final read, which converts the palette image to it.
  image.format = PNG_FORMAT_RGB;
  width = image.width;
  height = image.height;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  return rgb;
}

// Every index in every colour: a diagonal pattern through a palette of
// sixteen distinct colours.
std::unique_ptr<Page> diagonalPage() {
  auto page = std::make_unique<Page>();
  for (int y = 0; y < kPageHeight; ++y) {
    // Neighbours differ both across and down, so two pixels swapped within a byte show up as wrong
    // colours.
    for (int x = 0; x < kPageWidth; ++x) page->at(x, y) = static_cast<std::uint8_t>((x + y) % 16);
  }
  return page;
}

Palette distinctPalette() {
  Palette palette;
  for (int i = 0; i < 16; ++i) {
    // Red alone tells the sixteen apart, and the channels stay within 0 to 63: entry 5 is 20, 58,
    // 42.
    palette[i] = {static_cast<std::uint8_t>(i * 4), static_cast<std::uint8_t>(63 - i),
                  static_cast<std::uint8_t>(i % 3 * 21)};
  }
  return palette;
}

// The data of the first chunk of `type`, read off the file's chunk list.
std::vector<std::uint8_t> chunk(const std::vector<std::uint8_t>& png, std::string_view type) {
  std::size_t at = 8;  // after the signature
  while (at + 8 <= png.size()) {
    const std::size_t length = std::size_t{png[at]} << 24 | std::size_t{png[at + 1]} << 16 |
                               std::size_t{png[at + 2]} << 8 | png[at + 3];
    const std::string_view name(reinterpret_cast<const char*>(&png[at + 4]), 4);
    // A chunk is 4 bytes of length, 4 of type, the data and 4 of CRC, hence 12 on top of the data:
    // after the 13-byte IHDR at 8 the next one starts at 33.
    if (at + 12 + length > png.size()) break;
    if (name == type) return {png.begin() + at + 8, png.begin() + at + 8 + length};
    at += 12 + length;
  }
  return {};
}

TEST(PngWriter, IsAFourBitPaletteImageOfThePageColours) {
  const Palette palette = distinctPalette();
  const std::vector<std::uint8_t> png = encodePng(*diagonalPage(), palette);
  const std::vector<std::uint8_t> header = chunk(png, "IHDR");
  ASSERT_EQ(header.size(), 13u);
  EXPECT_EQ(header[8], 4) << "bit depth";
  EXPECT_EQ(header[9], 3) << "colour type: palette";
  std::vector<std::uint8_t> expected;
  for (const Rgb6& colour : palette) {
    const Rgb8 scaled = toRgb8(colour);
    expected.insert(expected.end(), {scaled.red, scaled.green, scaled.blue});
  }
  EXPECT_EQ(chunk(png, "PLTE"), expected);
}

TEST(PngWriter, EncodesEveryPixelThroughThePalette) {
  const auto page = diagonalPage();
  const Palette palette = distinctPalette();

  const std::vector<std::uint8_t> png = encodePng(*page, palette);
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  const std::vector<std::uint8_t> rgb = decodeRgb(png, width, height);
  ASSERT_EQ(width, 640u);
  ASSERT_EQ(height, 480u);
  // Keeps the indexing below in bounds; a failed decode has already stopped at the zero width.
  ASSERT_EQ(rgb.size(), 640u * 480u * 3u);
  for (int y = 0; y < kPageHeight; ++y) {
    for (int x = 0; x < kPageWidth; ++x) {
      const Rgb8 expected = toRgb8(palette[page->at(x, y)]);
      const std::size_t i = 3 * (static_cast<std::size_t>(y) * kPageWidth + x);
      ASSERT_EQ((Rgb8{rgb[i], rgb[i + 1], rgb[i + 2]}), expected) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace norvek
