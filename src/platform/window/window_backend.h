// The back end on a desktop window (SDL2): the page is shown at a whole
// multiple of 640×480, the keyboard is read as the PC keyboard, and the bell
// beeps where there is sound.
//
// Keys typed while the program is busy wait in order in SDL's event queue
// and then in the back end's own; waitKey sleeps in SDL's event wait, so an
// idle calculator uses no processor time.
#pragma once

#include <deque>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "console/backend.h"
#include "platform/window/bell_tone.h"
#include "platform/window/sdl_keys.h"
#include "platform/window/window_module.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace norvek {

struct WindowOptions {
  // Page pixels to a screen pixel's side at start; 0: 2 where the desktop
  // has room for it, else 1. Never more than the desktop has room for: a
  // scale asked for that is cut is said in one line on `warnings`, when
  // there is one. The user may resize the window afterwards.
  int scale = 0;
  std::ostream* warnings = nullptr;
  // SDL's render driver by name ("opengl", "opengles2", ...); empty: SDL's
  // software renderer, which shows a 640×480 page as fast as the others
  // without starting an OpenGL implementation.
  std::string renderer;
  // Writes "norvek-trace: key T B1,B2" for each key taken in (its bytes in
  // decimal) and "norvek-trace: show T" for each page put on the screen to
  // standard error, T in microseconds of the system clock: to time
  // key-to-screen latency and check the keyboard from outside; also
  // "norvek-trace: renderer T NAME" for SDL's render driver. SDL's own
  // messages, and those of the libraries below it, go there too; without
  // the trace they are dropped.
  bool traceShow = false;
};

// The options from the environment: NORVEK_TRACE_SHOW=1 turns the trace on,
// NORVEK_WINDOW_SCALE=N sets the scale at start (anything but a whole number
// from 1 to 8 is a one-line warning on `warnings` and the automatic scale;
// a scale cut to fit the desktop is warned of there too),
// NORVEK_WINDOW_RENDERER names the renderer.
WindowOptions windowOptionsFromEnvironment(std::ostream& warnings);

class WindowBackend : public Backend {
 public:
  // Opens the window. Throws WindowError with SDL's reason when there is no
  // display to open it on, or the renderer asked for cannot draw in it.
  explicit WindowBackend(const WindowOptions& options = {});
  ~WindowBackend() override;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  // Converts and presents the page only when it or the palette differs from
  // what is on the screen.
  void show(const Page& page, const Palette& palette) override;
  std::string pollKey() override;
  // Throws CloseRequested once for each close of the window, after the keys
  // typed before it have been taken.
  std::string waitKey() override;
  void bell() override { bellSound_.ring(); }
  // Closes the window and ends SDL. Every later call shows nothing and
  // reads no key (waitKey throws InputEnded).
  void restore() override;

 private:
  void open();
  bool createTexture();
  void takePendingEvents();
  void handle(const SDL_Event& event);
  void takeKeys(KeyEventReader::Keys keys);
  void uploadPage();
  void present();
  void trace(std::string_view what, std::string_view detail = {}) const;

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  BellSound bellSound_;
  KeyEventReader keyReader_;
  std::deque<std::string> keys_;
  std::unique_ptr<Page> shownPage_;  // 300 KB: kept off the stack
  Palette shownPalette_{};
  bool haveShown_ = false;
  bool textureStale_ = false;  // the renderer lost the texture's contents
  bool needsPresent_ = false;  // the window was exposed or resized
  bool closeRequested_ = false;
  bool sdlStarted_ = false;
  // Said once standard error is no longer quiet.
  std::string openingWarning_;
};

}  // namespace norvek
