#include "platform/png_writer.h"

#include <png.h>

#include <stdexcept>
#include <string>

namespace norvek {

std::vector<std::uint8_t> encodePng(const Page& page, const Palette& palette) {
  std::array<Rgb8, 16> colours;
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = toRgb8(palette[i]);

  std::vector<std::uint8_t> rgb(page.pixels.size() * 3);
  for (std::size_t i = 0; i < page.pixels.size(); ++i) {
    const Rgb8& colour = colours[page.pixels[i] & 15];
    rgb[3 * i] = colour.red;
    rgb[3 * i + 1] = colour.green;
    rgb[3 * i + 2] = colour.blue;
  }

  // libpng's simplified interface keeps its setjmp error handling inside;
  // a failure comes back as a zero result with a message in the image.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kPageWidth;
  image.height = kPageHeight;
  image.format = PNG_FORMAT_RGB;
  // Screenshots are for checking runs: a quarter faster encoding is worth
  // the fifth larger file.
  image.flags = PNG_IMAGE_FLAG_FAST;
  std::vector<std::uint8_t> png(PNG_IMAGE_PNG_SIZE_MAX(image));
  png_alloc_size_t size = png.size();
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr)) {
    throw std::runtime_error(std::string("PNG encoding failed: ") + image.message);
  }
  png.resize(size);
  return png;
}

}  // namespace norvek
