/*
 * Puts an error handler in front of Xlib's current one, and makes a round trip to the server for
 * an X11 window.
 */
#include "platform/window/x11_sync.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace norvek {
namespace {

XErrorHandler previousHandler = nullptr;

int onXError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

void ignoreMessagesToGoneWindows() {
  const XErrorHandler previous = XSetErrorHandler(onXError);
  // On a second call Xlib returns onXError itself; storing that would make the handler call itself
  // without end.
  if (previous != onXError) previousHandler = previous;
}

void syncWithX11Server(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  XSync(info.info.x11.display, False);
}

}  // namespace norvek
