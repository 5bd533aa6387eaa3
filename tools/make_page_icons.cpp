// Build-time generator of the browser page's app icons: "PLL" in the
// console font, yellow on the main screen's dark blue between two bands of
// its light-shade title bar, each font pixel a square of whole pixels.
//
//   make_page_icons <size> <output.png> [<size> <output.png> ...]
//
// Built for the build machine with the font table the program embeds
// (src/console/font.cpp and the generated font_table.cpp) and libpng.
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/font.h"

namespace {

struct Colour {
  std::uint8_t red, green, blue;
};

// The main screen's colours 0, 14 and 3, scaled from 6 to 8 bits.
constexpr Colour kBackground{0, 0, 162};
constexpr Colour kLetters{202, 202, 0};
constexpr Colour kBands{0, 202, 162};

constexpr std::string_view kText = "PLL";
constexpr unsigned char kShade = 176;
constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;

class Picture {
 public:
  explicit Picture(int size) : size_(size), rgb_(static_cast<std::size_t>(size) * size * 3) {
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) set(x, y, kBackground);
    }
  }

  // The glyph of `code` with its top left at (x, y), each pixel scale×scale.
  void drawGlyph(unsigned char code, int x, int y, int scale, Colour colour) {
    const norvek::Glyph& glyph = norvek::fontGlyphs()[code];
    for (int row = 0; row < kGlyphHeight; ++row) {
      for (int column = 0; column < kGlyphWidth; ++column) {
        if ((glyph[row] & (0x80 >> column)) == 0) continue;
        for (int dy = 0; dy < scale; ++dy) {
          for (int dx = 0; dx < scale; ++dx) {
            set(x + column * scale + dx, y + row * scale + dy, colour);
          }
        }
      }
    }
  }

  bool write(const std::string& path) const {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size_);
    image.height = static_cast<png_uint_32>(size_);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, rgb_.data(), 0, nullptr) != 0;
  }

 private:
  void set(int x, int y, Colour colour) {
    if (x < 0 || y < 0 || x >= size_ || y >= size_) return;
    const std::size_t at = (static_cast<std::size_t>(y) * size_ + x) * 3;
    rgb_[at] = colour.red;
    rgb_[at + 1] = colour.green;
    rgb_[at + 2] = colour.blue;
  }

  int size_;
  std::vector<std::uint8_t> rgb_;
};

Picture drawIcon(int size) {
  Picture picture(size);
  // The letters fill most of the width; the bands take the same scale.
  const int textWidth = static_cast<int>(kText.size()) * kGlyphWidth;
  const int scale = std::max(1, size * 3 / (4 * textWidth));
  const int left = (size - textWidth * scale) / 2;
  const int top = (size - kGlyphHeight * scale) / 2;
  for (std::size_t i = 0; i < kText.size(); ++i) {
    picture.drawGlyph(static_cast<unsigned char>(kText[i]),
                      left + static_cast<int>(i) * kGlyphWidth * scale, top, scale, kLetters);
  }
  const int bandHeight = kGlyphHeight * scale;
  for (int x = 0; x < size; x += kGlyphWidth * scale) {
    picture.drawGlyph(kShade, x, top - bandHeight - scale * 2, scale, kBands);
    picture.drawGlyph(kShade, x, top + bandHeight + scale * 2, scale, kBands);
  }
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::cerr << "usage: make_page_icons <size> <output.png> [<size> <output.png> ...]\n";
    return 2;
  }
  for (int i = 1; i + 1 < argc; i += 2) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 4096) {
      std::cerr << "make_page_icons: size " << argv[i] << " is not between 16 and 4096\n";
      return 2;
    }
    if (!drawIcon(size).write(argv[i + 1])) {
      std::cerr << "make_page_icons: cannot write " << argv[i + 1] << "\n";
      return 1;
    }
  }
  return 0;
}
