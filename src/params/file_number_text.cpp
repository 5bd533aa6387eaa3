#include <cmath>
#include <cstdlib>
#include <string>

#include "base/decimal_digits.h"
#include "base/runtime_error.h"
#include "params/file_number.h"

namespace norvek {
namespace {

// The text of `rounded`: fixed notation where its digits fit within
// `precision` places either side of the point, the exponent form with
// `exponentLetter` otherwise.
std::string textOf(const DecimalDigits& rounded, int precision, char exponentLetter) {
  const std::string& digits = rounded.digits;
  const int n = static_cast<int>(digits.size());
  const int e = rounded.exponent - n;  // the magnitude is digits × 10^e
  std::string text = rounded.negative ? "-" : "";

  if (std::abs(e) <= precision && n + e <= precision) {
    if (n + e <= 0) {
      text += '.';
      text.append(-(n + e), '0');
      text += digits;
    } else if (e >= 0) {
      text += digits;
      text.append(e, '0');
    } else {
      text.append(digits, 0, n + e);
      text += '.';
      text.append(digits, n + e);
    }
    return text;
  }

  text += digits[0];
  if (n > 1) {
    text += '.';
    text.append(digits, 1);
  }
  const int power = e + n - 1;
  text += exponentLetter;
  text += power < 0 ? '-' : '+';
  const std::string magnitude = std::to_string(std::abs(power));
  if (magnitude.size() < 2) text += '0';
  text += magnitude;
  return text;
}

// The first `count` digits as they are, trailing zeros dropped.
DecimalDigits truncateToSignificant(DecimalDigits value, int count) {
  if (static_cast<int>(value.digits.size()) > count) value.digits.resize(count);
  while (value.digits.size() > 1 && value.digits.back() == '0') value.digits.pop_back();
  return value;
}

template <typename T>
bool readsBackFinite(const std::string& text) {
  try {
    return std::isfinite(parseFileNumber<T>(text));
  } catch (const RuntimeError&) {
    return false;  // Overflow
  }
}

template <typename T>
struct RealFormat;
template <>
struct RealFormat<float> {
  static constexpr int kPrecision = 7;
  static constexpr char kExponentLetter = 'E';
};
template <>
struct RealFormat<double> {
  static constexpr int kPrecision = 15;
  static constexpr char kExponentLetter = 'D';
};

// The digits of the exact value (through its first 16) rounded half up to
// the type's precision. Next to the largest value of the type that rounding
// can step over it (1.7976931348623157E308 would give 1.79769313486232D+308,
// which no double holds); such a text would make the whole file unreadable,
// so its last digit is rounded toward zero instead.
template <typename T>
std::string realText(T value) {
  using Format = RealFormat<T>;
  if (!std::isfinite(value)) throw RuntimeError(ErrorNumber::Overflow);
  if (value == 0) return "0";  // also a negative zero

  const DecimalDigits digits = exactDigits16(value);
  std::string text = textOf(roundToSignificant(digits, Format::kPrecision), Format::kPrecision,
                            Format::kExponentLetter);
  if (readsBackFinite<T>(text)) return text;
  return textOf(truncateToSignificant(digits, Format::kPrecision), Format::kPrecision,
                Format::kExponentLetter);
}

}  // namespace

std::string fileNumberText(float value) {
  return realText(value);
}

std::string fileNumberText(double value) {
  return realText(value);
}

std::string fileNumberText(std::int32_t value) {
  return std::to_string(value);
}

std::string parameterLine(const LoopParameters& p) {
  std::string line;
  for (const std::string& field :
       {fileNumberText(p.fv), fileNumberText(p.fr), fileNumberText(p.Att), fileNumberText(p.Ip),
        fileNumberText(p.B), fileNumberText(p.N), fileNumberText(p.Kv), fileNumberText(p.ph),
        fileNumberText(p.fe), fileNumberText(p.fh)}) {
    if (!line.empty()) line += ',';
    line += field;
  }
  line += "\r\n";
  return line;
}

}  // namespace norvek
