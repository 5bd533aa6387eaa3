/*
 * Keeps a screen of text and graphics as one page of colour indexes, so scrolling and clearing
 * affect both alike. Text runs byte by byte through putByte, which wraps, and endLine, which
 * scrolls inside the text rows. Graphics calls turn logical coordinates into pixels through
 * mapping_, draw within clip_ and leave the turtle pen where they ended. mapping_ depends on clip_
 * and window_ and has to be rebuilt when either changes. Arguments are checked before the page is
 * touched, and what alters the picture ends in changed().
 */
#include "console/console.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "base/runtime_error.h"
#include "console/font.h"
#include "text/numeric_template.h"

namespace norvek {
namespace {

constexpr int kColours = 16;
constexpr int kMaxChannel = 63;
constexpr int kLastRow = kGridRows;            // always addressable
// A cursor position of its own: the wrap waits for the next byte, so a text that just fills the
// row causes no blank line after it.
constexpr int kWrapColumn = kGridColumns + 1;  // the row is full
constexpr std::uint8_t kBackground = 0;

// The 16 colours of the VGA 16-colour modes, in 6-bit channels.
constexpr Palette kDefaultPalette = {{
    {0, 0, 0},
    {0, 0, 42},
    {0, 42, 0},
    {0, 42, 42},
    {42, 0, 0},
    {42, 0, 42},
    {42, 21, 0},
    {42, 42, 42},
    {21, 21, 21},
    {21, 21, 63},
    {21, 63, 21},
    {21, 63, 63},
    {63, 21, 21},
    {63, 21, 63},
    {63, 63, 21},
    {63, 63, 63},
}};

// A glyph row of 8 bits spread to 8 pixel bytes of 0 or 1, leftmost pixel
// (bit 7) in the first byte whatever the machine's byte order.
constexpr std::array<std::uint64_t, 256> kSpreadRow = [] {
  std::array<std::uint64_t, 256> table{};
  for (unsigned bits = 0; bits < 256; ++bits) {
    std::array<std::uint8_t, kCellWidth> row{};
    for (int bit = 0; bit < kCellWidth; ++bit) row[bit] = (bits >> (7 - bit)) & 1;
    // The cast keeps the bytes in memory order, which the memcpy in drawCell writes back
    // unchanged. Bits 0x81 give 1 in the first and last byte and 0 between.
    table[bits] = std::bit_cast<std::uint64_t>(row);
  }
  return table;
}();

[[noreturn]] void illegal() {
  throw RuntimeError(ErrorNumber::IllegalFunctionCall);
}

void requireColour(int colour) {
  if (colour < 0 || colour >= kColours) illegal();
}

// Callers fetch the colour first, so a bad one throws before anything is drawn.
std::uint8_t colourOr(std::optional<int> colour, int fallback) {
  const int chosen = colour.value_or(fallback);
  requireColour(chosen);
  return static_cast<std::uint8_t>(chosen);
}

}  // namespace

Console::Console() {
  setGraphicsMode();
}

void Console::restore(const Console& saved) {
  // Read before the assignment, which overwrites it with the saved one.
  const std::uint64_t revision = revision_;
  *this = saved;
  // Ahead of both numbers, so the restored page never carries a revision already used on either
  // side: 12 now and 7 saved give 13.
  revision_ = std::max(revision, saved.revision_) + 1;
}

void Console::setGraphicsMode() {
  page_.pixels.fill(kBackground);
  palette_ = kDefaultPalette;
  textColour_ = 15;
  windowTop_ = 1;
  windowBottom_ = 29;
  cursorRow_ = 1;
  cursorColumn_ = 1;
  // Set before the mapping and the turtle's centre, which are derived from it.
  clip_ = kWholePage;
  window_.reset();
  mapping_ = LogicalMapping(clip_);
  turtle_ = TurtlePen{};
  turtle_.position = clip_.centre();
  turtle_.colour = static_cast<std::uint8_t>(textColour_);
  changed();
}

// Red is in the lowest byte, then green, then blue, each 0 to 63: 63 is full red, 63·65536 =
// 4128768 full blue. Pixels hold indexes, so what is already drawn in this colour changes with it.
void Console::setPaletteEntry(int index, std::int32_t colourValue) {
  requireColour(index);
  // -1 leaves the entry as it is, though the index is still checked. Other negative values have
  // bits set in the top byte and are refused below.
  if (colourValue == -1) return;
  const auto value = static_cast<std::uint32_t>(colourValue);
  const unsigned red = value & 0xFF;
  const unsigned green = (value >> 8) & 0xFF;
  const unsigned blue = (value >> 16) & 0xFF;
  if ((value >> 24) != 0 || red > kMaxChannel || green > kMaxChannel || blue > kMaxChannel) {
    illegal();
  }
  palette_[index] = {static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                     static_cast<std::uint8_t>(blue)};
  changed();
}

// Also the ink of lines and circles drawn without a colour. Text already on the page keeps its
// own.
void Console::setTextColour(int colour) {
  requireColour(colour);
  textColour_ = colour;
}

void Console::moveCursor(int row, int column) {
  // The last row can be reached even when it lies outside the text rows; endLine brings the cursor
  // back from there.
  const bool rowOk = row == kLastRow || (row >= windowTop_ && row <= windowBottom_);
  if (!rowOk || column < 1 || column > kGridColumns) illegal();
  cursorRow_ = row;
  cursorColumn_ = column;
}

void Console::setTextRows(int top, int bottom) {
  if (top < 1 || top > bottom || bottom > kGridRows) illegal();
  windowTop_ = top;
  windowBottom_ = bottom;
  cursorRow_ = top;
  cursorColumn_ = 1;
}

// A text too long for the rest of the row starts on a new one. From column 1 that would gain
// nothing, so there it simply wraps at the right edge.
void Console::printLine(std::string_view bytes) {
  const auto columnsLeft = static_cast<std::size_t>(kWrapColumn - cursorColumn_);
  if (bytes.size() > columnsLeft && cursorColumn_ != 1) endLine();
  putText(bytes);
  endLine();
}

// Unlike printLine this does not look for room first: a text that reaches the right edge is split
// there.
void Console::printFormatted(std::string_view templateText, float value) {
  putText(formatTemplate(templateText, value));
  endLine();
}

void Console::printFormatted(std::string_view templateText, double value) {
  putText(formatTemplate(templateText, value));
  endLine();
}

void Console::printFormatted(std::string_view templateText, std::int32_t value) {
  putText(formatTemplate(templateText, value));
  endLine();
}

void Console::putByte(std::uint8_t byte) {
  // Carries out the wrap left pending by the byte that filled the row.
  if (cursorColumn_ == kWrapColumn) endLine();
  drawCell(cursorRow_, cursorColumn_, byte);
  ++cursorColumn_;
}

void Console::putText(std::string_view bytes) {
  for (const char c : bytes) putByte(static_cast<std::uint8_t>(c));
}

void Console::endLine() {
  cursorColumn_ = 1;
  // From the last row below the text rows, the cursor goes to their bottom row, which then
  // scrolls. With rows 1 to 29, printing continues in a blank row 29 and the last row stays
  // untouched.
  if (cursorRow_ == kLastRow && windowBottom_ < kLastRow) cursorRow_ = windowBottom_;
  if (cursorRow_ == windowBottom_) {
    scrollWindow();
  } else {
    ++cursorRow_;
  }
}

// Paints the whole cell, ink and colour 0, so the character that was there needs no erasing.
void Console::drawCell(int row, int column, std::uint8_t byte) {
  const Glyph& glyph = fontGlyphs()[byte];
  // At most 15, so the multiplication below cannot carry from one pixel's byte into the next.
  const auto ink = static_cast<std::uint8_t>(textColour_);
  const int x = (column - 1) * kCellWidth;
  const int y = (row - 1) * kCellHeight;
  for (int line = 0; line < kCellHeight; ++line) {
    // Each byte of the spread row is 0 or 1, so the product is 0 or ink.
    const std::uint64_t pixels = kSpreadRow[glyph[line]] * ink;
    std::memcpy(&page_.at(x, y + line), &pixels, kCellWidth);
  }
  changed();
}

// Rows top+1…bottom move up one text row over the whole page width, graphics
// and all; the bottom row becomes colour 0.
void Console::scrollWindow() {
  // Rows count from 1. The row after the bottom one serves as the end of the range.
  const auto rowStart = [&](int row) {
    return page_.pixels.begin() + (row - 1) * kCellHeight * kPageWidth;
  };
  // The ranges overlap, which std::copy allows because the destination starts before the source.
  // With a single text row nothing is copied and only the fill remains.
  std::copy(rowStart(windowTop_ + 1), rowStart(windowBottom_ + 1), rowStart(windowTop_));
  std::fill(rowStart(windowBottom_), rowStart(windowBottom_ + 1), kBackground);
  changed();
}

void Console::clearScreen(std::optional<int> mode) {
  if (mode && *mode != 0 && *mode != 1) illegal();
  // False for an absent mode, so that case clears the viewport just as mode 1 does, and the text
  // cursor stays where it is.
  if (mode == 0) {
    page_.pixels.fill(kBackground);
    cursorRow_ = windowTop_;
    cursorColumn_ = 1;
  } else {
    fillRect(page_, clip_, kBackground);
  }
  resetPen();
  changed();
}

// Turtle scale and angle are never changed by any command string, so the
// pen is all there is to reset.
void Console::resetPen() {
  // The pen's colour is kept.
  turtle_.position = clip_.centre();
}

void Console::setViewport(int x1, int y1, int x2, int y2, std::optional<int> fill,
                          std::optional<int> border) {
  // Opposite corners may come in either order.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const PixelRect rect{x1, y1, x2, y2};
  if (x1 == x2 || y1 == y2 || !kWholePage.contains(x1, y1) || !kWholePage.contains(x2, y2)) {
    illegal();
  }
  // Both colours are checked before the fill, so a bad border colour does not leave a filled
  // rectangle behind.
  if (fill) requireColour(*fill);
  if (border) requireColour(*border);

  if (fill) fillRect(page_, rect, static_cast<std::uint8_t>(*fill));
  if (border) {
    const auto ink = static_cast<std::uint8_t>(*border);
    // The border runs one pixel outside the viewport and is therefore clipped to the whole page;
    // along a page edge that side falls away.
    const PixelPoint topLeft{x1 - 1, y1 - 1};
    const PixelPoint topRight{x2 + 1, y1 - 1};
    const PixelPoint bottomLeft{x1 - 1, y2 + 1};
    const PixelPoint bottomRight{x2 + 1, y2 + 1};
    drawSegment(page_, kWholePage, topLeft, topRight, ink);
    drawSegment(page_, kWholePage, topRight, bottomRight, ink);
    drawSegment(page_, kWholePage, bottomRight, bottomLeft, ink);
    drawSegment(page_, kWholePage, bottomLeft, topLeft, ink);
  }
  clip_ = rect;
  // A logical window outlives the change of viewport: the same coordinates are spread over the new
  // rectangle.
  mapping_ = window_ ? LogicalMapping(clip_, window_->wx1, window_->wy1, window_->wx2, window_->wy2)
                     : LogicalMapping(clip_);
  resetPen();
  changed();
}

void Console::setLogicalWindow(float wx1, float wy1, float wx2, float wy2) {
  // Must come before the comparisons, since a NaN would pass both the swaps and the equality test.
  if (!std::isfinite(wx1) || !std::isfinite(wy1) || !std::isfinite(wx2) || !std::isfinite(wy2)) {
    illegal();
  }
  if (wx1 > wx2) std::swap(wx1, wx2);
  if (wy1 > wy2) std::swap(wy1, wy2);
  // A window without width or height would leave no scale to map with.
  if (wx1 == wx2 || wy1 == wy2) illegal();
  window_ = Window{wx1, wy1, wx2, wy2};
  mapping_ = LogicalMapping(clip_, wx1, wy1, wx2, wy2);
}

void Console::erasePoint(int x, int y) {
  const PixelPoint p = mapping_.toPixel(x, y);
  if (clip_.contains(p.x, p.y)) page_.at(p.x, p.y) = kBackground;
  turtle_.colour = kBackground;
  // The pen moves here even when the point lies outside the viewport and no pixel was cleared.
  turtle_.position = p;
  changed();
}

void Console::drawLine(int x1, int y1, int x2, int y2, std::optional<int> colour) {
  const std::uint8_t ink = colourOr(colour, textColour_);
  const PixelPoint from = mapping_.toPixel(x1, y1);
  const PixelPoint to = mapping_.toPixel(x2, y2);
  drawSegment(page_, clip_, from, to, ink);
  turtle_.colour = ink;
  turtle_.position = to;
  changed();
}

void Console::drawCircle(int x, int y, float radius, std::optional<int> colour) {
  const std::uint8_t ink = colourOr(colour, textColour_);
  const PixelPoint centre = mapping_.toPixel(x, y);
  const int r = mapping_.toPixelLength(radius);
  // A negative pixel length is reported as Overflow, before the ring is drawn or the pen moved.
  if (r < 0) throw RuntimeError(ErrorNumber::Overflow);
  drawRing(page_, clip_, centre, r, ink);
  turtle_.colour = ink;
  turtle_.position = centre;
  changed();
}

void Console::drawTurtle(DrawString commands, std::span<const TurtleVariable> variables) {
  // Run on a copy so that a failing string changes nothing.
  TurtlePen pen = turtle_;
  strokes_.clear();
  runTurtle(commands, variables, pen, strokes_);
  // Drawing starts only once the whole string has run, so an error late in it leaves no partial
  // figure.
  for (const TurtleStroke& stroke : strokes_) {
    drawSegment(page_, clip_, stroke.from, stroke.to, stroke.colour);
  }
  turtle_ = pen;
  changed();
}

// The span refers to the list's own array, which lives until the call returns.
void Console::drawTurtle(DrawString commands, std::initializer_list<TurtleVariable> variables) {
  drawTurtle(commands, std::span<const TurtleVariable>(variables.begin(), variables.size()));
}

}  // namespace norvek
