// The constraints of --require, for analyze's Monte Carlo yield and for
// optimize: one reading of each text, and one wording of what is wrong.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/explore/requirement.h"

namespace norvek {

// The reader of one --require text. Throws UsageError quoting the option
// and the text for one that does not parse, names no figure, compares what
// is not a quantity, or gives a unit of another kind.
analysis::Requirement readRequirement(std::string_view option, const std::string& text);

// The figures' short names, in the table's order: all of them, or only the
// quantities (those a constraint compares, an objective or a map takes).
std::vector<std::string> figureNames(bool quantitiesOnly);

}  // namespace norvek
