// The size of the one screen: 640×480 pixels, 80×30 cells of 8×16 pixels.
// Here, below the console, because the line editor wraps its text at the
// grid's width too.
#pragma once

namespace norvek {

inline constexpr int kPageWidth = 640;
inline constexpr int kPageHeight = 480;
inline constexpr int kGridColumns = 80;
inline constexpr int kGridRows = 30;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 16;

}  // namespace norvek
