/*
 * Holds parseEngineering to its grammar from both sides: one table of texts that must parse to a
 * given value and unit, and one list of near misses that must yield nothing. Each text is parsed
 * on its own, with no state between cases. A spelling belongs in one of the two, so a change to
 * the grammar moves it across.
 */
#include "analysis/numerics/engineering_value.h"

#include <gtest/gtest.h>

#include <string_view>

namespace norvek::analysis {
namespace {

constexpr PartUnit F = PartUnit::Farad, Ohm = PartUnit::Ohm, None = PartUnit::None;

// Case matters for M and m: 1MOHM is 1e6 ohms and 1mohm is 1e-3, while k and K both mean 1e3.
TEST(EngineeringValueTest, AcceptsTheCommonSpellingsWithOneRounding) {
  const struct {
    std::string_view text;
    double value;
    // None means the text named no unit; 2R2 is in ohms by its R alone, but 4k7 stays None.
    PartUnit unit;
  } cases[] = {
      // Numbers, exponents and prefixes.
      {"4.7n", 4.7e-9, None},
      {"1.5k", 1.5e3, None},
      {"100p", 1e-10, None},
      {"2.2u", 2.2e-6, None},
      {"1M", 1e6, None},
      {"3m", 3e-3, None},
      {"47", 47, None},
      {"1e-9", 1e-9, None},
      {"6.8E3", 6.8e3, None},
      {".5n", 0.5e-9, None},
      {"10.", 10, None},
      {"-4.7n", -4.7e-9, None},
      {"0", 0, None},
      {"1.3K", 1.3e3, None},
      {"2.2\u00b5", 2.2e-6, None},
      {"2.2\u03bc", 2.2e-6, None},
      // The prefix in place of the point; R is a point of ohms.
      {"4u7", 4.7e-6, None},
      {"4k7", 4.7e3, None},
      {"4K7", 4.7e3, None},
      {"4n7", 4.7e-9, None},
      {"n47", 0.47e-9, None},
      {"1M5", 1.5e6, None},
      {"2R2", 2.2, Ohm},
      {"R47", 0.47, Ohm},
      {"2r2", 2.2, Ohm},
      // Units in either case.
      {"4.7nF", 4.7e-9, F},
      {"4.7nf", 4.7e-9, F},
      {"1F", 1, F},
      {"1e-9F", 1e-9, F},
      {"4u7F", 4.7e-6, F},
      {"1mF", 1e-3, F},
      {"15k\u03a9", 15e3, Ohm},
      {"15k\u2126", 15e3, Ohm},
      {"15kohm", 15e3, Ohm},
      {"15kohms", 15e3, Ohm},
      {"15KOhm", 15e3, Ohm},
      {"1MOHM", 1e6, Ohm},
      {"1mohm", 1e-3, Ohm},
      {"47R", 47, Ohm},
      {"47r", 47, Ohm},
      {"1k5R", 1.5e3, Ohm},
      {"2R2\u03a9", 2.2, Ohm},
  };
  for (const auto& c : cases) {
    const auto v = parseEngineering(c.text);
    ASSERT_TRUE(v) << c.text;
    EXPECT_EQ(v->value, c.value) << c.text;  // the same double as the decimal literal
    EXPECT_EQ(v->unit, c.unit) << c.text;
  }
}

// 1e3k has both an exponent and a prefix, 4k7k two prefixes, and 1e400 exceeds a double. 1F and
// 4.7nf parse, but 100f does not.
TEST(EngineeringValueTest, RefusesEverythingElse) {
  for (const std::string_view text : {
           "",      "k",      "n",       " 1",         "1 ",    "1e3k",   "1.2.3", "1..2",
           "0x10",  "inf",    "nan",     "1e400",      "+",     "-",      "--1",   "1kk",
           "4.7 n", "4.7 nF", "4.7N",    "4.7U",       "4U7",   "1G",     "4.7n7", "4k7k",
           "4k.7",  "1k5M",   "R",       "F",          "ohm",   "\u03a9", "100f",  "1e-15f",
           "2R2F",  "4.7nFF", "15kohmz", "15k\u03a9R", "4.7Fn", "4.7n.",  "1e3R5",
       })
    EXPECT_FALSE(parseEngineering(text)) << text;
}

}  // namespace
}  // namespace norvek::analysis
