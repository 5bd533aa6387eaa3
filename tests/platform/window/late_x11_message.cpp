// Preloaded into the program by window_e2e: every X connection, as it is
// closed, first sends a message to a window that does not exist. So the
// refusal (BadWindow on X_SendEvent) that a busy server gives SDL's late
// wake-up to its own window, already destroyed, is read in the close every
// time, where in a real run it comes once in a few dozen loaded runs.
#include <X11/Xlib.h>
#include <dlfcn.h>

namespace {

constexpr Window kNoWindow = 0x7ffff1;  // no client's window has this id

}  // namespace

extern "C" int XCloseDisplay(Display* display) {
  using Close = int (*)(Display*);
  const auto close = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "XCloseDisplay"));
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = kNoWindow;
  message.xclient.format = 32;
  XSendEvent(display, kNoWindow, False, NoEventMask, &message);
  return close(display);
}
