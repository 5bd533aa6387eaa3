#include "analysis/explore/requirement.h"

#include "analysis/numerics/engineering_value.h"

namespace norvek::analysis {
namespace {

constexpr std::string_view kOperatorCharacters = "<>=!";

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

RequirementFailure failure(RequirementError error, std::string_view text, std::string_view why) {
  return {error, "'" + std::string(text) + "': " + std::string(why)};
}

}  // namespace

std::variant<Requirement, RequirementFailure> parseRequirement(std::string_view text) {
  const auto start = text.find_first_of(kOperatorCharacters);
  if (start == std::string_view::npos)
    return failure(RequirementError::UnknownOperator, text, "no <= or >=");
  auto end = text.find_first_not_of(kOperatorCharacters, start);
  if (end == std::string_view::npos) end = text.size();
  const std::string_view op = text.substr(start, end - start);
  if (op != "<=" && op != ">=")
    return failure(RequirementError::UnknownOperator, text,
                   "unknown operator '" + std::string(op) + "' (use <= or >=)");
  const std::string_view figure = trimmed(text.substr(0, start));
  if (figure.empty()) return failure(RequirementError::MissingFigure, text, "no figure");
  const std::string_view value = trimmed(text.substr(end));
  if (value.empty()) return failure(RequirementError::MissingValue, text, "no value");
  const auto limit = parseEngineering(value);
  if (!limit)
    return failure(RequirementError::BadNumber, text, "'" + std::string(value) + "' is no number");
  return Requirement{std::string(figure), op == "<=" ? Relation::AtMost : Relation::AtLeast,
                     limit->value};
}

}  // namespace norvek::analysis
