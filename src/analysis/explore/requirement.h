// A constraint on a figure as the user writes it: "PM>=40", "lock<=600u",
// "lock<=150us", "fc>=15kHz", "spur<=-90", and a flag by its name alone,
// "linear" or "!linear". One parse and one comparison for every command
// that takes constraints.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "analysis/figures/figure_table.h"

namespace norvek::analysis {

enum class Relation { AtMost, AtLeast };  // <=, >=

struct Requirement {
  const Figure* figure = nullptr;  // a quantity or a flag
  Relation relation = Relation::AtMost;
  // In the figure's SI unit; a flag is required as at least 1 (yes) or at
  // most 0 (no).
  double limit = 0;
  std::string text;  // as given, for the views

  // Both bounds are inclusive. Written so that NaN meets neither.
  bool metBy(double value) const {
    return relation == Relation::AtMost ? value <= limit : value >= limit;
  }
  // A figure that does not exist meets nothing.
  bool metBy(std::optional<double> value) const { return value && metBy(*value); }

  friend bool operator==(const Requirement&, const Requirement&) = default;
};

// Why a constraint's text is refused: the kind, and the refusal with what
// of the text is wrong.
enum class RequirementFault {
  NoOperator,       // neither <= nor >=, and no flag named
  UnknownOperator,  // another run of < > = !
  MissingFigure,
  MissingValue,
  UnknownFigure,
  NotAQuantity,  // a flag compared with a value, or a category
  NotAFlag,      // a quantity required by its name alone
  WrongUnit,     // a unit of another kind than the figure's
  BadNumber,
};

struct RequirementRefusal {
  RequirementFault fault;
  std::string subject;  // what of the text is wrong: the operator, the figure or the value
  const Figure* figure = nullptr;  // when the text named one
  std::optional<Unit> written;     // the unit written, for WrongUnit
};

std::variant<Requirement, RequirementRefusal> parseRequirement(std::string_view text);

// What is wrong, in the user's words, for a message that quotes the text
// before it: "unknown operator '=>' (use <= or >=)".
std::string describe(const RequirementRefusal& refusal);

}  // namespace norvek::analysis
