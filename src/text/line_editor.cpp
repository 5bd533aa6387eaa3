/*
 * Maps the bytes of a key to a role, then applies that role to the line, the cursor and the insert
 * flag. handleKey looks the role up with roleOf, drops insert mode where the role asks for it, and
 * hands the work to writeCharacter, writeBlanks, erase or moveTo. These change the state and build
 * the EditResult, so the redraw range comes from the same place as the change. The cursor stays
 * within 0..length(), which lets the helpers index the line without checking.
 */
#include "text/line_editor.h"

#include <array>
#include <cstddef>

#include "text/pc_keys.h"

namespace norvek {
namespace {

// What a key does in the line.
enum class Role : std::uint8_t {
  Write,
  Backspace,
  Delete,
  Left,
  Right,
  Home,
  End,
  WordLeft,
  WordRight,
  DeleteToEnd,
  DeleteLine,
  Tab,
  ToggleInsert,
  Enter,
  Break,
  LineFeed,  // Ctrl+J: leaves overwrite mode, nothing else
  Silent,    // function keys
  NoRole,    // nothing, with the bell
};

// Roles of the control codes 0..31. The codes not named here (Ctrl+G, L, T,
// ^, _ and a lone byte 0) have no role.
constexpr std::array<Role, 32> kControlRoles = [] {
  // Value initialization would make the entries Role::Write, the enumerator with value 0, so the
  // fill is what gives unnamed codes the bell.
  std::array<Role, 32> roles{};
  roles.fill(Role::NoRole);
  for (const char letter : {'A', 'D', 'O', 'P', 'Q', 'S', 'V', 'W', 'X', 'Y', 'Z'}) {
    // A control code is its letter minus '@' (64): 'A' is 65 and gives 1, and '\\' below is 92 and
    // gives 28.
    roles[letter - '@'] = Role::Write;
  }
  roles['B' - '@'] = Role::WordLeft;
  roles['C' - '@'] = Role::Break;
  roles['E' - '@'] = Role::DeleteToEnd;
  roles['F' - '@'] = Role::WordRight;
  roles[ascii::kBackspace] = Role::Backspace;
  roles[ascii::kTab] = Role::Tab;
  roles[ascii::kLineFeed] = Role::LineFeed;
  roles['K' - '@'] = Role::Home;
  roles[ascii::kEnter] = Role::Enter;
  roles['N' - '@'] = Role::End;
  roles['R' - '@'] = Role::ToggleInsert;
  roles['U' - '@'] = Role::DeleteLine;
  roles[ascii::kEsc] = Role::DeleteLine;
  roles['\\' - '@'] = Role::Right;
  roles[']' - '@'] = Role::Left;
  return roles;
}();

struct ScanRole {
  std::uint8_t scanCode;
  Role role;
};

constexpr std::array<ScanRole, 10> kScanRoles{{
    {scan::kCtrlBreak, Role::Break},
    {scan::kHome, Role::Home},
    {scan::kLeft, Role::Left},
    {scan::kRight, Role::Right},
    {scan::kEnd, Role::End},
    {scan::kInsert, Role::ToggleInsert},
    {scan::kDelete, Role::Delete},
    {scan::kCtrlLeft, Role::WordLeft},
    {scan::kCtrlRight, Role::WordRight},
    {scan::kCtrlEnd, Role::DeleteToEnd},
}};

// F1..F10, Shift/Ctrl/Alt+F1..F10, and F11, F12 with their shifted forms.
constexpr bool isFunctionKey(std::uint8_t scanCode) {
  // The ranges 59..68, 84..113 and 133..140 leave out the cursor keys between them, so Up (72)
  // falls through to NoRole and rings.
  return (scanCode >= scan::kF1 && scanCode <= scan::kF10) ||
         (scanCode >= scan::kShiftF1 && scanCode <= scan::kAltF10) ||
         (scanCode >= scan::kF11 && scanCode <= scan::kAltF12);
}

// The key must not be empty; handleKey checks that first. Bytes go through an unsigned type
// because a byte such as 200 could be negative as a char and pass the table's size test.
Role roleOf(std::string_view key) {
  const auto first = static_cast<std::uint8_t>(key[0]);
  if (key.size() == 1) return first < kControlRoles.size() ? kControlRoles[first] : Role::Write;
  if (key.size() != 2 || first != 0) return Role::NoRole;
  const auto scanCode = static_cast<std::uint8_t>(key[1]);
  for (const ScanRole& entry : kScanRoles) {
    if (entry.scanCode == scanCode) return entry.role;
  }
  return isFunctionKey(scanCode) ? Role::Silent : Role::NoRole;
}

// Keys that move or end or erase the line leave insert mode before they act.
constexpr bool endsInsertMode(Role role) {
  // ToggleInsert must stay out of this list: clearing the flag before flipping it would turn
  // insert mode on at each press and never off. Writing, Backspace, Delete and Tab keep the mode.
  switch (role) {
    case Role::Left:
    case Role::Right:
    case Role::Home:
    case Role::End:
    case Role::WordLeft:
    case Role::WordRight:
    case Role::DeleteToEnd:
    case Role::DeleteLine:
    case Role::Enter:
    case Role::LineFeed:
      return true;
    default:
      return false;
  }
}

// Words are runs of ASCII letters and digits.
constexpr bool isWordCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

EditResult LineEditor::unchanged(bool bell) const {
  return {EditAction::None, length(), length(), cursor_, bell};
}

EditResult LineEditor::moveTo(int index) {
  // A move to the same place, such as Home at index 0, reports None instead of Moved, and without
  // the bell.
  if (index == cursor_) return unchanged();
  cursor_ = index;
  return {EditAction::Moved, length(), length(), cursor_, false};
}

EditResult LineEditor::writeCharacter(char c) {
  const int oldLength = length();
  // Overwriting inside the line adds no length, so it still works when the line is full.
  const bool grows = insertMode_ || cursor_ == oldLength;
  if (grows && oldLength == kMaxLineLength) return unchanged(/*bell=*/true);
  if (insertMode_) {
    line_.insert(static_cast<std::size_t>(cursor_), 1, c);
  } else if (cursor_ == oldLength) {
    line_.push_back(c);
  } else {
    line_[static_cast<std::size_t>(cursor_)] = c;
  }
  // The redraw starts at the index just written, while the cursor ends up one past it.
  const int changedFrom = cursor_++;
  return {EditAction::Changed, changedFrom, oldLength, cursor_, false};
}

// Blanks written one by one like typed spaces, so the length limit stops
// them part way, with the bell.
EditResult LineEditor::writeBlanks(int count) {
  EditResult result = unchanged();
  for (int i = 0; i < count; ++i) {
    const EditResult step = writeCharacter(' ');
    if (step.action == EditAction::None) {
      result.bell = true;
      break;
    }
    // The first blank supplies changedFrom and oldLength for the whole run; later ones only
    // advance the cursor. Tab at the end of a 253-character line asks for 3 blanks: two fit, the
    // third is refused, and the result is Changed from 253, cursor 255, with the bell.
    if (result.action == EditAction::None) result = step;
    result.cursor = step.cursor;
  }
  return result;
}

EditResult LineEditor::erase(int from, int count, int newCursor) {
  // Nothing to erase becomes a plain move, so Delete at the end or Esc on an empty line returns
  // None silently.
  if (count == 0) return moveTo(newCursor);
  const int oldLength = length();
  line_.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(count));
  cursor_ = newCursor;
  return {EditAction::Changed, from, oldLength, cursor_, false};
}

EditResult LineEditor::handleKey(std::string_view key) {
  if (key.empty()) return unchanged();
  const Role role = roleOf(key);
  // This comes before the switch so that a role acts in overwrite mode even when it then changes
  // nothing, as with Left at index 0.
  if (endsInsertMode(role)) insertMode_ = false;

  const int end = length();
  switch (role) {
    case Role::Write:
      return writeCharacter(key[0]);
    case Role::Backspace:
      if (cursor_ > 0) return erase(cursor_ - 1, 1, cursor_ - 1);
      return erase(0, end > 0 ? 1 : 0, 0);
    case Role::Delete:
      return erase(cursor_, cursor_ < end ? 1 : 0, cursor_);
    case Role::Left:
      return moveTo(cursor_ > 0 ? cursor_ - 1 : 0);
    case Role::Right:
      // At the end the blank goes through writeCharacter, so a line of 255 characters refuses it
      // with the bell.
      return cursor_ < end ? moveTo(cursor_ + 1) : writeCharacter(' ');
    case Role::Home:
      return moveTo(0);
    case Role::End:
      return moveTo(end);
    // Skips separators leftward, then the word itself. In "12 + 34" the cursor goes from 7 to 5,
    // and from 5 over " + " to 0.
    case Role::WordLeft: {
      int i = cursor_;
      while (i > 0 && !isWordCharacter(line_[static_cast<std::size_t>(i - 1)])) --i;
      // No word before the cursor: it stays where it is.
      if (i == 0) return unchanged();
      while (i > 0 && isWordCharacter(line_[static_cast<std::size_t>(i - 1)])) --i;
      return moveTo(i);
    }
    // Leaves the current word, then the separators after it: in "12 + 34" from 0 to 5. With no
    // further word the cursor lands at the end, unlike WordLeft, which stays put.
    case Role::WordRight: {
      int i = cursor_;
      while (i < end && isWordCharacter(line_[static_cast<std::size_t>(i)])) ++i;
      while (i < end && !isWordCharacter(line_[static_cast<std::size_t>(i)])) ++i;
      return moveTo(i);
    }
    case Role::DeleteToEnd:
      return erase(cursor_, end - cursor_, cursor_);
    case Role::DeleteLine:
      return erase(0, end, 0);
    case Role::Tab:
      // The count is 1..8: a cursor at 3 gives 5 blanks, one already on a stop at 8 gives 8. In
      // overwrite mode they replace the characters they pass over.
      return writeBlanks(kTabWidth - cursor_ % kTabWidth);
    case Role::ToggleInsert:
      // The result says None although the flag changed; a caller that shows the mode has to read
      // insertMode().
      insertMode_ = !insertMode_;
      return unchanged();
    case Role::Enter:
      // The line and cursor are left as they are, so the finished text can still be read through
      // line().
      return {EditAction::Enter, end, end, cursor_, false};
    case Role::Break:
      return {EditAction::Break, end, end, cursor_, false};
    case Role::LineFeed:
    case Role::Silent:
      return unchanged();
    case Role::NoRole:
      return unchanged(/*bell=*/true);
  }
  return unchanged(/*bell=*/true);
}

}  // namespace norvek
