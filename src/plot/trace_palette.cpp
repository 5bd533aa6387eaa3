/*
 * Picks a trace's style by wrapping its index round the palette (trace 12 gets entry 0) and spells
 * colours in lowercase hex.
 */
#include "plot/trace_palette.h"

namespace norvek {

const TraceStyle& traceStyle(std::size_t trace) {
  return kTracePalette[trace % kTracePalette.size()];
}

std::string hexColour(Rgb c) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string out = "#";
  for (const std::uint8_t v : {c.r, c.g, c.b}) {
    out += kDigits[v >> 4];
    out += kDigits[v & 0xF];
  }
  return out;
}

}  // namespace norvek
