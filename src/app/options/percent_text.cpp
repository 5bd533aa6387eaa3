/*
 * Reads percentages by stripping the percent sign and one sign by hand, then checking the
 * characters before the number is converted.
 */
#include "app/options/percent_text.h"

#include <charconv>
#include <cmath>

namespace norvek {
namespace {

// Needed before from_chars, which would itself accept "-5" or "inf": this way "--5%" and "inf%"
// are refused. A lone "." fails for want of a digit.
bool isDecimal(std::string_view digits) {
  bool point = false, digit = false;
  for (const char c : digits) {
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digit = true;
    } else {
      return false;
    }
  }
  return digit;
}

}  // namespace

std::optional<PercentText> readPercent(std::string_view text) {
  if (!text.ends_with('%')) return std::nullopt;
  text.remove_suffix(1);
  PercentText p;
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    // Kept apart because the value cannot show it: "+5%" and "5%" both give 5.
    p.signed_ = true;
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (!isDecimal(text)) return std::nullopt;
  double value = 0;
  const auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  p.value = negative ? -value : value;
  return p;
}

bool stripPlusMinus(std::string_view& text) {
  // At most one mark is removed: "+-10%" leaves "10%". Text without a mark is left unchanged.
  for (const std::string_view mark : {std::string_view("\u00b1"), std::string_view("+-")}) {
    if (text.starts_with(mark)) {
      text.remove_prefix(mark.size());
      return true;
    }
  }
  return false;
}

}  // namespace norvek
