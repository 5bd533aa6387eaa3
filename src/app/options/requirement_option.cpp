#include "app/options/requirement_option.h"

#include <variant>

#include "app/options/usage_error.h"

namespace norvek {

std::vector<analysis::Requirement> readRequirements(const std::vector<std::string>& texts) {
  std::vector<analysis::Requirement> requirements;
  for (const std::string& text : texts) {
    auto parsed = analysis::parseRequirement(text);
    if (const auto* failure = std::get_if<analysis::RequirementFailure>(&parsed))
      throw UsageError("--require " + text + ": " + analysis::describe(*failure));
    requirements.push_back(std::get<analysis::Requirement>(std::move(parsed)));
  }
  return requirements;
}

}  // namespace norvek
