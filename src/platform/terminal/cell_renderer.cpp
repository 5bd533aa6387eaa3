/*
 * Turns a page of pixels into a grid of coloured characters, and that grid into the escape
 * sequences that update a terminal. terminalGrid picks a character and colours for each cell from
 * what readGrid recognised; render compares the result with the grid kept from the previous call
 * and writes only the cells that differ. The kept grid stands for what the screen shows, so each
 * returned string must reach the terminal whole and in order.
 */
#include "platform/terminal/cell_renderer.h"

#include <array>
#include <memory>

#include "console/font.h"
#include "console/grid_readback.h"
#include "console/unicode.h"
#include "platform/terminal/ascii_stand_in.h"
#include "platform/terminal/curve_cells.h"
#include "platform/terminal/line_graphics.h"

namespace norvek {
namespace {

// The lit pixels of a cell, those around it, and the colour most of its
// own have.
struct CellPixels {
  Glyph lit{};
  CellBorder border;
  std::uint8_t colour = 0;
};

// Positions off the page count as unlit, so cells at its edge can ask about neighbours that do not
// exist.
bool litAt(const Page& page, int x, int y) {
  return x >= 0 && x < kPageWidth && y >= 0 && y < kPageHeight && page.at(x, y) != 0;
}

// Rows are bit masks with the leftmost pixel in the top bit: x = 2 sets 0x80 >> 2 = 0x20. The left
// and right borders instead hold one bit per pixel row, so y = 3 sets 1 << 3 = 8.
CellPixels cellPixels(const Page& page, int row, int column) {
  CellPixels cell;
  const int left = column * kCellWidth;
  const int top = row * kCellHeight;
  // Indexed by colour, so page values must stay below 16. Colour 0 is skipped below and its count
  // stays 0.
  std::array<int, 16> counts{};
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      const std::uint8_t colour = page.at(left + x, top + y);
      if (colour == 0) continue;
      cell.lit[y] |= static_cast<std::uint8_t>(0x80 >> x);
      ++counts[colour];
    }
    if (litAt(page, left - 1, top + y)) cell.border.left |= static_cast<std::uint16_t>(1 << y);
    if (litAt(page, left + kCellWidth, top + y)) {
      cell.border.right |= static_cast<std::uint16_t>(1 << y);
    }
  }
  for (int x = 0; x < kCellWidth; ++x) {
    const auto bit = static_cast<std::uint8_t>(0x80 >> x);
    if (litAt(page, left + x, top - 1)) cell.border.above |= bit;
    if (litAt(page, left + x, top + kCellHeight)) cell.border.below |= bit;
  }
  // Any colour that occurs beats the initial 0. The strict comparison gives a tie to the lower
  // number: five pixels each of 2 and 7 yield 2.
  for (int colour = 1; colour < 16; ++colour) {
    if (counts[colour] > counts[cell.colour]) cell.colour = static_cast<std::uint8_t>(colour);
  }
  return cell;
}

void appendNumber(std::string& out, int n) {
  out += std::to_string(n);
}

}  // namespace

TerminalGrid terminalGrid(const Page& page, const Palette& palette, ColourDepth depth,
                          TerminalCharset charset) {
  std::array<TerminalColour, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = terminalColour(palette[i], depth);
  const TerminalColour background = colours[0];

  const GridReading reading = readGrid(page);
  // Braille needs UTF-8; elsewhere curves keep their stand-ins.
  std::unique_ptr<GraphicsCells> graphics;
  if (charset == TerminalCharset::Utf8) {
    graphics = std::make_unique<GraphicsCells>(classifyGraphicsCells(page, reading));
  }
  TerminalGrid grid;
  for (int row = 0; row < kGridRows; ++row) {
    for (int column = 0; column < kGridColumns; ++column) {
      const int i = row * kGridColumns + column;
      const CellReading& cell = reading[i];
      switch (cell.kind) {
        case CellReading::Kind::Empty:
          grid[i] = {U' ', background, background};
          break;
        case CellReading::Kind::FontGlyph:
          grid[i] = {glyphUnicode(cell.code), colours[cell.colour], background};
          break;
        case CellReading::Kind::Other: {
          // graphics is null for other charsets, so it is tested before it is used.
          if (graphics && (*graphics)[i].kind == GraphicsKind::Curve) {
            grid[i] = {(*graphics)[i].braille, colours[(*graphics)[i].colour], background};
            break;
          }
          const CellPixels pixels = cellPixels(page, row, column);
          grid[i] = {lineGraphicsCharacter(pixels.lit, pixels.border), colours[pixels.colour],
                     background};
          break;
        }
      }
      if (charset != TerminalCharset::Utf8) grid[i].character = asciiStandIn(grid[i].character);
      // Gives blanks one form, so a change in a colour nobody can see does not make the cell
      // differ from the last grid.
      if (grid[i].character == U' ') grid[i].foreground = background;
    }
  }
  return grid;
}

std::string CellRenderer::render(const Page& page, const Palette& palette, int top, int left) {
  const TerminalGrid grid = terminalGrid(page, palette, depth_, charset_);
  std::string out;
  // After a move the kept cells describe other places on the screen; forgetting them forces a
  // clear and a full redraw.
  if (last_ && (top != lastTop_ || left != lastLeft_)) last_.reset();
  // Attributes are reset first because many terminals clear with the current background colour.
  if (!last_) out += "\x1b[0m\x1b[2J";

  int cursorRow = -1;  // where the terminal's cursor stands; -1: unknown
  int cursorColumn = -1;
  bool coloursSet = false;
  TerminalColour foreground = 0;
  TerminalColour background = 0;
  for (int i = 0; i < kGridRows * kGridColumns; ++i) {
    const TerminalCell& cell = grid[i];
    // With the same position and an unchanged grid every cell is skipped and the result is empty.
    if (last_ && (*last_)[i] == cell) continue;
    const int row = i / kGridColumns;
    const int column = i % kGridColumns;
    // Neighbouring changed cells need no move: after column 5 is written the cursor already stands
    // at 6. Terminal positions count from 1, so top and left do as well.
    if (row != cursorRow || column != cursorColumn) {
      out += "\x1b[";
      appendNumber(out, top + row);
      out += ';';
      appendNumber(out, left + column);
      out += 'H';
    }
    // A blank shows only its background.
    const bool blank = cell.character == U' ';
    // Nothing is assumed about colours left from an earlier call, so the first cell written always
    // sets both.
    if (!coloursSet || cell.background != background || (!blank && cell.foreground != foreground)) {
      // A blank keeps the foreground already in force, so a following glyph in that colour needs
      // no new sequence.
      if (!coloursSet || !blank) foreground = cell.foreground;
      background = cell.background;
      appendColours(out, foreground, background);
      coloursSet = true;
    }
    appendUtf8(out, cell.character);
    cursorRow = row;
    // Without line wrap the cursor stays put after the last column.
    cursorColumn = column + 1 < kGridColumns ? column + 1 : -1;
  }

  // Null on the first call and after a move; otherwise the existing grid is overwritten.
  if (!last_) last_ = std::make_unique<TerminalGrid>();
  *last_ = grid;
  lastTop_ = top;
  lastLeft_ = left;
  return out;
}

}  // namespace norvek
