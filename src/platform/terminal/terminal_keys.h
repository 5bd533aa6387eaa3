// The bytes a terminal sends for keys, turned into the keys of the PC
// keyboard (console/pc_keys.h): one byte for a key with a character code,
// or byte 0 and the PC scan code.
//
// Understood are the escape sequences of xterm and its followers, VT220,
// rxvt and the Linux console:
//   F1–F4     ESC O P..S, ESC [11~..14~, ESC [[A..D (Linux console)
//   F5–F12    ESC [15~, 17~..21~, 23~, 24~, ESC [[E (F5, Linux console)
//   arrows    ESC [A..D, ESC O A..D (application mode)
//   Home/End  ESC [H/F, ESC O H/F, ESC [1~/4~ (VT220), ESC [7~/8~ (rxvt)
//   Insert, Delete, Page Up, Page Down   ESC [2~, 3~, 5~, 6~
//   modifiers as xterm's second parameter (ESC [1;5D = Ctrl+Left,
//   ESC [18;2~ = Shift+F7) or as rxvt's final byte (ESC [8^ = Ctrl+End,
//   ESC [3$ = Shift+Delete), and rxvt's Ctrl+arrows ESC O a..d.
// Sequences of no key are swallowed whole, never typed; one that runs past
// 32 bytes is no key's at all, and its first 32 bytes are dropped.
//
// Other bytes: DEL (127) is Backspace (8); CR (13) is Enter; LF (10) stays
// Ctrl+J; a byte 0 (Ctrl+Space) is the PC's Ctrl+2, bytes 0, 3. From 0x80
// up, bytes are characters of the terminal's set: UTF-8 characters, or on
// an 8-bit terminal one byte each (ISO 8859-1, or the PC set itself). A
// character becomes its code-page-437 byte when the font has it and is
// dropped otherwise.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/terminal_charset.h"

namespace norvek {

// How long a lone Esc waits for the rest of an escape sequence. Terminals
// send a sequence in one write, so anything slower is the Esc key itself.
inline constexpr std::chrono::milliseconds kEscapeWait{50};

struct KeyParse {
  std::vector<std::string> keys;
  std::size_t consumed = 0;  // bytes used up; the rest waits for more input
};

// The keys at the start of `bytes`, sent by a terminal working in `charset`.
// Without `final`, an escape sequence or a UTF-8 character cut off at the
// end is left unconsumed for the next call.
// With `final` (no more bytes came within kEscapeWait, or the input ended)
// everything is consumed: a cut-off sequence is the Esc key followed by the
// bytes after it, a cut-off character is dropped.
KeyParse parseTerminalKeys(std::string_view bytes, bool final,
                           TerminalCharset charset = TerminalCharset::Utf8);

}  // namespace norvek
