// Where the page goes in the window: whole multiples of 640×480 only, so
// every page pixel becomes the same square of screen pixels, centred with
// black bars around it.
#pragma once

namespace norvek {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The largest whole scale at which the page fits the drawable, at least 1
// (a smaller drawable shows the page's top-left part).
int fittingScale(int outputWidth, int outputHeight);

// The page's rectangle in a drawable of the given size.
PixelRect letterboxRect(int outputWidth, int outputHeight);

// The scale to open the window at: 2 where the desktop's free area holds a
// window of twice the page and its title bar, else 1.
int initialScale(int desktopWidth, int desktopHeight);

}  // namespace norvek
