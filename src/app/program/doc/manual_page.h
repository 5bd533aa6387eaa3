// The manual page's source (scdoc) from its hand-written template: each
// line that is only a marker is replaced by a part made from the tables,
//
//   @SYNOPSIS@   a line per command
//   @OPTIONS@    the calculator's options (the display options)
//   @COMMANDS@   a subsection per batch command: what it does, its options
//   @VALUE_KEYS@ the keys that open each value's entry
//
// and every other line is kept as it is.
#pragma once

#include <string>
#include <string_view>

namespace norvek {

std::string manualPageSource(std::string_view pageTemplate);

}  // namespace norvek
