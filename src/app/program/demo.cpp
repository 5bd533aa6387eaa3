#include "app/program/demo.h"

#include <memory>
#include <string>

namespace norvek {
namespace {

// red + 256·green + 65536·blue, the form setPaletteEntry takes.
constexpr std::int32_t colourValue(int red, int green, int blue) {
  return red + 256 * green + 65536 * blue;
}

void printAt(Console& console, int row, int column, int colour, std::string_view text) {
  console.setTextColour(colour);
  console.moveCursor(row, column);
  console.printLine(text);
}

}  // namespace

void drawDemo(Console& console) {
  // The calculator's own set-up: a full-page viewport with y pointing up.
  console.setViewport(0, 0, 639, 479);
  console.setLogicalWindow(0, 0, 639, 479);
  console.clearScreen(0);
  console.setPaletteEntry(0, colourValue(0, 0, 40));
  console.setPaletteEntry(14, colourValue(50, 50, 0));
  console.setPaletteEntry(3, colourValue(0, 50, 40));

  printAt(console, 1, 27, 14, "Console demonstration page");
  printAt(console, 3, 3, 3, "Headings in colour 3, blue-green");
  printAt(console, 4, 3, 7, "Ordinary text in colour 7, light grey");
  printAt(console, 5, 3, 14, "Prompts in colour 14, yellow");
  printAt(console, 6, 3, 15, "Code page 437: \xB0\xB1\xB2\xDB \xC9\xCD\xBB \xE6\xF8\xF1\xFB");

  console.moveCursor(8, 3);
  for (int colour = 1; colour <= 15; ++colour) {
    console.setTextColour(colour);
    const char hex = "0123456789ABCDEF"[colour];
    console.putText(std::string{hex, hex, ' '});
  }

  // Graphics below the text, in logical coordinates (y up from the bottom).
  printAt(console, 11, 3, 7, "A line:");
  console.setTextColour(14);
  console.drawLine(96, 479 - 168, 296, 479 - 168);
  printAt(console, 13, 3, 7, "A circle of radius 2:");
  console.setTextColour(15);
  console.drawCircle(196, 479 - 200, 2);
  printAt(console, 15, 3, 7, "A turtle rectangle:");
  console.drawTurtle("bm184,232 c3 r120 d48 l120 u48");

  printAt(console, 20, 3, 7, "Press any key.");
}

int runDemo(Backend& backend) {
  auto console = std::make_unique<Console>();  // the page is too big for the stack
  drawDemo(*console);
  backend.show(console->page(), console->palette());
  try {
    backend.waitKey();
  } catch (const InputEnded&) {
  }
  return 0;
}

}  // namespace norvek
