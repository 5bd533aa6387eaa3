/*
 * Wraps the analysis library's constraint parser as an option reader, turning its refusals into
 * usage errors, and lists figure names for the options that offer them.
 */
#include "app/options/requirement_option.h"

#include <variant>

#include "analysis/figures/figure_table.h"
#include "app/options/option_readers.h"
#include "app/options/usage_error.h"

namespace norvek {

analysis::Requirement readRequirement(std::string_view option, const std::string& text) {
  auto parsed = analysis::parseRequirement(text);
  if (const auto* refusal = std::get_if<analysis::RequirementRefusal>(&parsed))
    throw UsageError(refusalOf(option, text) + analysis::describe(*refusal));
  return std::get<analysis::Requirement>(std::move(parsed));
}

std::vector<std::string> figureNames(bool quantitiesOnly) {
  std::vector<std::string> names;
  // whyNotAQuantity gives a reason only for a figure that is not a quantity, so an empty result
  // keeps the name.
  for (const analysis::Figure& f : analysis::kFigures)
    if (!quantitiesOnly || !analysis::whyNotAQuantity(f)) names.emplace_back(f.name);
  return names;
}

}  // namespace norvek
