#include "calc/extended_arithmetic.h"

#include <cmath>

namespace norvek {
namespace detail {

void raiseArithmeticError(ErrorNumber number) {
  throw RuntimeError(number);
}

}  // namespace detail

namespace {

using detail::raiseArithmeticError;

// The trigonometric functions take arguments of magnitude below 2^31 only.
constexpr long double kTrigonometricLimit = 0x1p31L;

bool isInteger(long double x) {
  return std::trunc(x) == x;
}

}  // namespace

std::int32_t toInt32(Extended x) {
  const long double rounded = std::nearbyint(x.value());
  if (!(rounded >= -0x1p31L && rounded <= 0x1p31L - 1)) [[unlikely]]
    raiseArithmeticError(ErrorNumber::Overflow);
  return static_cast<std::int32_t>(rounded);
}

Extended roundDown(Extended x) {
  return Extended(detail::checkedResult(std::floor(x.value())));
}

Extended squareRoot(Extended x) {
  if (x.value() < 0) [[unlikely]]
    raiseArithmeticError(ErrorNumber::IllegalFunctionCall);
  return Extended(detail::checkedResult(std::sqrt(x.value())));
}

Extended naturalLog(Extended x) {
  if (x.value() <= 0) [[unlikely]]
    raiseArithmeticError(ErrorNumber::IllegalFunctionCall);
  return Extended(detail::checkedResult(std::log(x.value())));
}

Extended cosine(Extended x) {
  if (std::fabs(x.value()) >= kTrigonometricLimit) [[unlikely]]
    raiseArithmeticError(ErrorNumber::IllegalFunctionCall);
  return Extended(detail::checkedResult(std::cos(x.value())));
}

Extended tangent(Extended x) {
  if (std::fabs(x.value()) >= kTrigonometricLimit) [[unlikely]]
    raiseArithmeticError(ErrorNumber::IllegalFunctionCall);
  return Extended(detail::checkedResult(std::tan(x.value())));
}

Extended power(Extended base, Extended exponent) {
  const long double b = base.value();
  const long double e = exponent.value();
  // One correctly rounded product; for a single base it is exact.
  if (e == 2) return base * base;
  if (b == 0) {
    if (e > 0) return Extended(0.0L);
    if (e == 0) return Extended(1.0L);
    raiseArithmeticError(ErrorNumber::DivisionByZero);
  }
  if (b < 0 && !isInteger(e)) raiseArithmeticError(ErrorNumber::IllegalFunctionCall);
  return Extended(detail::checkedResult(std::pow(b, e)));
}

}  // namespace norvek
