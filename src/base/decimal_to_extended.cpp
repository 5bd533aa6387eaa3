#include "base/decimal_to_extended.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "base/fixed_natural.h"

namespace norvek {
namespace {

// 0.d × 10^e lies in [10^(e-1), 10^e): from e = 310 on it is beyond every
// double, and up to e = -324 it is below 10^-324, less than half the
// smallest subnormal double, so it rounds to zero whatever the precision.
constexpr std::int64_t kHugeExponent = 310;
constexpr std::int64_t kTinyExponent = -324;

// Every midpoint between two neighbouring 64-bit-significand values from
// 2^-1077 (below 10^-324) up to the double range's end has at most 818
// significant digits. So digits past the 830th can only tell which side of
// a midpoint the text lies on, and one nonzero digit in their place tells
// the same: it keeps the text strictly between the same two 830-digit
// numbers, which no midpoint separates.
constexpr std::size_t kKeptDigits = 830;

// The largest integer the conversion builds: the denominator 10^(831 + 323)
// times 2^64 (the numerator it is scaled to), plus the bits the division's
// normalization and its first estimate add; a shift takes one limb more
// before it trims.
constexpr std::int64_t kMaxPowerOfTen = kKeptDigits + 1 - (kTinyExponent + 1);
constexpr std::int64_t kMaxBits = kMaxPowerOfTen * 33220 / 10000 + 1 + 66;
constexpr std::size_t kLimbs = kMaxBits / 32 + 2;

using Natural = FixedNatural<kLimbs>;

// The digits as an integer; past kKeptDigits a single 1 stands for the rest,
// which is nonzero as the digits end in a nonzero one. Returns the count of
// digits taken.
std::int64_t readDigits(std::string_view digits, Natural& value) {
  const bool cut = digits.size() > kKeptDigits;
  const std::string_view kept = cut ? digits.substr(0, kKeptDigits) : digits;
  for (std::size_t at = 0; at < kept.size(); at += 9) {
    const std::string_view chunk = kept.substr(at, 9);
    std::uint32_t chunkValue = 0;
    std::uint32_t scale = 1;
    for (const char c : chunk) {
      chunkValue = chunkValue * 10 + static_cast<std::uint32_t>(c - '0');
      scale *= 10;
    }
    value.multiplyAdd(scale, chunkValue);
  }
  if (!cut) return static_cast<std::int64_t>(kept.size());
  value.multiplyAdd(10, 1);
  return static_cast<std::int64_t>(kKeptDigits) + 1;
}

// Where the exact value lies between a truncated significand and the next.
enum class Remainder { BelowHalf, Half, AboveHalf };

ExtendedValue rounded(std::uint64_t significand, std::int64_t exponent, Remainder remainder) {
  const bool up = remainder == Remainder::AboveHalf ||
                  (remainder == Remainder::Half && (significand & 1u) != 0);
  if (up && ++significand == 0) {  // carried out of the top bit
    significand = std::uint64_t{1} << 63;
    ++exponent;
  }
  return {ExtendedValue::Kind::Finite, significand, static_cast<std::int32_t>(exponent)};
}

// An integer: its top 64 bits and what lies below them.
ExtendedValue roundInteger(const Natural& value) {
  const std::int64_t length = value.bitLength();
  if (length <= 64) {
    return rounded(value.bitsFrom(0) << (64 - length), length - 64, Remainder::BelowHalf);
  }
  const std::int64_t low = length - 64;
  Remainder remainder = Remainder::BelowHalf;
  if (value.bit(low - 1)) {
    remainder = value.anyBitBelow(low - 1) ? Remainder::AboveHalf : Remainder::Half;
  }
  return rounded(value.bitsFrom(low), low, remainder);
}

// numerator / denominator, both nonzero: scaled into [2^63, 2^64), its
// integer part and the remainder against half the divisor.
ExtendedValue roundQuotient(Natural& numerator, Natural& denominator) {
  std::int64_t scale = 64 - (numerator.bitLength() - denominator.bitLength());
  if (scale >= 0) {
    numerator.shiftLeft(scale);
  } else {
    denominator.shiftLeft(-scale);
  }
  // The ratio is now in (2^63, 2^65): halved once more if it is 2^64 or more.
  Natural limit = denominator;
  limit.shiftLeft(64);
  if (numerator.compare(limit) >= 0) {
    denominator.shiftLeft(1);
    --scale;
  }
  // The divisor's top bit at the top of its limb, as the division needs;
  // the quotient stays, the remainder is scaled as the divisor is.
  const int normalize = denominator.leadingZeros();
  numerator.shiftLeft(normalize);
  denominator.shiftLeft(normalize);
  const std::uint64_t quotient = numerator.divideBy(denominator);
  numerator.shiftLeft(1);
  const int half = numerator.compare(denominator);
  const Remainder remainder = half < 0    ? Remainder::BelowHalf
                              : half == 0 ? Remainder::Half
                                          : Remainder::AboveHalf;
  return rounded(quotient, -scale, remainder);
}

}  // namespace

ExtendedValue decimalToExtended(std::string_view digits, std::int64_t exponent) {
  if (digits.empty() || exponent <= kTinyExponent) return {};
  if (exponent >= kHugeExponent) return {ExtendedValue::Kind::Huge};
  Natural value;
  const std::int64_t scale = exponent - readDigits(digits, value);
  if (scale >= 0) {
    value.multiplyByPowerOfTen(scale);
    return roundInteger(value);
  }
  Natural denominator;
  denominator.multiplyAdd(1, 1);
  denominator.multiplyByPowerOfTen(-scale);
  return roundQuotient(value, denominator);
}

std::optional<double> extendedToDouble(const ExtendedValue& value) {
  switch (value.kind) {
    case ExtendedValue::Kind::Tiny:
      return 0.0;
    case ExtendedValue::Kind::Huge:
      return std::nullopt;
    case ExtendedValue::Kind::Finite:
      break;
  }
  // From the largest double plus half its last place, 0x1.fffffffffffff8p1023,
  // on: infinity.
  constexpr std::uint64_t kOverflowSignificand = 0xFFFF'FFFF'FFFF'FC00u;
  const std::int64_t top = std::int64_t{value.exponent} + 63;  // of the leading bit
  if (top > 1023 || (top == 1023 && value.significand >= kOverflowSignificand)) {
    return std::nullopt;
  }
  // 53 bits for a normal double; below 2^-1022 as many as reach 2^-1074.
  const std::int64_t dropped = top >= -1022 ? 11 : -1074 - value.exponent;
  if (dropped > 64) return 0.0;  // below 2^-1075
  const std::uint64_t kept = dropped == 64 ? 0 : value.significand >> dropped;
  const std::uint64_t rest =
      dropped == 64 ? value.significand : value.significand - (kept << dropped);
  const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
  const bool up = rest > half || (rest == half && (kept & 1u) != 0);
  return std::ldexp(static_cast<double>(kept + (up ? 1 : 0)),
                    static_cast<int>(value.exponent + dropped));
}

}  // namespace norvek
