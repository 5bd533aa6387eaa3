#include "screen/schematic.h"

#include <array>
#include <span>
#include <string_view>

#include "base/runtime_error.h"

namespace norvek {
namespace {

// Grid coordinates times the scale, in 16-bit arithmetic like the rest of
// the drawing: a product beyond 16 bits is an overflow.
std::int16_t scaled(std::int16_t coordinate, std::int16_t scale) {
  const int product = coordinate * scale;
  if (product < INT16_MIN || product > INT16_MAX) throw RuntimeError(ErrorNumber::Overflow);
  return static_cast<std::int16_t>(product);
}

// The stroke colour is the routine's colour argument. erasePoint leaves the
// stroke colour at 0, so this must come right after it.
constexpr std::string_view kColourCommand = "c=colour";

// Bodies in pixel moves from the anchor; each string goes on where the one
// before it left the pen.
constexpr std::array<std::string_view, 3> kCapacitorStrings = {
    "bm-8,-2 r16 bm+0,+4 l16",  // upper plate, then lower plate right to left
    "bm+8,-0 d30",              // lower lead
    "bm+0,-34 u30",             // upper lead
};
constexpr std::array<std::string_view, 1> kGroundBarStrings = {"bm-8,0 r16"};
constexpr std::array<std::string_view, 3> kHorizontalResistorStrings = {
    "bm+0,+4 r12 u8 l24 d8 r12",  // body, round from the middle of its bottom
    "bm-12,-4 l20",               // left lead
    "bm+44,+0 r20",               // right lead
};
constexpr std::array<std::string_view, 3> kVerticalResistorStrings = {
    "bm+0,-32 d20",                // upper lead
    "bm+0,24 d20",                 // lower lead
    "bm+4,-32 d12 l8 u24 r8 d12",  // body, round from the middle of its right side
};

// Clears the anchor pixel, puts the pen there and draws the body strings in
// the symbol's colour.
void drawSymbol(Console& console, std::int16_t x, std::int16_t y, std::int16_t scale,
                std::int16_t colour, std::span<const std::string_view> strings) {
  console.erasePoint(scaled(x, scale), scaled(y, scale));
  console.drawTurtle(kColourCommand, {{"colour", colour}});
  for (const std::string_view body : strings) console.drawTurtle(body);
}

enum class Element : std::uint8_t {
  Capacitor,
  VerticalResistor,
  HorizontalResistor,
  Wire,
  JunctionDot,
  GroundBar,
  Label,
};

struct SchematicStep {
  Element element;
  std::int16_t x1 = 0;  // grid point; the wire's first end
  std::int16_t y1 = 0;
  std::int16_t x2 = 0;  // the wire's second end
  std::int16_t y2 = 0;
  int row = 0;  // label cell
  int column = 0;
  std::string_view text = {};
};

// Each component's name is printed right after its symbol; the terminal
// names come last.
constexpr std::array<SchematicStep, 21> kSchematicSteps = {{
    {.element = Element::Capacitor, .x1 = 10, .y1 = 10},  // C1
    {.element = Element::Label, .row = 20, .column = 15, .text = "C1"},
    {.element = Element::VerticalResistor, .x1 = 13, .y1 = 10},  // R2
    {.element = Element::Label, .row = 20, .column = 29, .text = "R2"},
    {.element = Element::Capacitor, .x1 = 13, .y1 = 6},  // C2
    {.element = Element::Label, .row = 24, .column = 29, .text = "C2"},
    {.element = Element::HorizontalResistor, .x1 = 17, .y1 = 12},  // R3
    {.element = Element::Label, .row = 16, .column = 33, .text = "R3"},
    {.element = Element::Capacitor, .x1 = 19, .y1 = 10},  // C3
    {.element = Element::Label, .row = 20, .column = 41, .text = "C3"},
    {.element = Element::Wire, .x1 = 8, .y1 = 12, .x2 = 15, .y2 = 12},   // input line
    {.element = Element::Wire, .x1 = 19, .y1 = 12, .x2 = 21, .y2 = 12},  // output line
    {.element = Element::JunctionDot, .x1 = 10, .y1 = 12},
    {.element = Element::JunctionDot, .x1 = 13, .y1 = 12},
    {.element = Element::JunctionDot, .x1 = 19, .y1 = 12},
    {.element = Element::GroundBar, .x1 = 10, .y1 = 8},
    {.element = Element::GroundBar, .x1 = 13, .y1 = 4},
    {.element = Element::GroundBar, .x1 = 19, .y1 = 8},
    {.element = Element::Label, .row = 18, .column = 4, .text = "charge pump"},
    {.element = Element::Label, .row = 19, .column = 4, .text = "output"},
    {.element = Element::Label, .row = 18, .column = 44, .text = "VCO tuning"},
}};

void runStep(Console& console, const SchematicStep& step, std::int16_t scale, std::int16_t colour) {
  switch (step.element) {
    case Element::Capacitor:
      drawCapacitor(console, step.x1, step.y1, scale, colour);
      break;
    case Element::VerticalResistor:
      drawVerticalResistor(console, step.x1, step.y1, scale, colour);
      break;
    case Element::HorizontalResistor:
      drawHorizontalResistor(console, step.x1, step.y1, scale, colour);
      break;
    case Element::Wire:
      drawWire(console, step.x1, step.y1, step.x2, step.y2, scale, colour);
      break;
    case Element::JunctionDot:
      drawJunctionDot(console, step.x1, step.y1, scale, colour);
      break;
    case Element::GroundBar:
      drawGroundBar(console, step.x1, step.y1, scale, colour);
      break;
    case Element::Label:
      console.moveCursor(step.row, step.column);
      console.printLine(step.text);
      break;
  }
}

}  // namespace

void drawCapacitor(Console& console, std::int16_t x, std::int16_t y, std::int16_t scale,
                   std::int16_t colour) {
  drawSymbol(console, x, y, scale, colour, kCapacitorStrings);
}

void drawGroundBar(Console& console, std::int16_t x, std::int16_t y, std::int16_t scale,
                   std::int16_t colour) {
  drawSymbol(console, x, y, scale, colour, kGroundBarStrings);
}

void drawWire(Console& console, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
              std::int16_t scale, std::int16_t colour) {
  // A line without a colour of its own is drawn in the text colour.
  console.setTextColour(colour);
  console.drawLine(scaled(x1, scale), scaled(y1, scale), scaled(x2, scale), scaled(y2, scale));
}

void drawJunctionDot(Console& console, std::int16_t x, std::int16_t y, std::int16_t scale,
                     std::int16_t colour) {
  console.setTextColour(colour);
  console.drawCircle(scaled(x, scale), scaled(y, scale), 2.0f);
}

void drawHorizontalResistor(Console& console, std::int16_t x, std::int16_t y, std::int16_t scale,
                            std::int16_t colour) {
  drawSymbol(console, x, y, scale, colour, kHorizontalResistorStrings);
}

void drawVerticalResistor(Console& console, std::int16_t x, std::int16_t y, std::int16_t scale,
                          std::int16_t colour) {
  drawSymbol(console, x, y, scale, colour, kVerticalResistorStrings);
}

void drawSchematic(Console& console) {
  for (const SchematicStep& step : kSchematicSteps) {
    runStep(console, step, kSchematicScale, kSchematicColour);
  }
}

}  // namespace norvek
