// Feeds arbitrary key sequences to the line editor. The input bytes are split
// into keys as the keyboard delivers them: byte 0 takes the next byte as its
// scan code, every other byte is a key of its own.
//
// Besides the bounds of line and cursor, the fuzzer keeps a model of the
// screen cells updated only through the redraw contract of EditResult and
// checks that it always shows exactly the line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/line_editor.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using norvek::EditAction;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  norvek::LineEditor editor;
  std::string screen(norvek::kMaxLineLength, ' ');

  std::size_t i = 0;
  while (i < input.size()) {
    const std::size_t keyLength = input[i] == '\0' && i + 1 < input.size() ? 2 : 1;
    const std::string_view key = input.substr(i, keyLength);
    i += keyLength;

    const std::string before = editor.line();
    const int cursorBefore = editor.cursor();
    const norvek::EditResult r = editor.handleKey(key);
    const std::string& line = editor.line();
    const int length = editor.length();

    check(length <= norvek::kMaxLineLength);
    check(editor.cursor() >= 0 && editor.cursor() <= length);
    check(r.cursor == editor.cursor());
    check(r.changedFrom >= 0 && r.changedFrom <= r.oldLength && r.changedFrom <= length);

    if (r.action == EditAction::Changed) {
      check(r.oldLength == static_cast<int>(before.size()));
      // Nothing before changedFrom may differ, or the redraw would miss it.
      const auto from = static_cast<std::size_t>(r.changedFrom);
      check(line.compare(0, from, before, 0, from) == 0);
    } else {
      check(line == before);
      check(r.changedFrom == length && r.oldLength == length);
      check((r.action == EditAction::Moved) == (editor.cursor() != cursorBefore));
    }
    if (r.action == EditAction::Enter) check(!editor.insertMode());

    for (int k = r.changedFrom; k < length; ++k) screen[k] = line[k];
    for (int k = length; k < r.oldLength; ++k) screen[k] = ' ';
    check(screen.compare(0, line.size(), line) == 0);
    check(screen.find_first_not_of(' ', line.size()) == std::string::npos);
  }
  return 0;
}
