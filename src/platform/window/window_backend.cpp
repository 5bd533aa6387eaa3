#include "platform/window/window_backend.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string_view>
#include <utility>

#include "platform/window/page_argb.h"
#include "platform/window/quiet_standard_error.h"
#include "platform/window/sdl_keys.h"
#include "platform/window/window_geometry.h"
#include "platform/window/x11_sync.h"

namespace norvek {
namespace {

constexpr const char* kTitle = "Norvek \u2014 passive PLL loop filter";
// waitKey sleeps in SDL until an event comes; the timeout only lets it
// close the audio device after a beep.
constexpr int kWaitMilliseconds = 500;

// Where SDL finds no window system it falls back to drivers that draw into
// memory: a window there would wait unseen for keys that never come. They
// count only when asked for by name (SDL_VIDEODRIVER).
bool showsOnAScreen() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  const std::string_view name = driver;
  if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked != nullptr && name == asked;
}

// The desktop the environment names, for a message: " at DISPLAY=:1".
std::string displayNamed() {
  for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
    const char* value = SDL_getenv(variable);
    if (value != nullptr && *value != '\0') return std::string(" at ") + variable + "=" + value;
  }
  return {};
}

[[noreturn]] void throwSdlError(std::string_view what) {
  throw WindowError(std::string(what) + ": " + SDL_GetError());
}

std::optional<PixelSize> usableDesktopArea() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) return PixelSize{usable.w, usable.h};
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) return PixelSize{mode.w, mode.h};
  return std::nullopt;
}

// SDL's messages reach standard error only with the trace on.
void dropSdlMessage(void*, int, SDL_LogPriority, const char*) {}

void setHints(const WindowOptions& options) {
  // The program handles its own signals, and a calculator should let the
  // screen saver and the desktop's compositor do their work.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Nearest neighbour: each page pixel a sharp square.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  if (options.renderer.empty()) {
    // Else SDL backs the software renderer's window surface with an
    // OpenGL texture, and starts OpenGL after all.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  } else {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, options.renderer.c_str());
  }
}

SDL_Renderer* createRenderer(SDL_Window* window, const WindowOptions& options) {
  if (options.renderer.empty()) return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return SDL_CreateRenderer(window, -1, 0);  // the driver named in the hint
}

}  // namespace

WindowOptions windowOptionsFromEnvironment(std::ostream& warnings) {
  WindowOptions options;
  if (const char* trace = std::getenv("NORVEK_TRACE_SHOW")) {
    options.traceShow = *trace != '\0' && std::string_view(trace) != "0";
  }
  options.warnings = &warnings;
  if (const char* scale = std::getenv("NORVEK_WINDOW_SCALE"); scale != nullptr && *scale != '\0') {
    if (const std::optional<int> value = parseWindowScale(scale)) {
      options.scale = *value;
    } else {
      warnings << "norvek: NORVEK_WINDOW_SCALE=" << scale << " is not a whole number from 1 to "
               << kMaxWindowScale << "; using the automatic scale\n";
    }
  }
  if (const char* renderer = std::getenv("NORVEK_WINDOW_RENDERER")) options.renderer = renderer;
  return options;
}

WindowBackend::WindowBackend(const WindowOptions& options)
    : options_(options), shownPage_(std::make_unique<Page>()) {
  if (!options_.traceShow) SDL_LogSetOutputFunction(dropSdlMessage, nullptr);
  setHints(options_);
  try {
    // Why the window failed is said in the program's own message.
    const QuietStandardError quiet(!options_.traceShow);
    open();
  } catch (...) {
    restore();
    throw;
  }
  if (!openingWarning_.empty() && options_.warnings != nullptr)
    *options_.warnings << openingWarning_ << '\n' << std::flush;
}

void WindowBackend::open() {
  ignoreMessagesToGoneWindows();  // before SDL keeps the handler it will put back
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    throw WindowError(std::string("cannot open a window: ") + SDL_GetError());
  }
  sdlStarted_ = true;
  if (!showsOnAScreen()) {
    throw WindowError("cannot open a window: no display was found" + displayNamed());
  }
  const std::optional<PixelSize> desktop = usableDesktopArea();
  const OpeningScale opening = openingScale(options_.scale, desktop);
  if (opening.cut) openingWarning_ = scaleCutWarning(options_.scale, opening.scale, *desktop);
  const int scale = opening.scale;
  window_ =
      SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kPageWidth * scale,
                       kPageHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) throwSdlError("cannot open a window");
  // Smaller, the window would crop the page: letterboxing needs at least it.
  SDL_SetWindowMinimumSize(window_, kPageWidth, kPageHeight);
  renderer_ = createRenderer(window_, options_);
  if (renderer_ == nullptr) {
    throwSdlError(options_.renderer.empty()
                      ? std::string("cannot draw in the window")
                      : "cannot draw in the window with the renderer \"" + options_.renderer +
                            "\" named by NORVEK_WINDOW_RENDERER");
  }
  if (!createTexture()) throwSdlError("cannot make the window's picture");
  if (SDL_RendererInfo info{}; SDL_GetRendererInfo(renderer_, &info) == 0) {
    trace("renderer", info.name);
  }
  SDL_StartTextInput();
  present();  // black until the first page comes
}

