#include "platform/canvas/canvas_backend.h"

#include <emscripten.h>

#include <array>
#include <optional>
#include <string_view>

#include "platform/canvas/dom_keys.h"
#include "platform/canvas/page_rgba.h"

namespace {

// The host's side of each call; see web/norvek_host.js. The JavaScript in
// the macros is not C++: clang-format would break it.
// clang-format off
EM_JS(void, hostShow, (const std::uint8_t* rgba, int size), {
  Module.norvekHost.show(HEAPU8.subarray(rgba, rgba + size));
});

EM_JS(void, hostBell, (), { Module.norvekHost.bell(); });

// The oldest queued keydown event in the text form of parseDomKeyEvent,
// written to `buffer`; 0 when none is queued.
EM_JS(int, hostTakeKeyEvent, (char* buffer, int size), {
  const event = Module.norvekHost.takeKeyEvent();
  if (event === null) return 0;
  stringToUTF8(event, buffer, size);
  return 1;
});

// Resolves once a keydown event is queued.
EM_ASYNC_JS(void, hostKeyEventQueued, (), { await Module.norvekHost.keyEventQueued(); });

// clang-format on

// Longer than any key name, character and code the browser gives together.
constexpr int kEventTextSize = 256;

}  // namespace

namespace norvek {

CanvasBackend::CanvasBackend() : shownPage_(std::make_unique<Page>()), rgba_(kRgbaPageBytes) {}

void CanvasBackend::show(const Page& page, const Palette& palette) {
  if (haveShown_ && page.pixels == shownPage_->pixels && palette == shownPalette_) return;
  *shownPage_ = page;
  shownPalette_ = palette;
  haveShown_ = true;
  convertPageToRgba(page, palette, rgba_);
  hostShow(rgba_.data(), static_cast<int>(rgba_.size()));
}

std::string CanvasBackend::pollKey() {
  std::array<char, kEventTextSize> text{};
  while (hostTakeKeyEvent(text.data(), kEventTextSize) != 0) {
    const std::optional<DomKeyEvent> event = parseDomKeyEvent(text.data());
    if (!event) continue;
    if (std::string key = pcKeyOfDomEvent(*event); !key.empty()) return key;
  }
  return {};
}

std::string CanvasBackend::waitKey() {
  for (;;) {
    if (std::string key = pollKey(); !key.empty()) return key;
    hostKeyEventQueued();
  }
}

void CanvasBackend::bell() {
  hostBell();
}

}  // namespace norvek
