#include "analysis/explore/requirement.h"

#include "analysis/numerics/engineering_value.h"

namespace norvek::analysis {
namespace {

constexpr std::string_view kOperatorCharacters = "<>=!";

using Parsed = std::variant<Requirement, RequirementFailure>;

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

RequirementFailure failure(RequirementError error, std::string_view subject,
                           const Figure* figure = nullptr) {
  return {error, std::string(subject), figure, std::nullopt};
}

bool isRequirable(const Figure& f) {
  return f.kind() != FigureKind::Category;
}

// "linear" or "!linear": a flag that must be yes or no.
Parsed flagRequirement(std::string_view text) {
  const bool no = text.starts_with('!');
  const std::string_view name = trimmed(text.substr(no ? 1 : 0));
  if (name.empty()) return failure(RequirementError::MissingFigure, text);
  const Figure* figure = findFigure(name);
  if (!figure) {
    if (!no) return failure(RequirementError::NoOperator, text);
    return failure(RequirementError::UnknownFigure, name);
  }
  switch (figure->kind()) {
    case FigureKind::Flag:
      break;
    case FigureKind::Quantity:
      return failure(no ? RequirementError::NotAFlag : RequirementError::NoOperator, name, figure);
    case FigureKind::Category:
      return failure(RequirementError::NotAQuantity, name, figure);
  }
  return Requirement{figure, no ? Relation::AtMost : Relation::AtLeast, no ? 0.0 : 1.0, {}};
}

// The limit of a quantity: a number with the prefixes, and the figure's own
// unit if any.
std::variant<double, RequirementFailure> readLimit(const Figure& figure, std::string_view text) {
  const WrittenValue written = splitUnit(text);
  if (written.unit && written.unit->symbol != figure.unit.symbol) {
    RequirementFailure f = failure(RequirementError::WrongUnit, written.number, &figure);
    f.written = written.unit;
    return f;
  }
  const std::optional<double> limit = parseScaled(trimmed(written.number));
  if (!limit) return failure(RequirementError::BadNumber, text, &figure);
  return *limit;
}

// A relation of a quantity to a limit: FIGURE<=LIMIT or FIGURE>=LIMIT.
Parsed comparison(std::string_view text) {
  const auto start = text.find_first_of(kOperatorCharacters);
  auto end = text.find_first_not_of(kOperatorCharacters, start);
  if (end == std::string_view::npos) end = text.size();
  const std::string_view op = text.substr(start, end - start);
  if (op != "<=" && op != ">=") return failure(RequirementError::UnknownOperator, op);
  const std::string_view name = trimmed(text.substr(0, start));
  if (name.empty()) return failure(RequirementError::MissingFigure, text);
  const std::string_view value = trimmed(text.substr(end));
  if (value.empty()) return failure(RequirementError::MissingValue, text);
  const Figure* figure = findFigure(name);
  if (!figure) return failure(RequirementError::UnknownFigure, name);
  if (figure->kind() != FigureKind::Quantity)
    return failure(RequirementError::NotAQuantity, name, figure);
  auto limit = readLimit(*figure, value);
  if (auto* f = std::get_if<RequirementFailure>(&limit)) return std::move(*f);
  return Requirement{
      figure, op == "<=" ? Relation::AtMost : Relation::AtLeast, std::get<double>(limit), {}};
}

}  // namespace

Parsed parseRequirement(std::string_view text) {
  const std::string_view whole = trimmed(text);
  // A flag alone has no operator but the '!' that negates it.
  const bool alone = whole.find_first_of(kOperatorCharacters, whole.starts_with('!') ? 1 : 0) ==
                     std::string_view::npos;
  Parsed parsed = alone ? flagRequirement(whole) : comparison(whole);
  if (auto* r = std::get_if<Requirement>(&parsed)) r->text = std::string(text);
  return parsed;
}

std::string describe(const RequirementFailure& f) {
  switch (f.error) {
    case RequirementError::NoOperator:
      return "no <= or >=";
    case RequirementError::UnknownOperator:
      return "unknown operator '" + f.subject + "' (use <= or >=)";
    case RequirementError::MissingFigure:
      return "no figure";
    case RequirementError::MissingValue:
      return "no value";
    case RequirementError::UnknownFigure:
      return noSuchFigure(f.subject, isRequirable);
    case RequirementError::NotAQuantity: {
      std::string why = whyNotAQuantity(*f.figure).value_or("");
      if (f.figure->kind() == FigureKind::Flag)
        why += "; require it as " + f.subject + " or !" + f.subject;
      return why;
    }
    case RequirementError::NotAFlag:
      return f.subject + " is a quantity; require it as " + f.subject + "<=VALUE or " + f.subject +
             ">=VALUE";
    case RequirementError::WrongUnit: {
      const std::string examples =
          f.subject + ", " + f.subject + std::string(f.figure->unit.symbol);
      return wrongUnitText(*f.written, f.figure->name, f.figure->unit, examples);
    }
    case RequirementError::BadNumber:
      return "'" + f.subject + "' is no number";
  }
  return {};
}

}  // namespace norvek::analysis
