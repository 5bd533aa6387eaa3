// The constraints of --require, for analyze's Monte Carlo yield and for
// optimize: one reading of each text, and one wording of what is wrong.
#pragma once

#include <string>
#include <vector>

#include "analysis/explore/requirement.h"

namespace norvek {

// Throws UsageError quoting the text for one that does not parse, names no
// figure, compares what is not a quantity, or gives a unit of another kind.
std::vector<analysis::Requirement> readRequirements(const std::vector<std::string>& texts);

}  // namespace norvek
