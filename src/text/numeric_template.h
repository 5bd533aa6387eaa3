// Numeric templates: a constant text with one field of "#" positions and an
// optional decimal point, into which one number is written.
//
// Every number on the screen goes through a template. The digits come from
// the exact binary value (16 significant digits, half-up at the 17th) and are
// rounded to the field half away from zero, so 0.25 in a one-decimal field
// shows 0.3 and 2.5 in a field without decimals shows 3.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/runtime_error.h"

namespace norvek {

// The kind of number handed over with a template. It decides where the
// digits come from and the letter of the exponential form.
enum class ItemKind { Single, Double, Integer };

// Written in front of a number that does not fit its field.
inline constexpr char overflowMark = '%';

struct NumericTemplate {
  // Literal text before the field, written unchanged.
  std::string_view prefix;
  // The "#" positions before the decimal point.
  int integerPositions = 0;
  // The "#" positions after the decimal point; 0 when there is no point.
  int decimals = 0;
  bool hasPoint = false;
  // Literal text after the field, trailing spaces included.
  std::string_view suffix;

  // Characters the number takes when it fits.
  constexpr int fieldWidth() const { return integerPositions + (hasPoint ? 1 + decimals : 0); }
};

// Splits a template into prefix, field and suffix. The field starts at the
// first "#", or at a "." directly followed by "#"; it is a run of "#", then
// optionally a "." and a second run of "#". A "." that no "#" follows is
// literal text. Only templates with exactly one field are accepted; others
// raise "Illegal function call" (at compile time, a constant-evaluation
// error).
constexpr NumericTemplate readTemplate(std::string_view text) {
  const auto isHash = [&](std::size_t i) { return i < text.size() && text[i] == '#'; };
  std::size_t start = 0;
  while (start < text.size() && !isHash(start) && !(text[start] == '.' && isHash(start + 1))) {
    ++start;
  }
  if (start == text.size()) throw RuntimeError(ErrorNumber::IllegalFunctionCall);

  NumericTemplate result;
  result.prefix = text.substr(0, start);
  std::size_t i = start;
  for (; isHash(i); ++i) ++result.integerPositions;
  if (i < text.size() && text[i] == '.' && isHash(i + 1)) {
    result.hasPoint = true;
    for (++i; isHash(i); ++i) ++result.decimals;
  }
  result.suffix = text.substr(i);
  if (result.suffix.find('#') != std::string_view::npos) {
    throw RuntimeError(ErrorNumber::IllegalFunctionCall);
  }
  return result;
}

// The complete text for one number: prefix, field text, suffix. When the
// number fits, the text is exactly as long as the template; otherwise the
// field text starts with `overflowMark` and the suffix moves right. The kind
// follows the overload. A value that is not finite raises "Overflow".
std::string formatTemplate(std::string_view templateText, float value);
std::string formatTemplate(std::string_view templateText, double value);
std::string formatTemplate(std::string_view templateText, std::int32_t value);

}  // namespace norvek
