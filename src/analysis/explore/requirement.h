// A constraint on a figure as the user writes it: "PM>=40", "lock<=600u",
// "spur<=-90". The figure is a name, checked later against the figures the
// program knows; the value takes the engineering suffixes of
// parseEngineering.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace norvek::analysis {

enum class Relation { AtMost, AtLeast };  // <=, >=

struct Requirement {
  std::string figure;
  Relation relation = Relation::AtMost;
  double limit = 0;

  bool satisfiedBy(double value) const {
    return relation == Relation::AtMost ? value <= limit : value >= limit;
  }
  friend bool operator==(const Requirement&, const Requirement&) = default;
};

enum class RequirementError {
  UnknownOperator,  // none of <= >=, or another run of < > = !
  MissingFigure,
  MissingValue,
  BadNumber,
};

struct RequirementFailure {
  RequirementError error;
  std::string message;  // for the user, quoting the text
};

std::variant<Requirement, RequirementFailure> parseRequirement(std::string_view text);

}  // namespace norvek::analysis
