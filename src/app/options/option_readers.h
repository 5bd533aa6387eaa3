// The readers of option values that several commands share, and the words
// their refusals begin with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/options/option_value.h"

namespace norvek {

// "--round E5/E24: ", before why an option's text is refused.
std::string refusalOf(std::string_view option, std::string_view text);

// A text in quotes, as it was given: "frob".
std::string quoted(std::string_view text);

// A whole number in decimal digits alone; nothing for any other text or a
// value past 64 bits.
std::optional<std::uint64_t> readWhole(std::string_view text);

// The threads of a run, a sweep or an optimisation, 1 to 1024.
unsigned readThreads(std::string_view option, const std::string& text);
// The --threads given, else every processor this process may run on.
unsigned threadCount(const OptionValue<unsigned>& given);

// The text as it is, for a command that judges it later: with the file
// system, or beside other options.
std::string readText(std::string_view option, const std::string& text);

// A file to write or read, which must be named.
std::string readFileName(std::string_view option, const std::string& text);

}  // namespace norvek
