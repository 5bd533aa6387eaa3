/*
 * Turns a palette colour into one number and then into the escape text that selects it.
 * terminalColour packs either plain RGB or a marked xterm index, according to the depth, which
 * colourDepthFor can derive from COLORTERM. appendColours reads the mark to choose the matching
 * form, so it needs no depth itself.
 */
#include "platform/terminal/terminal_colour.h"

#include <array>
#include <string_view>

namespace norvek {
namespace {

// The six levels of each channel of the 6×6×6 colour cube (indices 16..231).
constexpr std::array<int, 6> kCubeLevels{0, 95, 135, 175, 215, 255};

// Needs an index from 16 to 255; a lower one would read outside kCubeLevels. Index 196 is cube
// offset 180, in base 6 the digits 5, 0, 0, hence 255, 0, 0.
Rgb8 xtermColour(int index) {
  if (index >= 232) {
    const auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {grey, grey, grey};
  }
  const int cube = index - 16;
  return {static_cast<std::uint8_t>(kCubeLevels[cube / 36]),
          static_cast<std::uint8_t>(kCubeLevels[cube / 6 % 6]),
          static_cast<std::uint8_t>(kCubeLevels[cube % 6])};
}

int squaredDistance(Rgb8 a, Rgb8 b) {
  const int red = a.red - b.red;
  const int green = a.green - b.green;
  const int blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

void appendOne(std::string& out, std::string_view which, TerminalColour colour) {
  out += which;
  // The mark is bit 24, above the three colour bytes, so no RGB value is mistaken for an index.
  if (colour & kIndexedColour) {
    out += ";5;";
    out += std::to_string(colour & 0xFF);
    return;
  }
  out += ";2;";
  out += std::to_string(colour >> 16 & 0xFF);
  out += ';';
  out += std::to_string(colour >> 8 & 0xFF);
  out += ';';
  out += std::to_string(colour & 0xFF);
}

}  // namespace

ColourDepth colourDepthFor(const char* colorterm) {
  if (colorterm == nullptr) return ColourDepth::Indexed256;
  const std::string_view value(colorterm);
  return value == "truecolor" || value == "24bit" ? ColourDepth::TrueColour
                                                  : ColourDepth::Indexed256;
}

int nearestXterm256(Rgb8 colour) {
  int best = 16;
  int bestDistance = squaredDistance(colour, xtermColour(best));
  for (int index = 17; index < 256; ++index) {
    const int distance = squaredDistance(colour, xtermColour(index));
    // Strictly less, so the lowest index wins a tie.
    if (distance < bestDistance) {
      best = index;
      bestDistance = distance;
    }
  }
  return best;
}

TerminalColour terminalColour(Rgb6 colour, ColourDepth depth) {
  const Rgb8 rgb = toRgb8(colour);
  if (depth == ColourDepth::Indexed256) {
    return kIndexedColour | static_cast<TerminalColour>(nearestXterm256(rgb));
  }
  return static_cast<TerminalColour>(rgb.red) << 16 | static_cast<TerminalColour>(rgb.green) << 8 |
         rgb.blue;
}

// Both colours share one sequence: index 196 on 16 gives ESC [38;5;196;48;5;16m.
void appendColours(std::string& out, TerminalColour foreground, TerminalColour background) {
  out += "\x1b[";
  appendOne(out, "38", foreground);
  appendOne(out, ";48", background);
  out += 'm';
}

}  // namespace norvek
