#include "screen/read_number.h"

#include <algorithm>
#include <string>

#include "base/runtime_error.h"
#include "text/line_editor.h"

namespace norvek {
namespace {

// The question ends in a blank; the typed text begins behind it.
constexpr std::string_view kQuestion = "? ";

// The typed line as it stands on the grid. Its first character goes to
// (row_, column_) — column 81 when the question filled its row, so the text
// starts on the next row — and every scroll of the window moves it up by one
// row. Characters scrolled out above the window are no longer drawn.
class EchoedLine {
 public:
  explicit EchoedLine(Console& console)
      : console_(console), row_(console.cursorRow()), column_(console.cursorColumn()) {}

  // Shows the line again from the first changed position and blanks the
  // cells that removed characters have left over.
  void redraw(const std::string& line, const EditResult& edit) {
    const int length = static_cast<int>(line.size());
    for (int i = edit.changedFrom; i < length; ++i) draw(i, static_cast<std::uint8_t>(line[i]));
    for (int i = std::max(length, edit.changedFrom); i < edit.oldLength; ++i) draw(i, ' ');
  }

  // Puts the console cursor where the line's cursor stands: on the
  // character at `index`, or behind the last one at the end of the line,
  // which is column 81 when the text ends in column 80.
  void placeCursor(const std::string& line, int index) {
    const int length = static_cast<int>(line.size());
    if (index < length) {
      const LineCell cell = lineCell(column_, index);
      console_.moveCursor(visibleRow(row_ + cell.rowOffset), cell.column);
      return;
    }
    // Behind the character before the cursor (the question's blank for an
    // empty line): rewriting that character leaves the cursor just after it,
    // also in column 81, which moveCursor cannot reach.
    const int row = index == 0 ? row_ : row_ + lineCell(column_, index - 1).rowOffset;
    const int column = index == 0 ? column_ : lineCell(column_, index - 1).column + 1;
    if (column == 1) {
      console_.moveCursor(visibleRow(row), 1);
      return;
    }
    const std::uint8_t before = index == 0 ? kQuestion.back() : line[index - 1];
    console_.moveCursor(visibleRow(row), column - 1);
    console_.putByte(before);
  }

 private:
  void draw(int index, std::uint8_t byte) {
    const LineCell cell = lineCell(column_, index);
    int row = row_ + cell.rowOffset;
    while (row > console_.windowBottom()) {
      scroll();
      --row;
    }
    if (row < console_.windowTop()) return;
    console_.moveCursor(row, cell.column);
    console_.putByte(byte);
  }

  // A line end on the window's bottom row scrolls the window up by one row.
  void scroll() {
    console_.moveCursor(console_.windowBottom(), 1);
    console_.endLine();
    --row_;
  }

  int visibleRow(int row) const { return std::max(row, console_.windowTop()); }

  Console& console_;
  int row_;
  int column_;
};

// Reads one line through Enter and leaves the cursor at column 1 of the row
// below the row where the cursor stood.
std::string readLine(ConsoleIo& io) {
  Console& console = io.console();
  EchoedLine echo(console);
  LineEditor editor;
  for (;;) {
    const EditResult edit = editor.handleKey(io.waitKey());
    if (edit.bell) io.bell();
    switch (edit.action) {
      case EditAction::Changed:
        echo.redraw(editor.line(), edit);
        break;
      case EditAction::Enter:
        echo.placeCursor(editor.line(), editor.cursor());
        console.endLine();
        return editor.line();
      case EditAction::Break:
        echo.placeCursor(editor.line(), editor.cursor());
        throw BreakRequested{};
      case EditAction::None:
      case EditAction::Moved:
        break;
    }
  }
}

// The message printed before "Redo from start" for a number that does not
// fit its variable; empty for a line that holds no single number.
std::string_view conversionMessage(EntryOutcome outcome) {
  switch (outcome) {
    case EntryOutcome::Overflow:
      return errorMessage(static_cast<int>(ErrorNumber::Overflow));
    case EntryOutcome::TypeMismatch:
      return errorMessage(static_cast<int>(ErrorNumber::TypeMismatch));
    case EntryOutcome::Accepted:
    case EntryOutcome::RedoFromStart:
      break;
  }
  return {};
}

}  // namespace

EntryValue readNumber(ConsoleIo& io, std::string_view prompt, EntryType type) {
  Console& console = io.console();
  for (;;) {
    console.putText(prompt);
    console.putText(kQuestion);
    const EntryResult result = parseEntry(readLine(io), type);
    if (result.outcome == EntryOutcome::Accepted) return result.value;

    console.endLine();  // the row below the typed line stays as it was
    if (const std::string_view message = conversionMessage(result.outcome); !message.empty()) {
      console.putText(message);
      console.endLine();
    }
    console.putText(kRedoFromStart);
    console.endLine();
  }
}

}  // namespace norvek