WindowBackend::~WindowBackend() {
  restore();
}

bool WindowBackend::createTexture() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               kPageWidth, kPageHeight);
  return texture_ != nullptr;
}

void WindowBackend::show(const Page& page, const Palette& palette) {
  if (window_ == nullptr) return;
  if (haveShown_ && page.pixels == shownPage_->pixels && palette == shownPalette_) return;
  *shownPage_ = page;
  shownPalette_ = palette;
  haveShown_ = true;
  uploadPage();
  present();
  trace("show");
}

// Once the window is up, a picture that cannot be updated is tried again
// at the next event rather than ending the calculation.
void WindowBackend::uploadPage() {
  textureStale_ = false;
  if (!haveShown_) return;
  void* pixels = nullptr;
  int pitch = 0;
  if (texture_ == nullptr || SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) {
    textureStale_ = true;
    return;
  }
  convertPage(*shownPage_, shownPalette_, pixels, pitch);
  SDL_UnlockTexture(texture_);
}

void WindowBackend::present() {
  needsPresent_ = false;
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
    SDL_GetWindowSize(window_, &width, &height);
  }
  const PixelRect place = letterboxRect(width, height);
  const SDL_Rect target{place.x, place.y, place.width, place.height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);  // the bars
  if (haveShown_ && texture_ != nullptr) SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

void WindowBackend::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closeRequested_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closeRequested_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          needsPresent_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN: {
      const SDL_Keysym& keysym = event.key.keysym;
      takeKeys(keyReader_.keyDown(keysym.sym, keysym.scancode, keysym.mod));
      break;
    }
    case SDL_TEXTINPUT:
      takeKeys(keyReader_.textInput(event.text.text));
      break;
    case SDL_RENDER_DEVICE_RESET:
      // The textures are gone with the device: a new one, filled again.
      createTexture();
      textureStale_ = true;
      needsPresent_ = true;
      break;
    case SDL_RENDER_TARGETS_RESET:
      textureStale_ = true;
      needsPresent_ = true;
      break;
    default:
      break;
  }
}

void WindowBackend::takeKeys(KeyEventReader::Keys keys) {
  for (std::string& key : keys) {
    if (options_.traceShow) {
      std::string bytes;
      for (const char byte : key) {
        if (!bytes.empty()) bytes += ',';
        bytes += std::to_string(static_cast<unsigned char>(byte));
      }
      trace("key", bytes);
    }
    keys_.push_back(std::move(key));
  }
}

void WindowBackend::takePendingEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) handle(event);
  takeKeys(keyReader_.endOfEvents());
  if (textureStale_) uploadPage();
  if (needsPresent_) present();
}

std::string WindowBackend::pollKey() {
  if (window_ == nullptr) return {};
  takePendingEvents();
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

std::string WindowBackend::waitKey() {
  for (;;) {
    if (window_ == nullptr) throw InputEnded{};
    if (std::string key = pollKey(); !key.empty()) return key;
    if (closeRequested_) {
      // Once per close: when the save it asks for fails, the run goes on
      // and the next close asks again.
      closeRequested_ = false;
      throw CloseRequested{};
    }
    bellSound_.closeWhenDone();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, kWaitMilliseconds) != 0) handle(event);
  }
}

void WindowBackend::restore() {
  if (window_ != nullptr) syncWithX11Server(window_);
  bellSound_.shutDown();
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  keys_.clear();
  if (sdlStarted_) SDL_Quit();
  sdlStarted_ = false;
}

void WindowBackend::trace(std::string_view what, std::string_view detail) const {
  if (!options_.traceShow) return;
  const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) of a
  // literal put before a temporary string.
  std::string line = "norvek-trace: ";
  line += what;
  line += ' ';
  line += std::to_string(now.count());
  if (!detail.empty()) {
    line += ' ';
    line += detail;
  }
  line += '\n';
  std::fputs(line.c_str(), stderr);
}

}  // namespace norvek
