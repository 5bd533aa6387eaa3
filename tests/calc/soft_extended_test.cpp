// The software extended type against the FPU, bit for bit.
#include "calc/soft_extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "x87_reference.h"

namespace norvek {
namespace {

using soft::SoftExtended;
using soft::X87Bits;
using testing::bitsOf;
using testing::hex;
using testing::longDoubleOf;
using testing::sameResult;

// Goes through the raw bits, so the numeric conversions that later tests check take no part in
// building an operand.
SoftExtended soft(long double v) {
  return SoftExtended(bitsOf(v));
}

// The smallest subnormal is the last significand bit at the lowest exponent: 2^(-16382 - 63) =
// 2^-16445.
constexpr long double kMinSubnormal = 0x1p-16445L;
constexpr long double kMinNormal = 0x1p-16382L;
constexpr long double kMax = std::numeric_limits<long double>::max();
// Spacing of the values from 1 up to 2. Just below 1 the spacing is half of this, so 1 - kUlpOfOne
// / 2 is the lower neighbour of 1.
constexpr long double kUlpOfOne = 0x1p-63L;

// Operands where rounding goes wrong first: ties of every kind, carries into
// a new leading bit, the ends of the range and the subnormals, cancellation,
// operands too far apart to touch, infinities and NaNs.
const std::vector<long double>& edgeOperands() {
  static const std::vector<long double> values = [] {
    // Some entries matter in pairs: 2^-8222 · 2^-8223 is exactly the smallest subnormal, 2^-8223
    // squared is half of it, a tie that goes to zero, and 2^8192 squared leaves the range. Others
    // are ties of the conversions out: 0x1.ffffffp127 lies halfway between FLT_MAX and 2^128,
    // 0x1p-150 halfway between zero and the smallest single.
    std::vector<long double> v = {0.0L,
                                  1.0L,
                                  2.0L,
                                  3.0L,
                                  10.0L,
                                  0.1L,
                                  1.0L / 3,
                                  2.0L / 3,
                                  1 + kUlpOfOne,
                                  1 + 2 * kUlpOfOne,
                                  1 + 3 * kUlpOfOne,
                                  1 - kUlpOfOne / 2,
                                  2 - 2 * kUlpOfOne,
                                  0x1p-64L,
                                  0x1p-65L,
                                  0x1.8p-64L,
                                  0x1p-64L + 0x1p-127L,
                                  0x1p63L,
                                  0x1p64L - 1,
                                  0x1p64L,
                                  kMinSubnormal,
                                  3 * kMinSubnormal,
                                  kMinNormal - kMinSubnormal,
                                  kMinNormal,
                                  kMinNormal + kMinSubnormal,
                                  0x1p-16383L,
                                  0x1.8p-16382L,
                                  0x1p-8222L,
                                  0x1p-8223L,
                                  kMax,
                                  kMax / 2,
                                  0x1p16383L,
                                  0x1.8p16383L,
                                  0x1p8191L,
                                  0x1p8192L,
                                  0x1p-100L,
                                  0x1p100L,
                                  std::numeric_limits<long double>::infinity(),
                                  std::numeric_limits<long double>::quiet_NaN(),
                                  static_cast<long double>(FLT_MAX),
                                  0x1.ffffffp127L,
                                  0x1.fffffffffffff8p1023L,
                                  0x1p-149L,
                                  0x1p-150L,
                                  0x1.8p-150L,
                                  0x1p-1074L,
                                  0x1p-1075L,
                                  0x1.000001p-1075L,
                                  2147483647.5L,
                                  2.5L,
                                  0.5L,
                                  1.5L,
                                  4503599627370496.5L};
    // The size is taken before the loop because the loop grows the vector; a test against v.size()
    // would never end. The negated copies also bring in −0, −∞ and a NaN of the other sign.
    const std::size_t positives = v.size();
    for (std::size_t i = 0; i < positives; ++i) v.push_back(-v[i]);
    return v;
  }();
  return values;
}

struct Operation {
  const char* name;
  SoftExtended (*soft)(SoftExtended, SoftExtended);
  long double (*native)(long double, long double);
};

// The lambdas capture nothing, which lets them convert to the plain function pointers of
// Operation. sqrt takes a second operand and ignores it to fit the shared signature.
constexpr Operation kOperations[] = {
    {"+", [](SoftExtended a, SoftExtended b) { return a + b; },
     [](long double a, long double b) { return a + b; }},
    {"-", [](SoftExtended a, SoftExtended b) { return a - b; },
     [](long double a, long double b) { return a - b; }},
    {"*", [](SoftExtended a, SoftExtended b) { return a * b; },
     [](long double a, long double b) { return a * b; }},
    {"/", [](SoftExtended a, SoftExtended b) { return a / b; },
     [](long double a, long double b) { return a / b; }},
    {"sqrt", [](SoftExtended a, SoftExtended) { return soft::sqrt(a); },
     [](long double a, long double) { return std::sqrt(a); }},
};

// Counts mismatches and reports the first few with their operands.
class Differences {
 public:
  // The operands a and b serve only the message. After the tenth mismatch the count goes on
  // silently, so one broken rounding rule does not flood the log from the large random loops.
  void check(const char* what, long double a, long double b, X87Bits soft, X87Bits native) {
    if (sameResult(soft, native)) return;
    if (++count_ <= 10)
      ADD_FAILURE() << hex(bitsOf(a)) << ' ' << what << ' ' << hex(bitsOf(b)) << ": software "
                    << hex(soft) << ", FPU " << hex(native);
  }
  // Gives the total when the object leaves the test's scope, including the mismatches that were
  // counted but not printed.
  ~Differences() { EXPECT_EQ(count_, 0); }

