// The line entry of the console: a prompt, one typed and edited line, and
// the number it holds, asked for again until the line holds exactly one.
//
// Everything is written with the console's printing rules in the current
// text colour: the typed text wraps at column 80 and scrolls the text
// window at its bottom row. A rejected line leaves one row untouched, then
// "Redo from start" (after "Overflow" or "Type mismatch" when the number
// does not fit the variable), and the question is asked again at column 1
// of the next row.
#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

#include "screen/console_io.h"
#include "text/entry_parser.h"

namespace norvek {

inline constexpr std::string_view kRedoFromStart = "Redo from start";

// Ctrl+C or Ctrl+Break typed while a line is read: the run ends. The
// console cursor stands where the line's cursor stood, for "*Break*".
struct BreakRequested {};

// Prints the prompt and "? " at the cursor, reads lines until one is
// accepted and returns its value. Leaves the cursor at column 1 of the row
// below the row where the cursor stood when Enter was pressed. Waits for
// keys through `io`; throws BreakRequested on a break and lets the back
// end's InputEnded through.
EntryValue readNumber(ConsoleIo& io, std::string_view prompt, EntryType type);

}  // namespace norvek
