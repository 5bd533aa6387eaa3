#include "calc/extended_arithmetic.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "base/runtime_error.h"

namespace norvek {
namespace {

using X = Extended;

// Operations on exact operands that round once to the 64-bit significand.
TEST(ExtendedArithmeticTest, OperationsRoundOnceToTheExtendedSignificand) {
  // 1 + 2^-63 is exact in extended and lost in double.
  EXPECT_EQ((X(1.0) + X(0x1p-63L)).value(), 1.0L + 0x1p-63L);
  EXPECT_NE((X(1.0) + X(0x1p-63L)).value(), 1.0L);
  // A product of two singles is exact; its single rounding is the only one.
  const float third = 1.0f / 3;
  EXPECT_EQ((X(third) * third).value(),
            static_cast<long double>(third) * static_cast<long double>(third));
  // 1/3 rounded up in the last of 64 bits, whatever the long double of the
  // target that compares it.
  EXPECT_EQ((X(1) / 3).value(), 0x1.5555555555555556p-2L);
}

TEST(ExtendedArithmeticTest, PowerFollowsTheRulesOfTheCalculator) {
  EXPECT_EQ(power(10, 9).value(), 1e9L);
  EXPECT_EQ(power(10, 2).value(), 100.0L);
  EXPECT_EQ(power(-3, 2).value(), 9.0L);
  EXPECT_EQ(power(-2, 3).value(), -8.0L);
  EXPECT_EQ(power(0, 2).value(), 0.0L);
  EXPECT_EQ(power(0, 0.5).value(), 0.0L);
  EXPECT_EQ(power(0, 0).value(), 1.0L);
  EXPECT_EQ(power(4, 0.5).value(), 2.0L);
  EXPECT_EQ(power(2, -16500).value(), 0.0L);  // underflow is silent
  // A square of a value between singles is rounded once: 2^-80 is lost.
  const X between = X(1.0f) + X(0x1p-40L);
  EXPECT_EQ(power(between, 2).value(), 1.0L + 0x1p-39L);
}

TEST(ExtendedArithmeticTest, StoresRoundToNearestEven) {
  EXPECT_EQ(toSingle(X(1.0L + 0x1p-24L)), 1.0f);  // tie, to even
  EXPECT_EQ(toSingle(X(1.0L + 0x1p-24L + 0x1p-60L)), 1.0f + 0x1p-23f);
  EXPECT_EQ(toSingle(X(0x1.ffffffp127L - 0x1p64L)), FLT_MAX);  // just below the overflow tie
  EXPECT_EQ(toSingle(X(0x1p-160L)), 0.0f);                     // underflow is silent
  EXPECT_EQ(toDouble(X(0x1.fffffffffffff8p1023L - 0x1p960L)), DBL_MAX);
  EXPECT_EQ(toDouble(X(1.0L + 0x1p-53L)), 1.0);
  EXPECT_EQ(toInt32(X(2.5)), 2);
  EXPECT_EQ(toInt32(X(-2147483648.4)), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(toInt32(X(2147483647.4)), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(roundDown(X(-0.5)).value(), -1.0L);
  EXPECT_EQ(roundDown(X(2.999)).value(), 2.0L);
}

TEST(ExtendedArithmeticTest, FunctionsAtTheEdgeOfTheirDomain) {
  EXPECT_EQ(squareRoot(X(0.0)).value(), 0.0L);
  EXPECT_EQ(naturalLog(X(1.0)).value(), 0.0L);
  EXPECT_EQ(cosine(X(0.0)).value(), 1.0L);
  // The largest arguments taken, where the reduction by some 1.4e9 quarter
  // turns must lose nothing: tan(2^31 - 1) = 1.05237796373513391366981392847...
  // and cos(2^31 - 1) = -0.688836691877943834679758223037..., from a
  // 400-bit evaluation, rounded to 64 bits (0.33 and 0.69 of a unit past the
  // value below, far from a tie). The FPU's own fptan misses by 5e7 units.
  EXPECT_EQ(tangent(X(0x1p31L - 1)).value(), 0x1.0d68a46946026724p0L);
  EXPECT_EQ(cosine(X(-0x1p31L + 1)).value(), -0x1.60af33efcd1b20b8p-1L);
}

struct FaultCase {
  std::string name;
  std::function<void()> operation;
  int number;
};

// Test output names the case instead of dumping its bytes.
void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.name;
}

class ArithmeticFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ArithmeticFaultTest, RaisesTheErrorOfTheCalculator) {
  try {
    GetParam().operation();
    FAIL() << "no error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number(), GetParam().number);
  }
}

constexpr long double kHuge = 0x1p16000L;
const float kInfinity = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Operations, ArithmeticFaultTest,
    ::testing::Values(
        FaultCase{"NonzeroByZero", [] { X(-1) / 0; }, 11},
        FaultCase{"ZeroByZero", [] { X(0) / 0.0f; }, 6},
        FaultCase{"SumOverflow", [] { X(0x1.8p16383L) + X(0x1.8p16383L); }, 6},
        FaultCase{"DifferenceOverflow", [] { X(-0x1.8p16383L) - X(0x1.8p16383L); }, 6},
        FaultCase{"ProductOverflow", [] { X(kHuge) * X(kHuge); }, 6},
        FaultCase{"QuotientOverflow", [] { X(kHuge) / X(0x1p-16000L); }, 6},
        FaultCase{"InfiniteOperand", [] { X(kInfinity) + 1; }, 6},
        FaultCase{"SingleOverflowAtTheTie", [] { toSingle(X(0x1.ffffffp127L)); }, 6},
        FaultCase{"NegativeSingleOverflow", [] { toSingle(X(-1e39L)); }, 6},
        FaultCase{"DoubleOverflowAtTheTie", [] { toDouble(X(0x1.fffffffffffff8p1023L)); }, 6},
        FaultCase{"Int32AboveRange", [] { toInt32(X(2147483647.5)); }, 6},
        FaultCase{"Int32BelowRange", [] { toInt32(X(-2147483649.0)); }, 6},
        FaultCase{"SquareRootOfNegative", [] { squareRoot(X(-1e-30)); }, 5},
        FaultCase{"LogarithmOfZero", [] { naturalLog(X(0.0)); }, 5},
        FaultCase{"LogarithmOfNegative", [] { naturalLog(X(-2)); }, 5},
        FaultCase{"CosineAt2To31", [] { cosine(X(0x1p31L)); }, 5},
        FaultCase{"TangentAtMinus2To31", [] { tangent(X(-0x1p31L)); }, 5},
        FaultCase{"PowerOverflow", [] { power(10, 5000); }, 6},
        FaultCase{"SquareOverflow", [] { power(X(-kHuge), 2); }, 6},
        FaultCase{"NegativeBaseFractionalExponent", [] { power(-8, X(1) / 3); }, 5},
        FaultCase{"ZeroBaseNegativeExponent", [] { power(0, -1); }, 11}),
    [](const auto& instance) { return instance.param.name; });

TEST(LocateErrorsTest, AttachesTheLocationAndPassesResultsThrough) {
  EXPECT_EQ(locateErrors({ErrorSection::KeyLoop, 8}, [] { return 42; }), 42);
  try {
    locateErrors({ErrorSection::Synthesis, 13}, [] { return X(1) / 0; });
    FAIL() << "no error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number(), 11);
    EXPECT_EQ(error.location().section, ErrorSection::Synthesis);
    EXPECT_EQ(error.location().point, 13);
  }
}

}  // namespace
}  // namespace norvek
