#include "platform/png_writer.h"

#include <png.h>

#include <array>
#include <stdexcept>
#include <string>

namespace norvek {

// The colours go to libpng as its colour map: three bytes per entry.
static_assert(sizeof(Rgb8) == 3);

std::vector<std::uint8_t> encodePng(const Page& page, const Palette& palette) {
  std::array<Rgb8, 16> colours;
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = toRgb8(palette[i]);

  // One byte per pixel, the colour's index; libpng packs two to a byte.
  std::vector<std::uint8_t> indices(page.pixels.size());
  for (std::size_t i = 0; i < page.pixels.size(); ++i) indices[i] = page.pixels[i] & 15;

  // libpng's simplified interface keeps its setjmp error handling inside;
  // a failure comes back as a zero result with a message in the image. With
  // a colour map of 16 entries it writes a 4-bit palette image.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kPageWidth;
  image.height = kPageHeight;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(colours.size());
  // Screenshots are for checking runs: encoding in half the time is worth a
  // quarter larger file.
  image.flags = PNG_IMAGE_FLAG_FAST;
  std::vector<std::uint8_t> png(PNG_IMAGE_PNG_SIZE_MAX(image));
  png_alloc_size_t size = png.size();
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, indices.data(), 0, colours.data())) {
    throw std::runtime_error(std::string("PNG encoding failed: ") + image.message);
  }
  png.resize(size);
  return png;
}

}  // namespace norvek
