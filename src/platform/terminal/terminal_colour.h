// Palette colours as a terminal shows them: 24-bit where the terminal says
// it can (COLORTERM=truecolor or 24bit), else the nearest of the 240 fixed
// colours of the xterm 256-colour set. Its first 16 entries are left out:
// their look is up to the terminal's theme.
#pragma once

#include <cstdint>
#include <string>

#include "console/page.h"
#include "platform/png_writer.h"

namespace norvek {

enum class ColourDepth : std::uint8_t { TrueColour, Indexed256 };

// The depth a terminal with this COLORTERM value offers (nullptr: unset).
ColourDepth colourDepthFor(const char* colorterm);

// The index 16..255 of the xterm colour nearest to `colour` (least squared
// distance in RGB).
int nearestXterm256(Rgb8 colour);

// A colour as sent to the terminal: 24-bit RGB, or an xterm colour index
// marked by kIndexedColour.
using TerminalColour = std::uint32_t;
inline constexpr TerminalColour kIndexedColour = 0x1000000;

TerminalColour terminalColour(Rgb6 colour, ColourDepth depth);

// Appends the select-graphic-rendition sequence that sets both colours.
void appendColours(std::string& out, TerminalColour foreground, TerminalColour background);

}  // namespace norvek
