// One point of a sweep of the classic calculation: the synthesis and the
// nine scaled results of a set of inputs, and their CSV fields as the
// shortest texts of the singles, appended to a line without allocating per
// field.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/loop_parameters.h"
#include "base/runtime_error.h"
#include "calc/filter_design.h"
#include "calc/result_scaling.h"
#include "calculation/calculation.h"

namespace norvek {

struct ClassicPoint {
  FilterDesign design;
  bool guardPassed = false;
  // Valid when the guard passed and nothing failed.
  std::array<float, kResultCount> results{};
  std::optional<CalculationFailure> failure;

  bool hasResults() const { return guardPassed && !failure; }
};

// Synthesizes from `p` (a fresh record each time) and scales the results;
// a run-time error is recorded, not thrown.
ClassicPoint evaluateClassic(const LoopParameters& p);

// The shortest decimal text that reads back as the same single or double
// (as shortestText), appended.
void appendShortest(std::string& out, float value);
void appendShortest(std::string& out, double value);

// A CSV field: as it is, or in double quotes (doubled inside) when it holds
// a comma, a quote or a line end.
void appendCsvField(std::string& out, std::string_view text);

// The nine results as CSV fields, then one field for why there are none:
// empty, kOverdampedMessage or the run-time error's message (quoted where
// it holds a comma, as the guard's message does). Ten fields joined by
// commas, no line end.
void appendClassicFields(std::string& out, const ClassicPoint& point);

}  // namespace norvek
