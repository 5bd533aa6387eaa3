// `--demo`: one page that shows what the console draws (text in several
// colours, the calculator's palette, a line, a small circle and a turtle
// rectangle) without running the calculator. Handy for checking a display
// back end, and with the headless one for looking at a screenshot.
#pragma once

#include "console/backend.h"
#include "console/console.h"

namespace norvek {

// Draws the demonstration page on a console fresh from setGraphicsMode.
void drawDemo(Console& console);

// Draws the page, shows it and waits for a key. A key script that is used
// up also ends it. Returns the exit status, 0.
int runDemo(Backend& backend);

}  // namespace norvek
