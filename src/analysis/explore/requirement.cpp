/*
 * Turns a constraint's text into a Requirement or a refusal, and a refusal into words. The trimmed
 * text goes one of two ways: with no operator character past a leading '!' it is read as a flag,
 * otherwise it is split at its first run of such characters into figure, operator and limit. The
 * checks stop at the first fault, so a text with several gets one refusal. Once the name has been
 * found, a refusal carries the figure too, and describe relies on that for kinds and units.
 */
#include "analysis/explore/requirement.h"

#include "analysis/numerics/engineering_value.h"

namespace norvek::analysis {
namespace {

constexpr std::string_view kOperatorCharacters = "<>=!";

using Parsed = std::variant<Requirement, RequirementRefusal>;

// A text of blanks and tabs alone gives an empty view, which the callers take as a missing part.
// The result points into the caller's text and owns nothing.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

RequirementRefusal refusal(RequirementFault fault, std::string_view subject,
                           const Figure* figure = nullptr) {
  return {fault, std::string(subject), figure, std::nullopt};
}

// Passed to noSuchFigure, so that the list shown to the user leaves out the categories, which both
// ways of parsing refuse.
bool isRequirable(const Figure& f) {
  return f.kind() != FigureKind::Category;
}

// "linear" or "!linear": a flag that must be yes or no.
Parsed flagRequirement(std::string_view text) {
  const bool no = text.starts_with('!');
  const std::string_view name = trimmed(text.substr(no ? 1 : 0));
  if (name.empty()) return refusal(RequirementFault::MissingFigure, text);
  const Figure* figure = findFigure(name);
  if (!figure) {
    // An unknown word alone counts as a constraint without an operator; only with the '!' is it
    // reported as an unknown figure.
    if (!no) return refusal(RequirementFault::NoOperator, text);
    return refusal(RequirementFault::UnknownFigure, name);
  }
  // Only a flag gets past this switch. A quantity is refused by how it was written: "PM" lacks an
  // operator, "!PM" treats it as a flag.
  switch (figure->kind()) {
    case FigureKind::Flag:
      break;
    case FigureKind::Quantity:
      return refusal(no ? RequirementFault::NotAFlag : RequirementFault::NoOperator, name, figure);
    case FigureKind::Category:
      return refusal(RequirementFault::NotAQuantity, name, figure);
  }
  // "linear" becomes a value of at least 1 and "!linear" one of at most 0, so metBy needs no case
  // for flags. The empty text is filled in by parseRequirement.
  return Requirement{figure, no ? Relation::AtMost : Relation::AtLeast, no ? 0.0 : 1.0, {}};
}

// The limit of a quantity: a number with the prefixes, and the figure's own
// unit if any.
std::variant<double, RequirementRefusal> readLimit(const Figure& figure, std::string_view text) {
  const WrittenValue written = splitUnit(text);
  // A number without a unit passes and is taken in the figure's own unit. The refusal's subject is
  // the number alone, because describe builds its examples from it.
  if (written.unit && written.unit->symbol != figure.unit.symbol) {
    RequirementRefusal f = refusal(RequirementFault::WrongUnit, written.number, &figure);
    f.written = written.unit;
    return f;
  }
  const std::optional<double> limit = parseScaled(trimmed(written.number));
  if (!limit) return refusal(RequirementFault::BadNumber, text, &figure);
  return *limit;
}

// A relation of a quantity to a limit: FIGURE<=LIMIT or FIGURE>=LIMIT.
Parsed comparison(std::string_view text) {
  // Needs at least one operator character in the text, which parseRequirement has checked;
  // otherwise start would be npos and the substr below would throw.
  const auto start = text.find_first_of(kOperatorCharacters);
  auto end = text.find_first_not_of(kOperatorCharacters, start);
  if (end == std::string_view::npos) end = text.size();
  // The whole run is the operator, so "PM=>40" is refused with "=>" and "PM>==40" with ">==". In
  // "!linear>=1" the first run is the "!" itself, which is refused likewise.
  const std::string_view op = text.substr(start, end - start);
  if (op != "<=" && op != ">=") return refusal(RequirementFault::UnknownOperator, op);
  const std::string_view name = trimmed(text.substr(0, start));
  if (name.empty()) return refusal(RequirementFault::MissingFigure, text);
  const std::string_view value = trimmed(text.substr(end));
  if (value.empty()) return refusal(RequirementFault::MissingValue, text);
  const Figure* figure = findFigure(name);
  if (!figure) return refusal(RequirementFault::UnknownFigure, name);
  if (figure->kind() != FigureKind::Quantity)
    return refusal(RequirementFault::NotAQuantity, name, figure);
  auto limit = readLimit(*figure, value);
  if (auto* f = std::get_if<RequirementRefusal>(&limit)) return std::move(*f);
  return Requirement{
      figure, op == "<=" ? Relation::AtMost : Relation::AtLeast, std::get<double>(limit), {}};
}

}  // namespace

Parsed parseRequirement(std::string_view text) {
  const std::string_view whole = trimmed(text);
  // A flag alone has no operator but the '!' that negates it.
  const bool alone = whole.find_first_of(kOperatorCharacters, whole.starts_with('!') ? 1 : 0) ==
                     std::string_view::npos;
  // An empty text and a lone "!" both count as alone, since the search skips a leading '!', and
  // end as a missing figure.
  Parsed parsed = alone ? flagRequirement(whole) : comparison(whole);
  // Keeps the text as it was given, with its outer blanks, and not the trimmed view.
  if (auto* r = std::get_if<Requirement>(&parsed)) r->text = std::string(text);
  return parsed;
}

std::string describe(const RequirementRefusal& f) {
  switch (f.fault) {
    case RequirementFault::NoOperator:
      return "no <= or >=";
    case RequirementFault::UnknownOperator:
      return "unknown operator '" + f.subject + "' (use <= or >=)";
    case RequirementFault::MissingFigure:
      return "no figure";
    case RequirementFault::MissingValue:
      return "no value";
    case RequirementFault::UnknownFigure:
      return noSuchFigure(f.subject, isRequirable);
    case RequirementFault::NotAQuantity: {
      std::string why = whyNotAQuantity(*f.figure).value_or("");
      if (f.figure->kind() == FigureKind::Flag)
        why += "; require it as " + f.subject + " or !" + f.subject;
      return why;
    }
    case RequirementFault::NotAFlag:
      return f.subject + " is a quantity; require it as " + f.subject + "<=VALUE or " + f.subject +
             ">=VALUE";
    case RequirementFault::WrongUnit: {
      // For the number 150 and a figure in s this reads "150, 150s": the two ways to write the
      // limit correctly.
      const std::string examples =
          f.subject + ", " + f.subject + std::string(f.figure->unit.symbol);
      return wrongUnitText(*f.written, f.figure->name, f.figure->unit, examples);
    }
    case RequirementFault::BadNumber:
      return "'" + f.subject + "' is no number";
  }
  return {};
}

}  // namespace norvek::analysis
