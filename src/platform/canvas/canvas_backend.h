// The back end in a browser page: the page drawn on a canvas, keys from the
// page's keydown events, the bell through Web Audio. The page's script (the
// host, Module.norvekHost) owns the canvas, the event listeners and the
// audio; this side only converts and asks.
//
// The calculator's run blocks in waitKey. In the browser that wait is an
// Asyncify suspension on a promise that the keydown listener resolves: the
// program's stack is set aside and the browser idles until a key comes.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "console/backend.h"

namespace norvek {

class CanvasBackend final : public Backend {
 public:
  CanvasBackend();

  // Draws only when the page or the palette differ from those last drawn.
  void show(const Page& page, const Palette& palette) override;
  std::string pollKey() override;
  // Never throws: the page stays open, so a key can always come.
  std::string waitKey() override;
  void bell() override;
  void restore() override {}

 private:
  std::unique_ptr<Page> shownPage_;  // 300 KB: kept off the stack
  Palette shownPalette_{};
  bool haveShown_ = false;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace norvek
