#include "platform/terminal/sixel_encoder.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace norvek {
namespace {

constexpr int kBandHeight = 6;
constexpr int kBands = kPageHeight / kBandHeight;
static_assert(kPageHeight % kBandHeight == 0, "the page is a whole number of bands");
constexpr int kColours = 16;
constexpr char kEmptySixel = '?';  // 63: no pixel of the six set
// "!3x" is no shorter than "xxx"; from four on the count pays.
constexpr int kShortestCountedRun = 4;

// Pixels 0 (value 0) stay as they are: every pixel is painted by its own
// colour, so nothing around the image is touched.
constexpr std::string_view kStart = "\x1bP0;1;0q\"1;1;640;480";
constexpr std::string_view kEnd = "\x1b\\";

// For one band: which of its six rows have colour c in pixel column x, as
// the bits of masks[c][x] (bit 0 the top row).
using BandMasks = std::array<std::array<std::uint8_t, kPageWidth>, kColours>;

void appendNumber(std::string& out, int value) {
  out += std::to_string(value);
}

void appendRun(std::string& out, char sixel, int count) {
  if (count >= kShortestCountedRun) {
    out += '!';
    appendNumber(out, count);
    out += sixel;
  } else {
    out.append(static_cast<std::size_t>(count), sixel);
  }
}

void appendPalette(std::string& out, const Palette& palette) {
  for (int index = 0; index < kColours; ++index) {
    const Rgb6& colour = palette[static_cast<std::size_t>(index)];
    out += '#';
    appendNumber(out, index);
    out += ";2;";
    appendNumber(out, sixelChannel(colour.red));
    out += ';';
    appendNumber(out, sixelChannel(colour.green));
    out += ';';
    appendNumber(out, sixelChannel(colour.blue));
  }
}

// One colour's row of the band, run-length coded, without its empty tail.
void appendColourRow(std::string& out, const std::array<std::uint8_t, kPageWidth>& mask) {
  int end = kPageWidth;
  while (end > 0 && mask[static_cast<std::size_t>(end - 1)] == 0) --end;
  int x = 0;
  while (x < end) {
    const std::uint8_t bits = mask[static_cast<std::size_t>(x)];
    int run = 1;
    while (x + run < end && mask[static_cast<std::size_t>(x + run)] == bits) ++run;
    appendRun(out, static_cast<char>(kEmptySixel + bits), run);
    x += run;
  }
}

void appendBand(std::string& out, const Page& page, int band, BandMasks& masks) {
  std::uint16_t used = 0;
  for (int row = 0; row < kBandHeight; ++row) {
    const std::uint8_t* pixels =
        &page.pixels[static_cast<std::size_t>((band * kBandHeight + row) * kPageWidth)];
    const auto bit = static_cast<std::uint8_t>(1u << row);
    for (int x = 0; x < kPageWidth; ++x) {
      const int colour = pixels[x] & (kColours - 1);
      masks[static_cast<std::size_t>(colour)][static_cast<std::size_t>(x)] |= bit;
      used = static_cast<std::uint16_t>(used | (1u << colour));
    }
  }
  bool first = true;
  for (int colour = 0; colour < kColours; ++colour) {
    if ((used & (1u << colour)) == 0) continue;
    auto& mask = masks[static_cast<std::size_t>(colour)];
    if (!first) out += '$';
    first = false;
    out += '#';
    appendNumber(out, colour);
    appendColourRow(out, mask);
    mask.fill(0);
  }
}

}  // namespace

std::string encodeSixel(const Page& page, const Palette& palette) {
  std::string out;
  // The main screen takes some 20 kB, a page full of text about 100 kB.
  out.reserve(64 * 1024);
  out += kStart;
  appendPalette(out, palette);
  BandMasks masks{};
  for (int band = 0; band < kBands; ++band) {
    if (band > 0) out += '-';
    appendBand(out, page, band, masks);
  }
  out += kEnd;
  return out;
}

}  // namespace norvek
