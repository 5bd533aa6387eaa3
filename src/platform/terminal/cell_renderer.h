// The page as a terminal shows it, one character cell for every cell of the
// 80×30 grid: a glyph in one colour over colour 0 as its character in that
// colour, an empty cell as a blank, line graphics as the character that
// stands for them (line_graphics.h) in the colour most of their pixels have.
// The background of every cell is palette colour 0. A terminal whose
// character set is not UTF-8 gets ASCII stand-ins only (ascii_stand_in.h).
#pragma once

#include <array>
#include <memory>
#include <string>

#include "console/page.h"
#include "platform/terminal/terminal_charset.h"
#include "platform/terminal/terminal_colour.h"

namespace norvek {

struct TerminalCell {
  char32_t character = U' ';
  TerminalColour foreground = 0;  // the background's colour for a blank
  TerminalColour background = 0;
  friend bool operator==(const TerminalCell&, const TerminalCell&) = default;
};

// Row by row from the top left, kGridColumns cells per row.
using TerminalGrid = std::array<TerminalCell, kGridRows * kGridColumns>;

TerminalGrid terminalGrid(const Page& page, const Palette& palette, ColourDepth depth,
                          TerminalCharset charset = TerminalCharset::Utf8);

// Writes frames as the changes from the frame before, so that a repainted
// field costs a few dozen bytes, not the whole screen. Assumes that nothing
// else writes to the terminal between frames and that line wrap is off.
class CellRenderer {
 public:
  explicit CellRenderer(ColourDepth depth, TerminalCharset charset = TerminalCharset::Utf8)
      : depth_(depth), charset_(charset) {}

  // The bytes that turn the screen as last rendered into `page`, with the
  // grid's top left cell at terminal row `top` and column `left` (from 1).
  // The first frame, and the first after invalidate(), clears the terminal
  // and writes every cell. Empty when nothing changed.
  std::string render(const Page& page, const Palette& palette, int top, int left);

  // The terminal's contents are unknown (it was resized or written over).
  void invalidate() { last_.reset(); }

 private:
  ColourDepth depth_;
  TerminalCharset charset_;
  std::unique_ptr<TerminalGrid> last_;  // what the terminal shows; null: unknown
  int lastTop_ = 0;
  int lastLeft_ = 0;
};

}  // namespace norvek
