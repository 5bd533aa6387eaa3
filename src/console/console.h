// The console: one 640×480 page of 16 palette colours with an 80×30 text
// grid printed into the same pixels, a text window that scrolls, and the
// graphics half (viewport, logical window, pen, turtle strings).
//
// A plain in-memory model: a back end shows page() through palette() and
// may skip the work while revision() has not changed. Every argument out of
// range raises RuntimeError "Illegal function call" (or "Overflow" for a
// mapped coordinate beyond 16 bits) and leaves the console as it was.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "console/page.h"
#include "console/turtle.h"
#include "console/vector_drawing.h"

namespace norvek {

class Console {
 public:
  // In graphics mode from the start (see setGraphicsMode).
  Console();

  // Page all colour 0, the default palette, text colour 15, text window rows
  // 1–29, cursor (1, 1), no viewport, no logical window, pen at the centre.
  void setGraphicsMode();

  const Page& page() const { return page_; }
  const Palette& palette() const { return palette_; }
  // Grows whenever a pixel or a palette entry may have changed.
  std::uint64_t revision() const { return revision_; }

  // Puts back everything `saved`, an earlier copy of this console, held:
  // page, palette, text colour, text window, cursor and graphics state. The
  // revision still grows, so the restored page is shown again.
  void restore(const Console& saved);

  // colourValue = red + 256·green + 65536·blue, channels 0–63; −1 keeps the
  // entry. Recolours what is drawn in that index; no pixel is rewritten.
  void setPaletteEntry(int index, std::int32_t colourValue);
  void setTextColour(int colour);
  int textColour() const { return textColour_; }

  // Column 1–80; row inside the text window, or row 30 whatever the window.
  void moveCursor(int row, int column);
  // Rows top…bottom (1 ≤ top ≤ bottom ≤ 30) scroll; the cursor goes to (top, 1).
  void setTextRows(int top, int bottom);
  int cursorRow() const { return cursorRow_; }
  // 1–81; 81 means the row is full and the next byte wraps first.
  int cursorColumn() const { return cursorColumn_; }
  int windowTop() const { return windowTop_; }
  int windowBottom() const { return windowBottom_; }

  // Ends the line first when the text does not fit the rest of the row
  // (unless the cursor is in column 1), writes it, then ends the line.
  void printLine(std::string_view bytes);
  // One number through a numeric template, written without the fit rule,
  // then the line ends.
  void printFormatted(std::string_view templateText, float value);
  void printFormatted(std::string_view templateText, double value);
  void printFormatted(std::string_view templateText, std::int32_t value);

  // Writes one byte at the cursor in the text colour; a cursor at column 81
  // ends the line first. The glyph's pixels take the text colour, the rest
  // of the 8×16 cell colour 0.
  void putByte(std::uint8_t byte);
  // putByte for each byte: no fit rule, no line end.
  void putText(std::string_view bytes);
  // To column 1 of the next row; on the window's bottom row the window
  // scrolls up instead. Row 30 below the window counts as the bottom row.
  void endLine();

  // Mode 0: the whole page, cursor to (window top, 1). Mode 1 or none: the
  // viewport (the page when none is set), cursor kept. All three put the pen
  // at the viewport's centre.
  void clearScreen(std::optional<int> mode = std::nullopt);

  // Graphics. Logical coordinates for points, lines and circles; pixel
  // steps for turtle strings.
  void setViewport(int x1, int y1, int x2, int y2, std::optional<int> fill = std::nullopt,
                   std::optional<int> border = std::nullopt);
  void setLogicalWindow(float wx1, float wy1, float wx2, float wy2);
  void erasePoint(int x, int y);
  void drawLine(int x1, int y1, int x2, int y2, std::optional<int> colour = std::nullopt);
  void drawCircle(int x, int y, float radius, std::optional<int> colour = std::nullopt);
  // Runs a turtle string from the pen (see console/turtle.h); "=" names are
  // looked up in `variables`. The pen and the stroke colour carry over.
  void drawTurtle(DrawString commands, std::span<const TurtleVariable> variables);
  void drawTurtle(DrawString commands, std::initializer_list<TurtleVariable> variables = {});

  PixelPoint pen() const { return turtle_.position; }
  int drawColour() const { return turtle_.colour; }
  // The rectangle all drawing is clipped to: the viewport, or the page.
  const PixelRect& clipRect() const { return clip_; }

 private:
  void drawCell(int row, int column, std::uint8_t byte);
  void scrollWindow();
  void resetPen();
  void changed() { ++revision_; }

  Page page_;
  Palette palette_{};
  std::uint64_t revision_ = 0;
  int textColour_ = 15;
  int windowTop_ = 1;
  int windowBottom_ = 29;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;

  PixelRect clip_ = kWholePage;
  struct Window {
    double wx1, wy1, wx2, wy2;
  };
  std::optional<Window> window_;
  LogicalMapping mapping_;
  TurtlePen turtle_;
  std::vector<TurtleStroke> strokes_;  // reused by drawTurtle
};

}  // namespace norvek
