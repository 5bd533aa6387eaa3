#include "platform/window/x11_sync.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace norvek {

void syncWithX11Server(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  XSync(info.info.x11.display, False);
}

}  // namespace norvek
