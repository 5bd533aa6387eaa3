// The bash completion script, made from the option tables: the commands,
// each command's options, the values of an option that has a fixed set of
// them (each item of a comma-separated list too), and file names where an
// option takes a file.
#pragma once

#include <string>

namespace norvek {

std::string bashCompletionScript();

}  // namespace norvek
