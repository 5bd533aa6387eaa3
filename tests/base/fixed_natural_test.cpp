#include "base/fixed_natural.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string_view>

namespace norvek {
namespace {

using Natural = FixedNatural<8>;

Natural fromHex(std::string_view hex) {
  Natural n;
  for (const char c : hex) {
    n.shiftLeft(4);
    n.multiplyAdd(1, static_cast<std::uint32_t>(c <= '9' ? c - '0' : c - 'A' + 10));
  }
  return n;
}

// Dividend and divisor (its top bit set), quotient and remainder. The
// conversion's texts almost never make a quotient digit's estimate one too
// large, so these do.
struct DivisionCase {
  std::string_view dividend;
  std::string_view divisor;
  std::uint64_t quotient;
  std::string_view remainder;
};

void PrintTo(const DivisionCase& c, std::ostream* os) {
  *os << c.dividend << " / " << c.divisor;
}

constexpr DivisionCase kDivisions[] = {
    // the quotient digit estimated one too large
    {"200000000000000000000000C", "800000000000000000000004", 0x3u, "800000000000000000000000"},
    // again, on three-limb divisors
    {"BD664AEAF1E0649EF835AE3CA9CE25C2D6579037", "C2CE6F447ED4D57B1E2FEB89", 0xF8E510617311D8A2u,
     "C2CE6F447ED4D57B1E2FEB85"},
    {"88A8005D2E0F7628E4B6ADC36B5110CE2693AE80", "C4647159C324C9859B810E76", 0xB2221A58008A05A5u,
     "C4647159C324C9859B810E72"},
    // and on four
    {"84EC17991B0783F7A6378BF4182E49D27DEB373B35FC0CC2", "F06D3FEF701966A0C381E88F38C0C8FD",
     0x8D88348A7EED8D13u, "F06D3FEF701966A0C381E88F38C0C8FB"},
    // a one-limb divisor
    {"7FFFFFFF123456789ABCDEF0", "80000001", 0xFFFFFFFC2468ACF8u, "765431F8"},
    // no remainder
    {"849E16B0F26D560E16DFD1A97392536BDEADBEEFCAFEBABE", "9876543210FEDCBA8000000000000001",
     0xDEADBEEFCAFEBABEu, "0"},
    // a quotient of 2^64 - 1
    {"EFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", "F000000000000000", 0xFFFFFFFFFFFFFFFFu,
     "EFFFFFFFFFFFFFFF"}};

class FixedNaturalDivision : public ::testing::TestWithParam<DivisionCase> {};

TEST_P(FixedNaturalDivision, GivesQuotientAndRemainder) {
  const DivisionCase& c = GetParam();
  Natural n = fromHex(c.dividend);
  EXPECT_EQ(n.divideBy(fromHex(c.divisor)), c.quotient);
  EXPECT_EQ(n.compare(fromHex(c.remainder)), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, FixedNaturalDivision, ::testing::ValuesIn(kDivisions));

}  // namespace
}  // namespace norvek
