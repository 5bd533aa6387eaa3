#include "app/options/requirement_option.h"

#include <variant>

#include "app/options/option_readers.h"
#include "app/options/usage_error.h"

namespace norvek {

analysis::Requirement readRequirement(std::string_view option, const std::string& text) {
  auto parsed = analysis::parseRequirement(text);
  if (const auto* refusal = std::get_if<analysis::RequirementRefusal>(&parsed))
    throw UsageError(refusalOf(option, text) + analysis::describe(*refusal));
  return std::get<analysis::Requirement>(std::move(parsed));
}

}  // namespace norvek
