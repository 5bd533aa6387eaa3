// Where the page goes in the window, and how big the window opens: whole
// multiples of 640×480 only, so every page pixel becomes the same square of
// screen pixels, centred with black bars around it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace norvek {

inline constexpr int kMaxWindowScale = 8;

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct PixelSize {
  int width = 0;
  int height = 0;
};

// The largest whole scale at which the page fits the drawable, at least 1
// (a smaller drawable shows the page's top-left part; the window's minimum
// size keeps it from being smaller).
int fittingScale(int outputWidth, int outputHeight);

// The page's rectangle in a drawable of the given size.
PixelRect letterboxRect(int outputWidth, int outputHeight);

// A scale asked for by name: a whole number from 1 to kMaxWindowScale in
// decimal digits, else nothing.
std::optional<int> parseWindowScale(std::string_view text);

struct OpeningScale {
  int scale = 1;
  // A scale asked for by name was made smaller to fit the desktop.
  bool cut = false;
};

// The scale to open the window at. `requested` 0 is automatic: 2, else 1.
// Either way no larger than lets the window and its title bar fit the
// desktop's usable area, where that is known; at least 1.
OpeningScale openingScale(int requested, std::optional<PixelSize> usableArea);

// The one-line warning that the scale asked for was cut, and to what.
std::string scaleCutWarning(int requested, int scale, PixelSize usableArea);

}  // namespace norvek