 private:
  long count_ = 0;
};

void compareOperations(long double a, long double b, Differences& differences) {
  for (const Operation& op : kOperations)
    differences.check(op.name, a, b, op.soft(soft(a), soft(b)).bits(), bitsOf(op.native(a, b)));
}

// The nested loops form every ordered pair, so − and ÷ see both orders and each operand also meets
// itself, as in ∞ − ∞ or 0 ÷ 0.
TEST(SoftExtendedTest, EdgeOperandsGiveTheBitsOfTheFpu) {
  Differences differences;
  for (long double a : edgeOperands())
    for (long double b : edgeOperands()) compareOperations(a, b, differences);
}

// Random x87 values: any sign and significand, the exponent drawn by `exponent`.
class RandomX87 {
 public:
  explicit RandomX87(std::uint64_t seed) : engine_(seed) {}

  // Expects a biased exponent from 0 to 0x7FFE, as the two functions below draw it; a larger one
  // would give an infinity or NaN encoding or run into the sign bit.
  long double next(int biasedExponent) {
    // A shortened significand keeps its top bits: a shift of 60 leaves four of them, a shift of 63
    // just the leading one.
    std::uint64_t significand = engine_();
    // Short significands make exact results and ties common.
    if (engine_() % 4 == 0) significand &= ~std::uint64_t{0} << (engine_() % 64);
    // The x87 format stores the leading bit explicitly, and it has to agree with the exponent.
    // Exponent 0 with the bit clear is a subnormal or zero; any other exponent with the bit clear
    // is an encoding the FPU rejects as an invalid operand.
    if (biasedExponent == 0)
      significand &= ~(std::uint64_t{1} << 63);
    else
      significand |= std::uint64_t{1} << 63;
    const auto sign = static_cast<std::uint16_t>(engine_() % 2 != 0 ? 0x8000 : 0);
    return longDoubleOf({significand, static_cast<std::uint16_t>(sign | biasedExponent)});
  }
  // The remainder is at most 0x7FFE, so the exponent of infinities and NaNs is not drawn; those
  // operands come from edgeOperands().
  int anyExponent() { return static_cast<int>(engine_() % 0x7FFF); }
  // Draws from exponent − spread to exponent + spread and clamps to the finite range. The clamp
  // piles draws up at the ends: near(0, 70) gives 0 for 71 of its 141 offsets, so about half of
  // those values are subnormal.
  int near(int exponent, int spread) {
    const int e = exponent + static_cast<int>(engine_() % (2 * spread + 1)) - spread;
    return std::clamp(e, 0, 0x7FFE);
  }

