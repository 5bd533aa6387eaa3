// The numbered code sections of the program. A fatal report names the
// section that was running when the error was raised ("line N"), and every
// error location carries one.
#pragma once

#include <cstdint>

namespace norvek {

enum class ErrorSection : std::uint16_t {
  None = 0,          // not yet known; before the trap is armed, and the load at start
  Defaults = 4,      // applyDefaults
  CloseFile = 5,     // closing the parameter file after loading or defaults
  ScreenSetup = 8,   // graphics mode, full-page viewport, logical window
  Painting = 10,     // building the main screen
  KeyLoop = 100,     // the key loop, value entries, phase margin up
  KeyLoopLow = 110,  // phase margin down, the space bar
  Synthesis = 200,   // the synthesis and the results panel; the point is the step
  Procedures = 300,  // help pages, the division ratio and its repaint
  Save = 1000,       // saving and ending the run; the point is the file operation
};

}  // namespace norvek
