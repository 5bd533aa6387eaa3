/*
 * Integer arithmetic from a drawable or desktop size to a whole page scale. Placing the page and
 * choosing the opening scale both go through fittingScale, so they round the same way. No state is
 * kept here.
 */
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
  // Integer division rounds down: 1920×1080 gives min(3, 2) = 2.
  return std::max(1, std::min(outputWidth / kPageWidth, outputHeight / kPageHeight));
}

PixelRect letterboxRect(int outputWidth, int outputHeight) {
  const int scale = fittingScale(outputWidth, outputHeight);
  const int width = kPageWidth * scale;
  const int height = kPageHeight * scale;
  // At 1920×1080 the 1280×960 page starts at (320, 60). A drawable smaller than the page would
  // give a negative offset, so the corner is held at 0.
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

OpeningScale openingScale(int requested, std::optional<PixelSize> usableArea) {
  const int wanted = requested > 0 ? requested : kAutomaticScale;
  // With the desktop unknown, a requested scale stands unchecked, while the automatic one drops to
  // 1, which needs the least room.
  if (!usableArea) return {requested > 0 ? requested : 1, false};
  const int fits =
      fittingScale(usableArea->width - kDecorationWidth, usableArea->height - kDecorationHeight);
  const int scale = std::min(wanted, fits);
  return {scale, requested > 0 && scale < requested};
}

std::string scaleCutWarning(int requested, int scale, PixelSize usableArea) {
  return "norvek: NORVEK_WINDOW_SCALE=" + std::to_string(requested) + " does not fit the " +
         std::to_string(usableArea.width) + "x" + std::to_string(usableArea.height) +
         " desktop with the window's frame; the window opens at scale " + std::to_string(scale);
}

}  // namespace norvek