 private:
  std::mt19937_64 engine_;
};

TEST(SoftExtendedTest, RandomOperandsGiveTheBitsOfTheFpu) {
  RandomX87 random(20261231);
  Differences differences;
  // 262144 rounds of four pairs, each pair through the five operations: about 5.2 million
  // comparisons.
  constexpr int kPairs = 1 << 18;
  for (int i = 0; i < kPairs; ++i) {
    // Anywhere in the range: overflow, underflow and huge exponent gaps.
    compareOperations(random.next(random.anyExponent()), random.next(random.anyExponent()),
                      differences);
    // Close exponents: cancellation, carries and ties.
    const int e = random.anyExponent();
    // A spread of 66 reaches just past the 64-bit significand, so the gaps run from full overlap
    // to a smaller operand that lies wholly below the last bit of the larger and can affect only
    // the rounding.
    compareOperations(random.next(e), random.next(random.near(e, 66)), differences);
    // Near the subnormals and near the top.
    compareOperations(random.next(random.near(0, 70)), random.next(random.near(16383, 70)),
                      differences);
    // 16383 is the bias, so the second operand is within a few powers of two of 1 and moves
    // products and quotients back and forth across the overflow limit.
    compareOperations(random.next(random.near(0x7FFE, 70)), random.next(random.near(16383, 3)),
                      differences);
  }
}

// Rounding the exact product to the quad first lands on a tie the exact
// product is below: the quad cannot stand in for + − × ÷ √ rounded once.
TEST(SoftExtendedTest, RoundingThroughTheQuadIsNotExact) {
  const long double a = 1 + 0x1p-60L;
  const long double b = 1 - 13 * 0x1p-64L;  // the product is 1 + 3·2^-64 − 13·2^-124
  __extension__ typedef __float128 Quad;
  // Rounds twice. The quad's 113 bits cannot hold the −13·2^-124, so the first rounding gives 1 +
  // 3·2^-64, exactly halfway between 1 + 2^-63 and 1 + 2·2^-63, and the second has lost the
  // information that the product was below that.
  const auto throughQuad = static_cast<long double>(static_cast<Quad>(a) * static_cast<Quad>(b));
  EXPECT_EQ(throughQuad, 1 + 2 * kUlpOfOne);  // the tie went to even
  // Rounded once, the product is still below the halfway point and goes down to 1 + 2^-63.
  EXPECT_EQ((soft(a) * soft(b)).bits(), bitsOf(1 + kUlpOfOne));
  EXPECT_EQ(bitsOf(a * b), bitsOf(1 + kUlpOfOne));
}

// Doubles, floats and 32-bit integers all fit the 64-bit significand and the wider exponent, so
// there is nothing to round and the compiler's own widening in bitsOf() is the expected value.
TEST(SoftExtendedTest, ConversionsInAreExact) {
  std::mt19937_64 engine(7);
  Differences differences;
  for (int i = 0; i < 1 << 16; ++i) {
    // Random bit patterns rather than random numbers, so subnormals, infinities and NaNs turn up
    // too.
    const auto d = std::bit_cast<double>(engine());
    differences.check("double", d, 0, SoftExtended(d).bits(), bitsOf(d));
    const auto f = std::bit_cast<float>(static_cast<std::uint32_t>(engine()));
    differences.check("float", f, 0, SoftExtended(f).bits(), bitsOf(f));
    const auto n = static_cast<std::int32_t>(engine());
    differences.check("int32", n, 0, SoftExtended(n).bits(), bitsOf(n));
  }
  // The minimum is the special one: its magnitude 2^31 does not fit an int32, so it cannot be
  // negated in that type.
  for (std::int32_t n : {0, 1, -1, std::numeric_limits<std::int32_t>::min(),
                         std::numeric_limits<std::int32_t>::max()})
    differences.check("int32", n, 0, SoftExtended(n).bits(), bitsOf(n));
  // −0.0 has to keep its sign, and DBL_TRUE_MIN, a subnormal double, is a normal value in the
  // extended format and has to be normalized.
  for (double d :
       {0.0, -0.0, DBL_MIN, DBL_TRUE_MIN, -DBL_MAX, std::numeric_limits<double>::infinity()})
    differences.check("double", d, 0, SoftExtended(d).bits(), bitsOf(d));
}

// Rounding to single and double, subnormal results and the overflow ties
// included, and the integer roundings.
TEST(SoftExtendedTest, RoundingsOutGiveTheResultsOfTheFpu) {
  RandomX87 random(99);
  Differences differences;
  // The float and double results are widened back to long double by bitsOf(), which is exact, so a
  // difference in their last bit still shows. The 0 passed as second operand is just a filler for
  // the message.
  auto check = [&](long double x) {
    const SoftExtended s = soft(x);
    differences.check("to float", x, 0, bitsOf(static_cast<float>(s)),
                      bitsOf(static_cast<float>(x)));
    differences.check("to double", x, 0, bitsOf(static_cast<double>(s)),
                      bitsOf(static_cast<double>(x)));
    // Under the default rounding mode ties go to even: of the edge operands, 0.5 gives 0 while 1.5
    // and 2.5 both give 2.
    differences.check("nearbyint", x, 0, soft::nearbyint(s).bits(), bitsOf(std::nearbyint(x)));
    differences.check("floor", x, 0, soft::floor(s).bits(), bitsOf(std::floor(x)));
    differences.check("trunc", x, 0, soft::trunc(s).bits(), bitsOf(std::trunc(x)));
    differences.check("long double", x, 0, bitsOf(static_cast<long double>(s)), bitsOf(x));
  };
  for (long double x : edgeOperands()) check(x);
  constexpr int kBias = 16383;
  for (int i = 0; i < 1 << 16; ++i) {
    // Exponents from 2^-160 to 2^-120 cover singles that vanish, subnormal ones down to 2^-149 and
    // normal ones from 2^-126.
    check(random.next(random.near(kBias - 140, 20)));   // subnormal singles
    check(random.next(random.near(kBias + 127, 2)));    // the single overflow
    // From 2^-1080 to 2^-1040, on both sides of the smallest subnormal double, 2^-1074.
    check(random.next(random.near(kBias - 1060, 20)));  // subnormal doubles
    check(random.next(random.near(kBias + 1023, 2)));   // the double overflow
    // From 2^-10 to 2^70: values that round to 0 or 1, values with some fraction bits, and from
    // 2^63 on values that have none.
    check(random.next(random.near(kBias + 30, 40)));    // fractions and integers
    check(random.next(random.anyExponent()));
  }
}

TEST(SoftExtendedTest, ComparisonsFollowIeee) {
  RandomX87 random(5);
  // With a NaN on either side all three comparisons are false, so >= cannot be written as the
  // negation of <. Zeros of opposite sign are equal although their bits differ.
  auto check = [](long double a, long double b) {
    EXPECT_EQ(soft(a) == soft(b), a == b) << hex(bitsOf(a)) << " == " << hex(bitsOf(b));
    EXPECT_EQ(soft(a) < soft(b), a < b) << hex(bitsOf(a)) << " < " << hex(bitsOf(b));
    EXPECT_EQ(soft(a) >= soft(b), a >= b) << hex(bitsOf(a)) << " >= " << hex(bitsOf(b));
  };
  for (long double a : edgeOperands())
    for (long double b : edgeOperands()) check(a, b);
  for (int i = 0; i < 1 << 12; ++i) {
    // Exponents at most one apart often coincide, and then the significands decide the order.
    const int e = random.anyExponent();
    check(random.next(e), random.next(random.near(e, 1)));
  }
}

}  // namespace
}  // namespace norvek
