// The turtle language of the console: a command string of pen moves counted
// in pixels, y growing downwards.
//
//   u d l r [n]      up, down, left, right by n pixels (default 1)
//   e f g h [n]      diagonals: up-right, down-right, down-left, up-left
//   m x,y            to pixel (x, y); relative when x starts with + or -
//   b  n             prefixes of the next move: blank (no stroke), no update
//                    (the pen stays where it was)
//   c n              the stroke colour; values above 15 give 15
//
// Letters in either case; blanks, tabs and ";" separate items. A number is an
// optional sign and one to five digits (blanks between them are skipped), or
// "=" and the name of an integer variable handed to the interpreter, e.g.
// "c=colour;". The ";" after a number or name is a separator.
//
// The interpreter is pure: it works on a pen state and lists the strokes to
// draw; the console clips and draws them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "console/vector_drawing.h"

namespace norvek {

// A turtle command string.
using DrawString = std::string_view;

// A variable that a command string can refer to after "=".
struct TurtleVariable {
  std::string_view name;
  std::int32_t value = 0;
};

// What carries over from one command string to the next.
struct TurtlePen {
  PixelPoint position{kPageWidth / 2, kPageHeight / 2};
  std::uint8_t colour = 15;
  bool blank = false;     // "b": the next move draws nothing
  bool noUpdate = false;  // "n": the next move leaves the pen where it was
  friend bool operator==(const TurtlePen&, const TurtlePen&) = default;
};

struct TurtleStroke {
  PixelPoint from;
  PixelPoint to;
  std::uint8_t colour = 0;
};

struct TurtleNumber {
  std::int64_t value = 0;
  std::size_t end = 0;  // index of the first byte after the number (and its ";")
};

inline constexpr int kTurtleMaxDigits = 5;

// True when the next item at `pos`, blanks skipped, is a number: a digit, a
// sign or "=". Decides whether an optional count is present.
bool startsTurtleNumber(std::string_view text, std::size_t pos);

// Reads the number that must start at `pos` (blanks skipped). Raises
// "Illegal function call" when there is none, for more than five digits and
// for a name that is not among `variables`.
TurtleNumber readTurtleNumber(std::string_view text, std::size_t pos,
                              std::span<const TurtleVariable> variables);

// Runs the whole string from `pen`, appending to `strokes` the segments to
// draw in order. Raises "Illegal function call" for a letter outside the
// language, a missing "," after the x of "m", a missing number and the
// errors of readTurtleNumber; "Overflow" for a pen position outside the
// 16-bit range. On an error `pen` may be partly advanced: callers that must
// stay unchanged run on a copy.
void runTurtle(DrawString commands, std::span<const TurtleVariable> variables, TurtlePen& pen,
               std::vector<TurtleStroke>& strokes);

}  // namespace norvek
