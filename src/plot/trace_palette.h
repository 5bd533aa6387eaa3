// The styles of the traces a plot overlays, one per compared item (a
// network): a colour and a dash pattern each. Printed or viewed in grey the
// traces stay apart: no two colours share a grey level, and no two share a
// dash pattern.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace norvek {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

struct TraceStyle {
  Rgb colour;
  std::string_view dash;  // an SVG dash array; empty: solid
};

// Twelve entries: as many as analyze can compare (four networks, each
// rounded with two fits). The first is the colour a lone curve has, so a
// plot of one trace looks as one without traces. Neighbours are far apart
// in grey, since the first few are the ones most often drawn together.
inline constexpr std::array<TraceStyle, 12> kTracePalette{{
    {{0x1f, 0x4e, 0x9c}, ""},
    {{0xe2, 0x45, 0x34}, "8 3"},
    {{0x0a, 0x44, 0x14}, "2 3"},
    {{0xe1, 0x8d, 0x2e}, "9 3 2 3"},
    {{0x8f, 0x20, 0xde}, "4 3"},
    {{0x19, 0xae, 0xa1}, "12 3 2 3 2 3"},
    {{0x12, 0x12, 0x12}, "14 4"},
    {{0xd8, 0x1f, 0x9b}, "2 5"},
    {{0x9d, 0x9d, 0x16}, "5 2 1 2"},
    {{0x4e, 0x0b, 0x11}, "10 6"},
    {{0x5b, 0xc5, 0xe8}, "3 2 3 6"},
    {{0x5d, 0x33, 0x0d}, "16 3 4 3"},
}};

// Trace k's style; past the palette's end it starts again.
const TraceStyle& traceStyle(std::size_t trace);

// The grey a colour turns into in print: its luma (ITU-R BT.601 weights on
// the sRGB values), from 0 (black) to 1 (white).
constexpr double greyLevel(Rgb c) {
  return (0.299 * c.r + 0.587 * c.g + 0.114 * c.b) / 255;
}

// "#rrggbb".
std::string hexColour(Rgb c);

}  // namespace norvek
