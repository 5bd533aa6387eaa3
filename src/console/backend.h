// What the calculator needs of a display and keyboard. The window, terminal
// and headless back ends implement it; the core never sees which one runs.
#pragma once

#include <string>

#include "console/page.h"

namespace norvek {

// Thrown by waitKey when no key can ever arrive (a headless key script that
// is used up). The program ends without saving.
struct InputEnded {};

// Thrown by waitKey when the user closes the display's window. The program
// leaves as on F7: it saves the inputs and ends.
struct CloseRequested {};

class Backend {
 public:
  virtual ~Backend() = default;

  // Shows the page through the palette. Cheap to call when nothing changed.
  virtual void show(const Page& page, const Palette& palette) = 0;
  // The next queued key without waiting: "" when none, one byte for a key
  // with a character code, or byte 0 and the PC scan code.
  virtual std::string pollKey() = 0;
  // The next key, waiting for it without using the processor.
  virtual std::string waitKey() = 0;
  // Sounds the bell for a refused key.
  virtual void bell() = 0;
  // Returns the display to how it was when the program started.
  virtual void restore() = 0;
};

}  // namespace norvek
