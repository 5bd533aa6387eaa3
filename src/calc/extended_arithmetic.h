// Checked extended-precision arithmetic for the loop calculation.
//
// Every intermediate result of the calculation is an x87 extended value
// (64-bit significand), rounded to the single or double it is stored into.
// The calculator reports floating-point faults as run-time errors:
//   - a nonzero value divided by zero                       11 "Division by zero"
//   - zero divided by zero, any other invalid operation     6 "Overflow"
//   - a result beyond the extended range, or beyond the
//     single, double or 32-bit integer it is stored into     6 "Overflow"
//   - square root of a negative number, logarithm of a
//     number <= 0, cosine or tangent of |x| >= 2^31,
//     a negative base to a fractional power                  5 "Illegal function call"
// Underflow and inexact results are silent.
//
// The checks look at operands and results instead of enabling floating-point
// traps, so nothing depends on the state of the FPU control word. Operands
// that are already infinite or NaN count as invalid operations.
//
// The errors are raised without a location; the caller that knows which step
// is running attaches one with locateErrors().
//
// The values are x87 long doubles, rounded by the FPU, or with
// NORVEK_SOFT_EXTENDED defined (the build's choice where long double is not
// x87, and an option elsewhere) soft::SoftExtended, which rounds the same in
// integer arithmetic. The code below serves both.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "base/runtime_error.h"

#ifdef NORVEK_SOFT_EXTENDED
#include "calc/soft_extended.h"
#endif

#ifdef __FAST_MATH__
#error "the loop calculation must be built without -ffast-math: it reorders and drops roundings"
#endif

namespace norvek {

namespace detail {

#ifdef NORVEK_SOFT_EXTENDED
using ExtendedReal = soft::SoftExtended;
#else
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be x87 extended precision with a 64-bit significand; "
              "define NORVEK_SOFT_EXTENDED for the software type");
using ExtendedReal = long double;
#endif

[[noreturn]] void raiseArithmeticError(ErrorNumber number);

// A sum, difference or product of finite operands is infinite only after an
// overflow and NaN only after an invalid operation.
inline ExtendedReal checkedResult(ExtendedReal r) {
  using std::isfinite;
  if (!isfinite(r)) [[unlikely]]
    raiseArithmeticError(ErrorNumber::Overflow);
  return r;
}

}  // namespace detail

// An extended-precision intermediate. Singles, doubles and 32-bit integers
// convert exactly; each operator rounds once to the 64-bit significand and
// raises on a fault. Operators group as in C++, so `a * b / c` is (a × b) ÷ c,
// the left-to-right order in which the calculation is written.
class Extended {
 public:
  using Real = detail::ExtendedReal;

  constexpr Extended(float v) : value_(v) {}
  constexpr Extended(double v) : value_(v) {}
  constexpr Extended(std::int32_t v) : value_(v) {}
  // Exact for an x87 long double; another long double is rounded to nearest.
  explicit Extended(long double v) : value_(v) {}
  static constexpr Extended fromReal(Real r) { return Extended(r, 0); }

  long double value() const { return static_cast<long double>(value_); }
  constexpr Real real() const { return value_; }

  friend Extended operator+(Extended a, Extended b) {
    return fromReal(detail::checkedResult(a.value_ + b.value_));
  }
  friend Extended operator-(Extended a, Extended b) {
    return fromReal(detail::checkedResult(a.value_ - b.value_));
  }
  friend Extended operator*(Extended a, Extended b) {
    return fromReal(detail::checkedResult(a.value_ * b.value_));
  }
  friend Extended operator/(Extended a, Extended b) {
    using std::isnan;
    if (b.value_ == 0) [[unlikely]]
      detail::raiseArithmeticError(a.value_ == 0 || isnan(a.value_) ? ErrorNumber::Overflow
                                                                    : ErrorNumber::DivisionByZero);
    return fromReal(detail::checkedResult(a.value_ / b.value_));
  }
  friend Extended operator-(Extended a) { return fromReal(detail::checkedResult(-a.value_)); }

 private:
  constexpr Extended(Real r, int) : value_(r) {}

  Real value_;
};

// Rounds to the nearest single, ties to even. Values from FLT_MAX plus half
// a unit in its last place on (2^128 - 2^103) round to infinity: that is an
// overflow, and so is an infinite or NaN value.
inline float toSingle(Extended x) {
  const float f = static_cast<float>(x.real());
  if (!std::isfinite(f)) [[unlikely]]
    detail::raiseArithmeticError(ErrorNumber::Overflow);
  return f;
}

// Rounds to the nearest double, ties to even; overflow as for toSingle, from
// 2^1024 - 2^970 on.
inline double toDouble(Extended x) {
  const double d = static_cast<double>(x.real());
  if (!std::isfinite(d)) [[unlikely]]
    detail::raiseArithmeticError(ErrorNumber::Overflow);
  return d;
}

// A store takes an extended value only: an expression that comes out as a
// plain single or double was evaluated without the extended precision.
float toSingle(float) = delete;
float toSingle(double) = delete;
double toDouble(double) = delete;

// Rounds to the nearest integer, ties to even, as a store into a 32-bit
// integer does; a result outside -2^31 .. 2^31 - 1 is an overflow.
std::int32_t toInt32(Extended x);

// The largest integer not above x (a floor, not a truncation).
Extended roundDown(Extended x);

Extended squareRoot(Extended x);
Extended naturalLog(Extended x);
Extended cosine(Extended x);
Extended tangent(Extended x);

// base ^ exponent. A square of any base is base × base (so a negative base
// gives the positive square); a zero base gives 0 for a positive exponent,
// 1 for a zero one and divides by zero for a negative one; a negative base
// needs an integer exponent. A result beyond the extended range (exponent ×
// log2(base) reaching 16384) is an overflow; one too small underflows to 0.
Extended power(Extended base, Extended exponent);

// Runs `operation` and gives its result; a RuntimeError raised inside it is
// raised again with the same number at `where`.
template <typename Operation>
decltype(auto) locateErrors(ErrorLocation where, Operation&& operation) {
  try {
    return std::forward<Operation>(operation)();
  } catch (const RuntimeError& error) {
    throw RuntimeError(error.number(), where);
  }
}

}  // namespace norvek
