#include "platform/window/window_geometry.h"

#include <algorithm>
#include <charconv>

#include "console/page.h"

namespace norvek {
namespace {

// Room left for a window manager's title bar and frame.
constexpr int kDecorationHeight = 40;
constexpr int kDecorationWidth = 8;
constexpr int kAutomaticScale = 2;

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

std::optional<int> parseWindowScale(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars takes a leading minus sign; a scale is digits only.
  if (text.empty() || text.front() == '-' || error != std::errc() || stop != end) {
    return std::nullopt;
  }
  if (value < 1 || value > kMaxWindowScale) return std::nullopt;
  return value;
}

int openingScale(int requested, std::optional<PixelSize> usableArea) {
  const int wanted = requested > 0 ? requested : kAutomaticScale;
  if (!usableArea) return requested > 0 ? requested : 1;
  const int fits =
      fittingScale(usableArea->width - kDecorationWidth, usableArea->height - kDecorationHeight);
  return std::min(wanted, fits);
}

}  // namespace norvek
