// The warnings of a command's values that are almost surely a slip of a sign
// or a unit, and of a phase error past the linear noise model: the one call
// of analysis::doubtfulValues for the commands that analyse networks.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "app/options/analyze_options.h"
#include "app/options/vary_option.h"
#include "app/report/network_report.h"
#include "calculation/calculation.h"

namespace norvek {

// The noise options and the given parts of `request`; the calculation's Ip
// unless one of `varied` (a sweep's axes, optimize's ranges) is Ip, whose
// ends the entry has taken; the phase error of each network of `report`,
// when there is one.
std::vector<std::string> inputDoubts(const AnalyzeRequest& request, const Calculation& calculation,
                                     const LoopReport* report,
                                     std::span<const VaryOption> varied = {});

}  // namespace norvek
