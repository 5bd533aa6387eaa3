#include "screen/help_pages.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "screen/help_texts.h"
#include "text/pc_keys.h"

namespace norvek {
namespace {

enum class HelpKey { Ignore, NextPage, Leave };

// Esc and F7 are matched on the last byte, so also a two-byte key with that
// scan code and the one-byte key with that code; the space bar on the whole
// key. Page Down does nothing on the first page.
HelpKey classify(std::string_view key, std::size_t page) {
  if (key.empty()) return HelpKey::Ignore;
  const auto last = static_cast<std::uint8_t>(key.back());
  if (last == ascii::kEsc || last == scan::kF7) return HelpKey::Leave;  // and "A"
  if (key == " ") return HelpKey::NextPage;
  if (last == scan::kPageDown && page > 0) return HelpKey::NextPage;  // and "Q"
  return HelpKey::Ignore;
}

void printPage(Console& console, const HelpPage& page) {
  if (page.clear == HelpClear::ModesOneAndZero) {
    console.clearScreen(1);
    console.clearScreen(0);
  } else {
    console.clearScreen();
  }
  console.moveCursor(page.lines.front().row, 1);
  for (const HelpLine& line : page.lines) {
    if (console.textColour() != line.colour) console.setTextColour(line.colour);
    std::string printed(static_cast<std::size_t>(line.column - 1), ' ');
    printed += line.text;
    console.printLine(printed);
  }
}

}  // namespace

void showHelpPages(Console& console, ConsoleIo& io) {
  console.setTextRows(1, 30);
  std::size_t page = 0;
  printPage(console, kHelpPages[page]);
  for (;;) {
    switch (classify(io.waitKey(), page)) {
      case HelpKey::Ignore:
        break;
      case HelpKey::NextPage:
        page = (page + 1) % kHelpPages.size();
        printPage(console, kHelpPages[page]);
        break;
      case HelpKey::Leave:
        console.clearScreen();
        console.setTextRows(1, 28);
        return;
    }
  }
}

}  // namespace norvek
