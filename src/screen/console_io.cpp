/*
 * Compares the console's revision with the last one shown, so waiting again on an unchanged page
 * skips the redraw.
 */
#include "screen/console_io.h"

namespace norvek {

void ConsoleIo::present() {
  if (console_.revision() == shownRevision_) return;
  backend_.show(console_.page(), console_.palette());
  shownRevision_ = console_.revision();
}

std::string ConsoleIo::waitKey() {
  present();
  return backend_.waitKey();
}

}  // namespace norvek
