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
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "base/runtime_error.h"

#ifdef __FAST_MATH__
#error "the loop calculation must be built without -ffast-math: it reorders and drops roundings"
#endif

namespace norvek {

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be x87 extended precision with a 64-bit significand");

namespace detail {

[[noreturn]] void raiseArithmeticError(ErrorNumber number);

// A sum, difference or product of finite operands is infinite only after an
// overflow and NaN only after an invalid operation.
inline long double checkedResult(long double r) {
  if (!std::isfinite(r)) [[unlikely]]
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
  constexpr Extended(float v) : value_(v) {}
  constexpr Extended(double v) : value_(v) {}
  constexpr Extended(std::int32_t v) : value_(v) {}
  explicit constexpr Extended(long double v) : value_(v) {}

  constexpr long double value() const { return value_; }

  friend Extended operator+(Extended a, Extended b) {
    return Extended(detail::checkedResult(a.value_ + b.value_));
  }
  friend Extended operator-(Extended a, Extended b) {
    return Extended(detail::checkedResult(a.value_ - b.value_));
  }
  friend Extended operator*(Extended a, Extended b) {
    return Extended(detail::checkedResult(a.value_ * b.value_));
  }
  friend Extended operator/(Extended a, Extended b) {
    if (b.value_ == 0) [[unlikely]]
      detail::raiseArithmeticError(a.value_ == 0 || std::isnan(a.value_)
                                       ? ErrorNumber::Overflow
                                       : ErrorNumber::DivisionByZero);
    return Extended(detail::checkedResult(a.value_ / b.value_));
  }
  friend Extended operator-(Extended a) { return Extended(detail::checkedResult(-a.value_)); }

 private:
  long double value_;
};

// Rounds to the nearest single, ties to even. Values from FLT_MAX plus half
// a unit in its last place on round to infinity: that is an overflow.
inline float toSingle(Extended x) {
  constexpr long double kOverflowFrom = 0x1.ffffffp127L;  // 2^128 - 2^103
  if (!(std::fabs(x.value()) < kOverflowFrom)) [[unlikely]]
    detail::raiseArithmeticError(ErrorNumber::Overflow);
  return static_cast<float>(x.value());
}

// Rounds to the nearest double, ties to even; overflow as for toSingle.
inline double toDouble(Extended x) {
  constexpr long double kOverflowFrom = 0x1.fffffffffffff8p1023L;  // 2^1024 - 2^970
  if (!(std::fabs(x.value()) < kOverflowFrom)) [[unlikely]]
    detail::raiseArithmeticError(ErrorNumber::Overflow);
  return static_cast<double>(x.value());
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
