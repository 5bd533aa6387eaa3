#include "app/commands/input_doubts.h"

#include <algorithm>

#include "analysis/noise/input_checks.h"

namespace norvek {

std::vector<std::string> inputDoubts(const AnalyzeRequest& request, const Calculation& calculation,
                                     const LoopReport* report, std::span<const VaryOption> varied) {
  analysis::CheckedValues values{.noise = request.noise ? &*request.noise : nullptr,
                                 .given = request.given ? &*request.given : nullptr};
  if (std::ranges::none_of(varied, [](const VaryOption& v) { return v.input == InputId::Ip; }))
    values.pumpCurrent = calculation.parameters.Ip;
  std::vector<double> phaseErrors;
  if (report)
    for (const NetworkReport& n : report->networks)
      if (n.noise && n.noise->phaseError) phaseErrors.push_back(*n.noise->phaseError);
  values.phaseErrors = phaseErrors;
  return analysis::describeDoubts(values);
}

}  // namespace norvek
