#include "text/numeric_template.h"

#include <cmath>
#include <cstdlib>

#include "base/decimal_digits.h"

namespace norvek {
namespace {

// More than this many surplus integer characters switch to the exponential
// form; up to it the whole number is written after the overflow mark.
constexpr int kMaxMarkedExcess = 4;

// The letter of the exponential form: D marks a double, E the others.
constexpr char exponentLetter(ItemKind kind) {
  return kind == ItemKind::Double ? 'D' : 'E';
}

bool isZero(const DecimalDigits& value) {
  return value.digits == "0";
}

// Digit `index` of 0.d1 d2 ... (index 0 is d1); zeros outside the string.
char digitAt(const DecimalDigits& value, int index) {
  return index >= 0 && index < static_cast<int>(value.digits.size()) ? value.digits[index] : '0';
}

DecimalDigits integerDigits(std::int32_t value) {
  DecimalDigits result;
  result.negative = value < 0;
  if (value == 0) {
    result.digits = "0";
    return result;
  }
  // Through 64 bits so that the magnitude of the most negative value fits.
  result.digits = std::to_string(std::llabs(static_cast<long long>(value)));
  result.exponent = static_cast<int>(result.digits.size());
  while (result.digits.back() == '0') result.digits.pop_back();
  return result;
}

DecimalDigits floatingDigits(double value) {
  if (!std::isfinite(value)) throw RuntimeError(ErrorNumber::Overflow);
  return exactDigits16(value);
}

// Rounds half away from zero to `decimals` places after the point. When no
// digit is kept the value becomes one unit of the last place or zero.
DecimalDigits roundToField(const DecimalDigits& value, int decimals) {
  if (isZero(value)) return value;
  const int kept = value.exponent + decimals;
  if (kept >= static_cast<int>(value.digits.size())) return value;
  if (kept > 0) return roundToSignificant(value, kept);
  DecimalDigits result{value.negative, "0", 0};
  if (kept == 0 && value.digits[0] >= '5') {
    result.digits = "1";
    result.exponent = 1 - decimals;  // 0.1 × 10^(1 - decimals)
  }
  return result;
}

// The digits from the k-th before the point on: integer digits, then the
// point and exactly `decimals` places when the field has a point.
void appendDigits(std::string& out, const DecimalDigits& value, int k, const NumericTemplate& t) {
  for (int i = 0; i < k; ++i) out += digitAt(value, i);
  if (!t.hasPoint) return;
  out += '.';
  for (int i = 0; i < t.decimals; ++i) out += digitAt(value, k + i);
}

// "%" with the sign (or a space), the mantissa rounded half-up to the
// field's digits, the exponent letter, its sign and two digits; a "%"
// stands for the first exponent digit from magnitude 100 on.
void appendExponential(std::string& out, const DecimalDigits& value, bool negative,
                       const NumericTemplate& t, char letter) {
  // One integer position stays reserved for the sign.
  int mantissaDigits = t.integerPositions > 0 ? t.integerPositions - 1 : 0;
  if (mantissaDigits == 0 && t.decimals == 0) mantissaDigits = 1;
  const DecimalDigits rounded = roundToSignificant(value, mantissaDigits + t.decimals);
  const int exponent = rounded.exponent - mantissaDigits;
  const int magnitude = std::abs(exponent);

  out += overflowMark;
  out += negative ? '-' : ' ';
  appendDigits(out, rounded, mantissaDigits, t);
  out += letter;
  out += exponent < 0 ? '-' : '+';
  out += magnitude >= 100 ? overflowMark : static_cast<char>('0' + magnitude / 10 % 10);
  out += static_cast<char>('0' + magnitude % 10);
}

std::string formatDigits(std::string_view templateText, const DecimalDigits& value, ItemKind kind) {
  const NumericTemplate t = readTemplate(templateText);
  // A negative zero has no sign to show; a negative value rounded to zero
  // keeps its minus sign.
  const bool negative = value.negative && !isZero(value);
  const DecimalDigits rounded = roundToField(value, t.decimals);
  const int k = isZero(rounded) ? 0 : rounded.exponent;
  const int needed = (k > 0 ? k : 0) + (negative ? 1 : 0);
  const int excess = needed - t.integerPositions;

  std::string out(t.prefix);
  out.reserve(templateText.size() + 16);
  if (excess > kMaxMarkedExcess) {
    appendExponential(out, value, negative, t, exponentLetter(kind));
  } else if (excess > 0) {
    out += overflowMark;
    if (negative) out += '-';
    appendDigits(out, rounded, k, t);
  } else {
    int spaces = t.integerPositions - needed;
    // A value below 1 gets a 0 before the point when there is room for it.
    const bool leadingZero = k <= 0 && spaces > 0;
    if (leadingZero) --spaces;
    out.append(static_cast<std::size_t>(spaces), ' ');
    if (negative) out += '-';
    if (leadingZero) out += '0';
    appendDigits(out, rounded, k, t);
  }
  out += t.suffix;
  return out;
}

}  // namespace

std::string formatTemplate(std::string_view templateText, float value) {
  return formatDigits(templateText, floatingDigits(static_cast<double>(value)), ItemKind::Single);
}

std::string formatTemplate(std::string_view templateText, double value) {
  return formatDigits(templateText, floatingDigits(value), ItemKind::Double);
}

std::string formatTemplate(std::string_view templateText, std::int32_t value) {
  return formatDigits(templateText, integerDigits(value), ItemKind::Integer);
}

}  // namespace norvek
