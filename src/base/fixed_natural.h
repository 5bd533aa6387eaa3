// Natural numbers of a fixed capacity for exact conversions.
#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace norvek {

// A natural number on 32-bit limbs, least significant first, of a capacity
// fixed by its user's bounds: the few operations the exact decimal
// conversion needs, with no allocation. Going past the capacity is a fault
// of the caller's bounds (asserted).
template <std::size_t kLimbs>
class FixedNatural {
 public:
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
  int compare(const FixedNatural& other) const {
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
  std::uint64_t divideBy(const FixedNatural& divisor) {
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

}  // namespace norvek
