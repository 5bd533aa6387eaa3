// The console together with the back end that shows it: the screen code
// draws on the Console and asks ConsoleIo for keys; the page is shown just
// before the program waits, so a burst of drawing is shown once.
#pragma once

#include <cstdint>
#include <string>

#include "console/backend.h"
#include "console/console.h"

namespace norvek {

class ConsoleIo {
 public:
  ConsoleIo(Console& console, Backend& backend) : console_(console), backend_(backend) {}

  Console& console() { return console_; }
  Backend& backend() { return backend_; }

  // Shows the page if anything changed since it was last shown.
  void present();
  // Shows the page, then waits for the next key (see Backend::waitKey).
  std::string waitKey();
  void bell() { backend_.bell(); }

 private:
  Console& console_;
  Backend& backend_;
  std::uint64_t shownRevision_ = ~std::uint64_t{0};
};

}  // namespace norvek
