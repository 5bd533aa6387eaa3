// SDL's X11 window, kept from ending a clean run with an X error.
//
// SDL (2.26) wakes its own wait for events by sending a message to the
// window over a second connection to the server, also when the event that
// wakes it was read by the waiting thread itself: every key that ends a
// wait sends one. When that key also ends the run, a busy server can read
// the window's destruction on the first connection before the message on
// the second, and refuse the message with BadWindow. The refusal is read
// when SDL closes that connection, after it has put back the error handler
// that was there before it started; with Xlib's default one there, that
// prints "X Error of failed request" and ends the program with status 1.
#pragma once

#include <SDL.h>

namespace norvek {

// Before SDL starts its video: an Xlib error handler that lets pass the
// refusal of a message sent to a window already gone (BadWindow on
// X_SendEvent), and hands every other error to the handler that was there,
// Xlib's default one, as before. SDL keeps it as the handler it puts back.
void ignoreMessagesToGoneWindows();

// Before SDL takes down its window: a round trip on the first connection,
// which makes the race above rare. Nothing where the window is not an X11
// one.
void syncWithX11Server(SDL_Window* window);

}  // namespace norvek
