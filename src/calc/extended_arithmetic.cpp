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
using Real = Extended::Real;

// Unqualified, the functions below are those of <cmath> for a long double and
// those of the software type for it.
using std::cos;
using std::fabs;
using std::floor;
using std::log;
using std::nearbyint;
using std::pow;
using std::sqrt;
using std::tan;
using std::trunc;

// The trigonometric functions take arguments of magnitude below 2^31 only.
constexpr double kTrigonometricLimit = 0x1p31;

bool isInteger(Real x) {
  return trunc(x) == x;
}

Extended checked(Real r) {
  return Extended::fromReal(detail::checkedResult(r));
}

}  // namespace

std::int32_t toInt32(Extended x) {
  const Real rounded = nearbyint(x.real());
  if (!(rounded >= -0x1p31 && rounded <= 0x1p31 - 1)) [[unlikely]]
    raiseArithmeticError(ErrorNumber::Overflow);
  return static_cast<std::int32_t>(static_cast<double>(rounded));
}

Extended roundDown(Extended x) {
  return checked(floor(x.real()));
}

Extended squareRoot(Extended x) {
  if (x.real() < 0) [[unlikely]]
    raiseArithmeticError(ErrorNumber::IllegalFunctionCall);
  return checked(sqrt(x.real()));
}

Extended naturalLog(Extended x) {
  if (x.real() <= 0) [[unlikely]]
    raiseArithmeticError(ErrorNumber::IllegalFunctionCall);
  return checked(log(x.real()));
}

Extended cosine(Extended x) {
  if (fabs(x.real()) >= kTrigonometricLimit) [[unlikely]]
    raiseArithmeticError(ErrorNumber::IllegalFunctionCall);
  return checked(cos(x.real()));
}

Extended tangent(Extended x) {
  if (fabs(x.real()) >= kTrigonometricLimit) [[unlikely]]
    raiseArithmeticError(ErrorNumber::IllegalFunctionCall);
  return checked(tan(x.real()));
}

Extended power(Extended base, Extended exponent) {
  const Real b = base.real();
  const Real e = exponent.real();
  // One correctly rounded product; for a single base it is exact.
  if (e == 2) return base * base;
  if (b == 0) {
    if (e > 0) return Extended(0.0);
    if (e == 0) return Extended(1.0);
    raiseArithmeticError(ErrorNumber::DivisionByZero);
  }
  if (b < 0 && !isInteger(e)) raiseArithmeticError(ErrorNumber::IllegalFunctionCall);
  return checked(pow(b, e));
}

}  // namespace norvek
