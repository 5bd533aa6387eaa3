/*
 * Evaluates the synthesis for one parameter set and writes the outcome as CSV fields, with errors
 * kept in the point instead of thrown.
 */
#include "calculation/classic_point.h"

#include <charconv>

#include "calc/filter_synthesis.h"
#include "calculation/result_texts.h"

namespace norvek {
namespace {

template <typename T>
void appendNumber(std::string& out, T value) {
  char buffer[32];
  // Without a precision, to_chars gives the shortest text that reads back to the same value,
  // whatever the locale. It writes no terminator, hence the end pointer.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out.append(buffer, end);
}

}  // namespace

ClassicPoint evaluateClassic(const LoopParameters& p) {
  ClassicPoint point;
  try {
    point.guardPassed = synthesizeFilter(p, point.design);
  } catch (const RuntimeError& error) {
    point.failure = CalculationFailure{error, Operation::Synthesis};
    return point;
  }
  if (!point.guardPassed) return point;
  try {
    point.results = scaleResults(point.design);
  } catch (const RuntimeError& error) {
    point.failure = CalculationFailure{error, Operation::Scaling};
  }
  return point;
}

// Kept apart from the double overload: 0.1f prints as 0.1, but widened to double it would print as
// 0.10000000149011612.
void appendShortest(std::string& out, float value) {
  appendNumber(out, value);
}

void appendShortest(std::string& out, double value) {
  appendNumber(out, value);
}

void appendCsvField(std::string& out, std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += text;
    return;
  }
  out += '"';
  for (const char c : text) {
    // Quotes inside a quoted field are doubled: a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// The nine commas are written even without results, so the message stays in the tenth column.
void appendClassicFields(std::string& out, const ClassicPoint& point) {
  const bool results = point.hasResults();
  for (std::size_t i = 0; i < kResultCount; ++i) {
    if (results) appendShortest(out, point.results[i]);
    out += ',';
  }
  if (point.failure) {
    appendCsvField(out, point.failure->error.message());
  } else if (!point.guardPassed) {
    appendCsvField(out, kOverdampedMessage);
  }
}

}  // namespace norvek
