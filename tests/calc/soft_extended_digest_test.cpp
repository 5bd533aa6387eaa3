// Digests of the software type's results over seeded random operands, the
// same on every target. The native build proves the arithmetic digest equal
// to the FPU's results (and the operation-by-operation tests prove each
// result); a target without x87, the web one, must give the same bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <random>

#include "calc/soft_extended.h"

namespace norvek {
namespace {

using soft::SoftExtended;
using soft::X87Bits;

// FNV-1a over the ten bytes of each result; all NaNs count as one, as their
// payload is no part of a result.
class Digest {
 public:
  void add(X87Bits bits) {
    const bool nan = (bits.signExponent & 0x7FFF) == 0x7FFF && (bits.significand << 1) != 0;
    if (nan) bits = soft::kX87Indefinite;
    for (int i = 0; i < 8; ++i) mix(static_cast<std::uint8_t>(bits.significand >> (8 * i)));
    mix(static_cast<std::uint8_t>(bits.signExponent));
    mix(static_cast<std::uint8_t>(bits.signExponent >> 8));
  }
  void add(std::uint64_t bits) {
    for (int i = 0; i < 8; ++i) mix(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  std::uint64_t value() const { return hash_; }

 private:
  void mix(std::uint8_t byte) { hash_ = (hash_ ^ byte) * 0x100000001B3; }
  std::uint64_t hash_ = 0xCBF29CE484222325;
};

// Any sign and significand; exponents anywhere, or near a given one.
class RandomBits {
 public:
  explicit RandomBits(std::uint64_t seed) : engine_(seed) {}

  X87Bits next(int biasedExponent) {
    std::uint64_t significand = engine_();
    if (engine_() % 4 == 0) significand &= ~std::uint64_t{0} << (engine_() % 64);
    if (biasedExponent == 0)
      significand &= ~(std::uint64_t{1} << 63);
    else
      significand |= std::uint64_t{1} << 63;
    const auto sign = static_cast<std::uint16_t>(engine_() % 2 != 0 ? 0x8000 : 0);
    return {significand, static_cast<std::uint16_t>(sign | biasedExponent)};
  }
  int anyExponent() { return static_cast<int>(engine_() % 0x7FFF); }
  int near(int exponent, int spread) {
    const int e = exponent + static_cast<int>(engine_() % (2 * spread + 1)) - spread;
    return std::clamp(e, 0, 0x7FFE);
  }

 private:
  std::mt19937_64 engine_;
};

constexpr int kBias = 16383;
constexpr int kPairs = 1 << 15;

// + − × ÷ √ and the roundings to single and double of their results.
template <typename Real, typename FromBits, typename ToBits>
std::uint64_t arithmeticDigest(FromBits real, ToBits bits) {
  RandomBits random(1234);
  Digest digest;
  for (int i = 0; i < kPairs; ++i) {
    const int e = random.anyExponent();
    const Real a = real(random.next(e));
    const Real b = real(random.next(i % 2 == 0 ? random.anyExponent() : random.near(e, 66)));
    for (const Real r : {Real(a + b), Real(a - b), Real(a * b), Real(a / b)}) {
      digest.add(bits(r));
      digest.add(std::bit_cast<std::uint64_t>(static_cast<double>(r)));
      digest.add(std::bit_cast<std::uint32_t>(static_cast<float>(r)));
    }
    using std::fabs;
    using std::sqrt;
    digest.add(bits(sqrt(fabs(a))));
  }
  return digest.value();
}

// Pinned from the native build, where the FPU gives the same digest.
constexpr std::uint64_t kArithmeticDigest = 0xd2bc40ab22761a9;

TEST(SoftExtendedDigestTest, ArithmeticGivesTheBitsOfTheFpu) {
  auto fromBits = [](X87Bits b) { return SoftExtended(b); };
  auto toBits = [](SoftExtended x) { return x.bits(); };
  EXPECT_EQ(arithmeticDigest<SoftExtended>(fromBits, toBits), kArithmeticDigest);
#if LDBL_MANT_DIG == 64
  auto fromBitsNative = [](X87Bits b) {
    long double v = 0;
    std::memcpy(&v, &b.significand, 8);
    std::memcpy(reinterpret_cast<char*>(&v) + 8, &b.signExponent, 2);
    return v;
  };
  auto toBitsNative = [](long double v) {
    X87Bits b;
    std::memcpy(&b.significand, &v, 8);
    std::memcpy(&b.signExponent, reinterpret_cast<const char*>(&v) + 8, 2);
    return b;
  };
  EXPECT_EQ(arithmeticDigest<long double>(fromBitsNative, toBitsNative), kArithmeticDigest);
#endif
}

// Pinned from the native build, whose functions the quad functions of
// libquadmath check; the web build evaluates the same series in its own quad.
constexpr std::uint64_t kFunctionsDigest = 0x3bbb7dc6b03ecb6b;

TEST(SoftExtendedDigestTest, FunctionsGiveTheBitsOfTheNativeBuild) {
  RandomBits random(5678);
  Digest digest;
  for (int i = 0; i < kPairs / 8; ++i) {
    const SoftExtended angle(random.next(random.near(kBias, 30)));
    const SoftExtended positive = soft::fabs(SoftExtended(random.next(random.anyExponent())));
    const SoftExtended base = soft::fabs(SoftExtended(random.next(random.near(kBias, 8))));
    const SoftExtended exponent(random.next(random.near(kBias, 6)));
    digest.add(soft::cos(angle).bits());
    digest.add(soft::tan(angle).bits());
    digest.add(soft::log(positive).bits());
    digest.add(soft::pow(base, exponent).bits());
  }
  EXPECT_EQ(digest.value(), kFunctionsDigest);
}

}  // namespace
}  // namespace norvek
