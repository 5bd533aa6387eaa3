#include "base/decimal_to_extended.h"

#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <string_view>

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

// The largest integer the conversion builds: 10^(831 + 323) for the
// denominator, times 2^64, doubled once and shifted once in the division;
// a shift takes one limb more before it trims.
constexpr std::int64_t kMaxPowerOfTen = kKeptDigits + 1 - (kTinyExponent + 1);
constexpr std::int64_t kMaxBits = kMaxPowerOfTen * 33220 / 10000 + 1 + 66;
constexpr std::size_t kLimbs = kMaxBits / 32 + 2;

// A natural number on 32-bit limbs, least significant first, of a capacity
// fixed by the conversion's bounds above.
class Natural {
 public:
  bool isZero() const { return size_ == 0; }

  std::int64_t bitLength() const {
    if (size_ == 0) return 0;
    return 32 * static_cast<std::int64_t>(size_ - 1) + std::bit_width(limbs_[size_ - 1]);
  }

  bool bit(std::int64_t index) const {
    const auto limb = static_cast<std::size_t>(index / 32);
    return limb < size_ && ((limbs_[limb] >> (index % 32)) & 1u) != 0;
  }

  // Whether any bit below `index` is set.
  bool anyBitBelow(std::int64_t index) const {
    const auto whole = static_cast<std::size_t>(index / 32);
    for (std::size_t i = 0; i < whole && i < size_; ++i) {
      if (limbs_[i] != 0) return true;
    }
    const int part = static_cast<int>(index % 32);
    return part != 0 && whole < size_ && (limbs_[whole] & ((1u << part) - 1)) != 0;
  }

  // The 64 bits from `low` up.
  std::uint64_t bitsFrom(std::int64_t low) const {
    const auto first = static_cast<std::size_t>(low / 32);
    const int shift = static_cast<int>(low % 32);
    const auto limb = [&](std::size_t i) -> std::uint64_t { return i < size_ ? limbs_[i] : 0; };
    const std::uint64_t window = limb(first) | limb(first + 1) << 32;
    return shift == 0 ? window : window >> shift | limb(first + 2) << (64 - shift);
  }

  // Zero bits above the top one in its limb.
  int leadingZeros() const { return std::countl_zero(limbs_[size_ - 1]); }

  void multiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::size_t i = 0; i < size_; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) push(static_cast<std::uint32_t>(carry));
  }

  void multiplyByPowerOfTen(std::int64_t count) {
    for (; count >= 9; count -= 9) multiplyAdd(1'000'000'000u, 0);
    if (count > 0) multiplyAdd(kPowersOfTen[count], 0);
  }

  void shiftLeft(std::int64_t bits) {
    if (size_ == 0 || bits == 0) return;
    const auto limbShift = static_cast<std::size_t>(bits / 32);
    const int bitShift = static_cast<int>(bits % 32);
    const std::size_t oldSize = size_;
    size_ += limbShift + 1;
    assert(size_ <= kLimbs);
    limbs_[size_ - 1] = 0;
    for (std::size_t i = oldSize; i-- > 0;) {
      const std::uint64_t wide = std::uint64_t{limbs_[i]} << bitShift;
      limbs_[i + limbShift + 1] |= static_cast<std::uint32_t>(wide >> 32);
      limbs_[i + limbShift] = static_cast<std::uint32_t>(wide);
    }
    for (std::size_t i = 0; i < limbShift; ++i) limbs_[i] = 0;
    trim();
  }

  // -1, 0 or 1 as *this is below, equal to or above `other`.
  int compare(const Natural& other) const {
    if (size_ != other.size_) return size_ < other.size_ ? -1 : 1;
    for (std::size_t i = size_; i-- > 0;) {
      if (limbs_[i] != other.limbs_[i]) return limbs_[i] < other.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

  // Divides by `divisor`, whose top limb has its top bit set, and keeps the
  // remainder; the quotient must fit 64 bits. Long division on 32-bit
  // digits, each estimated from the top limbs and corrected (Knuth's
  // algorithm D).
  std::uint64_t divideBy(const Natural& divisor) {
    const std::size_t n = divisor.size_;
    if (size_ < n) return 0;
    const std::uint32_t* v = divisor.limbs_.data();
    std::uint32_t* u = limbs_.data();
    assert(size_ < kLimbs);
    u[size_] = 0;  // a top digit for the first estimate
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    std::uint64_t quotient = 0;
    for (std::size_t j = size_ - n + 1; j-- > 0;) {
      const std::uint64_t top = std::uint64_t{u[j + n]} << 32 | u[j + n - 1];
      std::uint64_t digit = top / v[n - 1];
      std::uint64_t rest = top % v[n - 1];
      while (digit >= kBase || (n >= 2 && digit * v[n - 2] > (rest << 32 | u[j + n - 2]))) {
        --digit;
        rest += v[n - 1];
        if (rest >= kBase) break;
      }
      // u[j .. j+n] -= digit × v; negative when the digit was one too large.
      std::int64_t borrow = 0;
      for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t product = digit * v[i];
        const std::int64_t t =
            std::int64_t{u[i + j]} - borrow - static_cast<std::int64_t>(product & 0xFFFF'FFFFu);
        u[i + j] = static_cast<std::uint32_t>(t);
        borrow = static_cast<std::int64_t>(product >> 32) - (t >> 32);
      }
      const std::int64_t t = std::int64_t{u[j + n]} - borrow;
      u[j + n] = static_cast<std::uint32_t>(t);
      if (t < 0) {
        --digit;
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < n; ++i) {
          const std::uint64_t sum = std::uint64_t{u[i + j]} + v[i] + carry;
          u[i + j] = static_cast<std::uint32_t>(sum);
          carry = sum >> 32;
        }
        u[j + n] += static_cast<std::uint32_t>(carry);
      }
      assert(j < 2 || digit == 0);
      if (j < 2) quotient |= digit << (32 * j);
    }
    size_ = n;  // the remainder, below the divisor
    trim();
    return quotient;
  }

 private:
  static constexpr std::uint32_t kPowersOfTen[] = {
      1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000};

  void push(std::uint32_t limb) {
    assert(size_ < kLimbs);
    limbs_[size_++] = limb;
  }
  void trim() {
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
  }

  std::array<std::uint32_t, kLimbs> limbs_;  // those from size_ up unset
  std::size_t size_ = 0;
};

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
