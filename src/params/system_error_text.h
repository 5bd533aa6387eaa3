// The text of a system error (an errno) as the program reports it, after
// the error's own message: "Device I/O error in field 1 (fv) (Input/output
// error)".
//
// The C libraries word their texts differently (the web build's says "I/O
// error"), and the program's output is to be the same on every target: the
// errnos a file operation gives have the GNU C library's texts here; any
// other errno gets the C library's own.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/runtime_error.h"

namespace norvek {

struct SystemErrorText {
  int errnoValue;
  std::string_view text;
};

std::string systemErrorText(int errnoValue);

// A file operation's error with its reason, as the commands report it:
// "Path/File access error: No such file or directory".
std::string fileErrorText(const RuntimeError& error);

// The errnos with a text of their own, for the tests.
std::span<const SystemErrorText> systemErrorTexts();

}  // namespace norvek
