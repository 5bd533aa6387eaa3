// The schematic of the loop filter on the main screen: C1 from the input
// line to ground, R2 and C2 in series to ground, R3 along the line and C3
// from the output side to ground, with the component and terminal names.
//
// Each symbol routine takes a grid point and a scale: the anchor is the
// logical point (x·scale, y·scale), formed in 16-bit arithmetic, and the
// body is drawn with turtle strings of fixed pixel lengths, so only the
// anchor moves with the scale.
#pragma once

#include <cstdint>

#include "console/console.h"

namespace norvek {

// The colour and scale the main screen hands to the schematic.
inline constexpr std::int16_t kSchematicColour = 3;
inline constexpr std::int16_t kSchematicScale = 16;

// Plates 17 pixels wide, 4 rows apart; leads 31 pixels up and down.
void drawCapacitor(Console& console, std::int16_t x, std::int16_t y, std::int16_t scale,
                   std::int16_t colour);
// A bar 17 pixels wide, centred on the anchor.
void drawGroundBar(Console& console, std::int16_t x, std::int16_t y, std::int16_t scale,
                   std::int16_t colour);
// A straight line between the two anchors; leaves the text colour at `colour`.
void drawWire(Console& console, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
              std::int16_t scale, std::int16_t colour);
// A ring of radius 2 around the anchor; leaves the text colour at `colour`.
void drawJunctionDot(Console& console, std::int16_t x, std::int16_t y, std::int16_t scale,
                     std::int16_t colour);
// Body 25×9 pixels, leads 20 pixels left and right.
void drawHorizontalResistor(Console& console, std::int16_t x, std::int16_t y, std::int16_t scale,
                            std::int16_t colour);
// Body 9×25 pixels, leads 20 pixels up and down.
void drawVerticalResistor(Console& console, std::int16_t x, std::int16_t y, std::int16_t scale,
                          std::int16_t colour);

// The whole picture with its eight labels, in kSchematicColour at
// kSchematicScale. The labels are printed in the text colour, which the
// caller sets to the schematic colour first; it is that colour afterwards.
void drawSchematic(Console& console);

}  // namespace norvek
