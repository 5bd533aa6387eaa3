#include <cmath>
#include <cstdlib>
#include <string>

#include "base/decimal_digits.h"
#include "base/runtime_error.h"
#include "params/file_number.h"

namespace norvek {
namespace {

// `precision` significant digits of the exact value (through its first 16),
// fixed notation where the digits fit within `precision` places either side
// of the point, the exponent form with `exponentLetter` otherwise.
std::string realText(double value, int precision, char exponentLetter) {
  if (!std::isfinite(value)) throw RuntimeError(ErrorNumber::Overflow);
  if (value == 0) return "0";  // also a negative zero

  const DecimalDigits rounded = roundToSignificant(exactDigits16(value), precision);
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

}  // namespace

std::string fileNumberText(float value) {
  return realText(value, 7, 'E');
}

std::string fileNumberText(double value) {
  return realText(value, 15, 'D');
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
