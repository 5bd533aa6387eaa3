// Three full-screen pages on the keys, the results and the assumptions of
// the calculator, paged with the space bar (and Page Down from page 2 on)
// and left with Esc or F7.
#pragma once

#include "console/console.h"
#include "screen/console_io.h"

namespace norvek {

// Takes the whole grid as text window, shows page 1 and pages on keys until
// a leaving key; then clears the page and restores the text window to rows
// 1–28, the cursor at (1, 1). The palette is not touched. InputEnded from
// the key source propagates.
void showHelpPages(Console& console, ConsoleIo& io);

}  // namespace norvek
