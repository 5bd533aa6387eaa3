#include "platform/window/window_geometry.h"

#include <algorithm>

#include "console/page.h"

namespace norvek {
namespace {

// Room left for a window manager's title bar and frame.
constexpr int kDecorationHeight = 40;
constexpr int kDecorationWidth = 8;

}  // namespace

int fittingScale(int outputWidth, int outputHeight) {
  return std::max(1, std::min(outputWidth / kPageWidth, outputHeight / kPageHeight));
}

PixelRect letterboxRect(int outputWidth, int outputHeight) {
  const int scale = fittingScale(outputWidth, outputHeight);
  const int width = kPageWidth * scale;
  const int height = kPageHeight * scale;
  return {std::max(0, (outputWidth - width) / 2), std::max(0, (outputHeight - height) / 2), width,
          height};
}

int initialScale(int desktopWidth, int desktopHeight) {
  const bool roomForTwo = desktopWidth >= 2 * kPageWidth + kDecorationWidth &&
                          desktopHeight >= 2 * kPageHeight + kDecorationHeight;
  return roomForTwo ? 2 : 1;
}

}  // namespace norvek
