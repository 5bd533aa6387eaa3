// Numbers as the parameter file holds them: reading one field's text into a
// single, a double or a 32-bit integer, and the text each value is written as.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/loop_parameters.h"

namespace norvek {

// Reads the number at the front of one field, fed byte by byte, in constant
// memory however long the field is.
//
// Blanks, tabs, LFs and CRs are skipped before and inside the number, so
// digits on either side of them join. The number is an optional sign, digits
// with at most one point, and an optional exponent: E or D in either case,
// an optional sign and digits; an exponent letter followed by neither a sign
// nor a digit ends the number instead. &H followed by hexadecimal digits, &O
// or & followed by octal digits is a non-negative integer (nothing may stand
// between its characters, and it takes no sign). One of the type marks ! # %
// & may follow the number. The first byte that fits none of this ends the
// number, and the rest of the field is ignored.
class FileNumberParser {
 public:
  void feed(char byte);
  void feed(std::string_view bytes) {
    for (char byte : bytes) feed(byte);
  }

  // The number converted to a field type: nearest single, nearest double, or
  // for the integer the exact value of a whole number written without point
  // or exponent, any other form through a double rounded to the nearest
  // integer, ties to even. No digit at all gives 0. Throws RuntimeError
  // "Overflow" when the number is too large for the type, and "Type mismatch"
  // when a % or & mark follows a number that is not a whole number of 16 or
  // 32 bits.
  float singleValue() const;
  double doubleValue() const;
  std::int32_t integerValue() const;

 private:
  enum class State : std::uint8_t {
    Start,         // nothing but ignored bytes so far
    Sign,          // after the sign
    Whole,         // in the digits before the point
    Fraction,      // in the digits after the point
    ExponentMark,  // after E or D
    ExponentSign,
    ExponentDigits,
    Ampersand,  // after &
    Radix,      // in the digits of &H or &O
    Done,
  };

  // Digits kept of the mantissa. Every boundary between two neighbouring
  // doubles has at most 767 significant digits, so with more digits kept and
  // a 1 standing in for any non-zero digit dropped, the rounding is the same
  // as that of the whole text.
  static constexpr int kKeptDigits = 800;
  // A written exponent is held at most this large: far beyond every type's
  // range, yet still larger than any count of digits a real file can hold,
  // so the sign of the sum with the point position stays right.
  static constexpr std::int64_t kExponentLimit = 1'000'000'000'000'000;

  void feedDecimal(char byte);
  void feedRadix(char byte);
  void addDigit(char digit, bool afterPoint);
  void addExponentDigit(char digit);
  void addRadixBits(unsigned digit, int bits);
  void end(char byte);

  // The power of ten just above the first digit: value = 0.d1d2… × 10^lead.
  std::int64_t leadingPower() const;
  // The value when the number is a whole one of at most ten digits (any
  // radix number of 63 bits); nothing otherwise.
  std::optional<std::int64_t> wholeValue() const;
  void checkTypeMark() const;
  template <typename T>
  T toFloating() const;

  State state_ = State::Start;
  bool negative_ = false;
  bool anyDigit_ = false;
  bool pointOrExponent_ = false;
  char typeMark_ = 0;

  // Decimal: value = 0.digits × 10^(pointPosition_ ± exponent_).
  std::array<char, kKeptDigits> digits_{};
  int digitCount_ = 0;
  bool droppedNonZero_ = false;
  std::int64_t pointPosition_ = 0;
  bool exponentNegative_ = false;
  std::int64_t exponent_ = 0;

  // &H and &O: value = radixBits_ × 2^radixExtraBits_, the first 64
  // significant bits kept, radixSticky_ when a dropped one was set.
  unsigned radixBitsPerDigit_ = 3;
  std::uint64_t radixBits_ = 0;
  std::int64_t radixExtraBits_ = 0;
  bool radixSticky_ = false;
  bool radix_ = false;
};

// The number at the front of `text`, converted to T (float, double or
// std::int32_t) as FileNumberParser does.
template <typename T>
T parseFileNumber(std::string_view text);
template <>
float parseFileNumber<float>(std::string_view text);
template <>
double parseFileNumber<double>(std::string_view text);
template <>
std::int32_t parseFileNumber<std::int32_t>(std::string_view text);

// The text of a value as the parameter file holds it: 7 significant digits
// for a single with the exponent letter E, 15 for a double with D, taken from
// the first 16 digits of the exact value and rounded half up (toward zero
// where half up would give a text that reads back as no finite value of the
// type); fixed notation where it is short enough, no leading zero before the
// point, no blanks.
// Throws RuntimeError "Overflow" for an infinity or a NaN, which the file
// cannot hold.
std::string fileNumberText(float value);
std::string fileNumberText(double value);
std::string fileNumberText(std::int32_t value);

// The whole line of the parameter file: the ten values in file order joined
// by commas, then CR LF.
std::string parameterLine(const LoopParameters& parameters);

}  // namespace norvek
