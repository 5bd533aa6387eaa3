// cos, tan, log and pow of the software type: against the quad functions of
// libquadmath rounded once (which the series must match), and against the
// FPU's long double functions (which they approach within a pinned bound).
#include <gtest/gtest.h>
#include <quadmath.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "calc/soft_extended.h"
#include "x87_reference.h"

namespace norvek {
namespace {

using soft::SoftExtended;
using testing::bitsOf;
using testing::hex;
using testing::ulpDistance;

// `__extension__` keeps pedantic builds from warning about the nonstandard type.
__extension__ typedef __float128 Quad;

// Shares its name with the namespace. A name before :: is looked up only among namespaces, types
// and templates, so soft::cos still finds the library function.
SoftExtended soft(long double v) {
  return SoftExtended(bitsOf(v));
}

// One function in three implementations behind the same two-argument signature, so that measure()
// can treat all four alike. cos, tan and log ignore the second argument.
struct Function {
  std::string name;
  std::function<SoftExtended(SoftExtended, SoftExtended)> soft;
  std::function<Quad(Quad, Quad)> quad;
  std::function<long double(long double, long double)> fpu;
};

const Function kCos{"cos", [](SoftExtended x, SoftExtended) { return soft::cos(x); },
                    [](Quad x, Quad) { return cosq(x); },
                    [](long double x, long double) { return std::cos(x); }};
const Function kTan{"tan", [](SoftExtended x, SoftExtended) { return soft::tan(x); },
                    [](Quad x, Quad) { return tanq(x); },
                    [](long double x, long double) { return std::tan(x); }};
const Function kLog{"log", [](SoftExtended x, SoftExtended) { return soft::log(x); },
                    [](Quad x, Quad) { return logq(x); },
                    [](long double x, long double) { return std::log(x); }};
const Function kPow{"pow", [](SoftExtended x, SoftExtended y) { return soft::pow(x, y); },
                    [](Quad x, Quad y) { return powq(x, y); },
                    [](long double x, long double y) { return std::pow(x, y); }};

struct Argument {
  long double x;
  long double y = 0;
};

// The phase margins of the synthesis as it stores them: ph·π/180 in single.
float phaseInRadians(float degrees) {
  // One unit in the last place above the single nearest to π; the nearest one would shift the
  // stored phases.
  const float pi = std::bit_cast<float>(std::uint32_t{0x40490FDC});
  // The product of two singles is exact in extended, so rounding starts with the quotient. 45
  // degrees gives 0.785398245.
  return static_cast<float>(static_cast<long double>(degrees) * pi / 180);
}

std::vector<Argument> trigonometricArguments() {
  std::vector<Argument> a;
  for (float ph : {1.0f, 5.0f, 10.0f, 20.0f, 30.0f, 40.0f, 45.0f, 50.0f, 60.0f, 61.4229584f, 70.0f,
                   80.0f, 89.0f, 89.99f, 135.0f, 300.0f, -45.0f})
    a.push_back({phaseInRadians(ph)});
  // From the smallest subnormal to 2^31 - 1. Near π/2 the cosine almost vanishes, so the reduction
  // must supply the digits that cancel.
  for (long double x : {0x1p-16445L, 1e-20L, 1e-5L, 0.5L, 1.0L, 1.5707963267948966192L, 2.0L,
                        3.14159265358979323851L, 10.0L, 100.0L, 12345.678L, 1e6L, 1e9L,
                        2147483647.0L, -3.0L, 0x1.921fb54442d18469p+0L})
    a.push_back({x});
  return a;
}

std::vector<Argument> logArguments() {
  std::vector<Argument> a;
  // The settling estimate takes the log of errorRatio × dampRoot.
  for (float ratio : {0.01f, 0.001f, 0.1f, 1.0f, 2.0f})
    for (float root : {0.632290423f, 0.1f, 0.99f, 1.0f})
      a.push_back({static_cast<long double>(ratio) * root});
  // The ends of the positive range and both neighbours of 1. There the log is about -2^-64 or
  // 2^-63, and an absolute error far below the last place of 1 would still show.
  for (long double x : {0x1p-16445L, 0x1p-16382L, 1e-300L, 1e-30L, 0.5L, 0.70710678L, 1 - 0x1p-64L,
                        1 + 0x1p-63L, 1.0001L, 1.41421356L, 2.0L, 2.718281828L, 10.0L, 1e30L,
                        1e300L, std::numeric_limits<long double>::max()})
    a.push_back({x});
  return a;
}

std::vector<Argument> powerArguments() {
  std::vector<Argument> a;
  // The synthesis raises 10 to Att/10.
  for (float att :
       {0.5f, 1.0f, 3.0f, 6.0f, 10.0f, 20.0f, 30.0f, 40.0f, 60.0f, 100.0f, 200.0f, 868.0f, -20.0f})
    a.push_back({10, static_cast<long double>(att) / 10});
  // Results near both ends of the range, negative bases with odd exponents, and large exponents
  // that magnify any error in the log of the base. 2^-16445.5 is 0.707 of the smallest subnormal,
  // 2^-16445, and rounds up to it.
  for (Argument x : {Argument{10, 9},
                     {2, 0.5},
                     {3, 1.0L / 3},
                     {1.0001L, 10000},
                     {0.5, 100.25L},
                     {10, 4900},
                     {2, -16440},
                     {2, -16445.5L},
                     {-2, 3},
                     {-3, 63},
                     {7, -1},
                     {1e-300L, 0.01L},
                     {1.5L, 27000},
                     {0.999L, 1e7L}})
    a.push_back(x);
  return a;
}

struct Distances {
  long toQuad = 0;  // largest distance to libquadmath's result rounded once
  long toFpu = 0;   // largest distance to the FPU's result
};

// Checks the match with the quad here, argument by argument, but only returns the distance to the
// FPU, whose bound the caller must assert.
Distances measure(const Function& f, const std::vector<Argument>& arguments) {
  Distances d;
  for (const Argument& a : arguments) {
    const soft::X87Bits s = f.soft(soft(a.x), soft(a.y)).bits();
    // This conversion is the single rounding of the reference, from 113 significant bits to 64.
    const auto quad = static_cast<long double>(f.quad(a.x, a.y));
    const long toQuad = ulpDistance(s, bitsOf(quad));
    const long toFpu = ulpDistance(s, bitsOf(f.fpu(a.x, a.y)));
    // Does not stop the loop, so one run reports every argument that misses.
    EXPECT_EQ(toQuad, 0) << f.name << '(' << hex(bitsOf(a.x)) << ", " << hex(bitsOf(a.y))
                         << "): software " << hex(s) << ", quad " << hex(bitsOf(quad));
    d.toQuad = std::max(d.toQuad, toQuad);
    d.toFpu = std::max(d.toFpu, toFpu);
  }
  return d;
}

// Every argument of the table rounds to the quad reference exactly, and the
// FPU's functions, which are not correctly rounded, are at most this far.
TEST(SoftExtendedFunctionsTest, TableOfArgumentsMatchesTheQuadAndComesCloseToTheFpu) {
  struct Case {
    const Function& function;
    std::vector<Argument> arguments;
    long fpuBound;
  };
  const Case kCases[] = {
      {kCos, trigonometricArguments(), 1},
      {kTan, trigonometricArguments(), 1},
      {kLog, logArguments(), 1},
      {kPow, powerArguments(), 1},
  };
  for (const Case& c : kCases) {
    const Distances d = measure(c.function, c.arguments);
    EXPECT_LE(d.toFpu, c.fpuBound) << c.function.name;
    RecordProperty(c.function.name + "_ulps_to_fpu", static_cast<int>(d.toFpu));
  }
}

// Random arguments over the domains the calculator allows.
TEST(SoftExtendedFunctionsTest, RandomArgumentsMatchTheQuad) {
  // The fixed seed makes a failure repeatable with the same standard library; the distributions
  // may draw other values with another one.
  std::mt19937_64 engine(31);
  // Uniform in the exponent, so tiny magnitudes come up as often as large ones. The cast selects
  // the long double exp2: 2^-16440 would be 0 in double.
  auto logUniform = [&](double lowExponent, double highExponent) {
    std::uniform_real_distribution<double> e(lowExponent, highExponent);
    return std::exp2(static_cast<long double>(e(engine)));
  };
  std::vector<Argument> angles, positives, powers;
  for (int i = 0; i < 2000; ++i) {
    // 2^30.9 is about 2.0e9, short of the 2^31 at which the calculator's cosine and tangent raise
    // error 5.
    angles.push_back({(i % 2 != 0 ? -1 : 1) * logUniform(-40, 30.9)});
    // Reaches below 2^-16382, into the subnormals.
    positives.push_back({logUniform(-16440, 16380)});
    // The result stays within 2^±1200, as 20 × 60 = 1200, so no case overflows or underflows.
    // Braces evaluate left to right: the base is drawn before the exponent.
    powers.push_back(
        {logUniform(-20, 20), std::uniform_real_distribution<double>(-60, 60)(engine)});
  }
  const Distances cosine = measure(kCos, angles);
  const Distances tangent = measure(kTan, angles);
  const Distances logarithm = measure(kLog, positives);
  const Distances power = measure(kPow, powers);
  EXPECT_LE(cosine.toFpu, 1);
  EXPECT_LE(tangent.toFpu, 1);
  EXPECT_LE(logarithm.toFpu, 1);
  EXPECT_LE(power.toFpu, 1);
  // Reached even when a bound above fails, so the report still holds the four distances, in the
  // order cos, tan, log, pow.
  RecordProperty("random_ulps_to_fpu",
                 std::to_string(cosine.toFpu) + ' ' + std::to_string(tangent.toFpu) + ' ' +
                     std::to_string(logarithm.toFpu) + ' ' + std::to_string(power.toFpu));
}

}  // namespace
}  // namespace norvek
