// The line editor of the number entry: the typed line, the cursor in it and
// the insert flag, changed one key at a time.
//
// Pure state: the editor draws nothing and reads no keyboard. Each key
// returns what the screen must do, so the entry can echo the line with the
// console's printing rules and sound the bell itself.
//
// Keys are the byte strings the keyboard delivers: one byte for a key with a
// character code, or byte 0 followed by the PC scan code. Ctrl+Break arrives
// as the two bytes 0, 0.
//
// Key roles:
//   bytes 32..255, Ctrl+A, D, O, P, Q, S, V..Z   written at the cursor
//   Backspace (8, also Ctrl+H)                    delete left of the cursor;
//                                                 at the start: under it
//   Delete                                        delete under the cursor
//   Left, Ctrl+]        Right, Ctrl+\             one character; Right at the
//                                                 end writes a blank
//   Home, Ctrl+K        End, Ctrl+N               start / end of the line
//   Ctrl+Left, Ctrl+B   Ctrl+Right, Ctrl+F        previous / next word
//   Ctrl+End, Ctrl+E                              delete to the end
//   Esc, Ctrl+U                                   delete the whole line
//   Tab (9, also Ctrl+I)                          blanks to the next tab stop
//   Insert, Ctrl+R                                toggle insert mode
//   Enter (13, also Ctrl+M)                       end the line
//   Ctrl+C, Ctrl+Break                            break
//   Ctrl+J, function keys                         nothing, silently
//   everything else (Ctrl+G, Ctrl+L, Ctrl+T,      nothing, with the bell
//   Ctrl+^, Ctrl+_, a lone byte 0, cursor up and
//   down, Page Up/Down and other extended keys)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/grid_geometry.h"

namespace norvek {

// The longest line the entry holds; a key that would make it longer is
// refused with the bell.
inline constexpr int kMaxLineLength = 255;

// Columns between tab stops, counted from the start of the line.
inline constexpr int kTabWidth = 8;

enum class EditAction : std::uint8_t {
  None,     // the line and the cursor are as before (insert mode may differ)
  Changed,  // the line changed; the cursor may have moved as well
  Moved,    // only the cursor moved
  Enter,    // the line is complete
  Break,    // Ctrl+C or Ctrl+Break: the run ends
};

// What the screen must do after one key.
//
// The screen stays right by redrawing the line from changedFrom to its new
// end and blanking the cells from the new length up to oldLength. When
// action is not Changed, changedFrom and oldLength both equal the length of
// the line, so that redraw is empty.
struct EditResult {
  EditAction action = EditAction::None;
  int changedFrom = 0;  // first index whose character differs or is new
  int oldLength = 0;    // length of the line before the key
  int cursor = 0;       // cursor index after the key
  bool bell = false;    // the key was refused (in part) or has no role

  friend bool operator==(const EditResult&, const EditResult&) = default;
};

class LineEditor {
 public:
  // An empty line, cursor at its start, overwrite mode: the state at the
  // start of every line.
  LineEditor() = default;

  EditResult handleKey(std::string_view key);

  const std::string& line() const { return line_; }
  int length() const { return static_cast<int>(line_.size()); }
  int cursor() const { return cursor_; }
  bool insertMode() const { return insertMode_; }

 private:
  EditResult writeBlanks(int count);
  EditResult writeCharacter(char c);
  EditResult erase(int from, int count, int newCursor);
  EditResult moveTo(int index);
  EditResult unchanged(bool bell = false) const;

  std::string line_;
  int cursor_ = 0;
  bool insertMode_ = false;
};

// A character cell of the text grid, relative to the row where the typed
// text starts.
struct LineCell {
  int rowOffset = 0;  // rows below the starting row
  int column = 1;     // 1..80

  friend bool operator==(const LineCell&, const LineCell&) = default;
};

// Where the character of line index `index` is drawn when the typed text
// starts in column `startColumn` (1..81; 81 is a full row, where the first
// character wraps at once). The text runs on to column 80 and continues in
// column 1 of the next row; scrolling the window is up to the caller, which
// moves its starting row up with it.
constexpr LineCell lineCell(int startColumn, int index) {
  const int offset = startColumn - 1 + index;
  return {offset / kGridColumns, offset % kGridColumns + 1};
}

}  // namespace norvek
