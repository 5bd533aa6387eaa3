// Before SDL takes down its X11 window: the server has read what SDL sent
// it before, on either of its connections.
//
// SDL (2.26) wakes its own wait for events by sending a message to the
// window over a second connection to the server, also when the event that
// wakes it was read by the waiting thread itself: every key that ends a
// wait sends one. When that key also ends the run, a busy server could
// read the window's destruction on the first connection before the
// message on the second, and refuse the message with BadWindow; SDL puts
// Xlib's default handler back before it closes that connection, where the
// refusal is read, and the handler prints "X Error of failed request" and
// ends the program with status 1 after a clean run. A round trip on the
// first connection before the window goes makes the server take up its
// clients afresh first, and with them the message written before it on
// the second, while the window still lives.
#pragma once

#include <SDL.h>

namespace norvek {

// Nothing where the window is not an X11 one.
void syncWithX11Server(SDL_Window* window);

}  // namespace norvek
