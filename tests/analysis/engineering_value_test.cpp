#include "analysis/engineering_value.h"

#include <gtest/gtest.h>

#include <string_view>

namespace norvek::analysis {
namespace {

TEST(EngineeringValueTest, SuffixesScaleWithOneRounding) {
  const struct {
    std::string_view text;
    double value;
  } cases[] = {
      {"4.7n", 4.7e-9}, {"1.5k", 1.5e3},    {"100p", 1e-10}, {"2.2u", 2.2e-6}, {"1M", 1e6},
      {"3m", 3e-3},     {"47", 47},         {"1e-9", 1e-9},  {"6.8E3", 6.8e3}, {".5n", 0.5e-9},
      {"10.", 10},      {"-4.7n", -4.7e-9}, {"0", 0},
  };
  for (const auto& c : cases) {
    const auto v = parseEngineering(c.text);
    ASSERT_TRUE(v) << c.text;
    EXPECT_EQ(*v, c.value) << c.text;  // the same double as the decimal literal
  }
}

TEST(EngineeringValueTest, RefusesEverythingElse) {
  for (const std::string_view text :
       {"",    "k",    "n",   "4.7N", "4.7 n", " 1", "1 ", "1e3k", "1.2.3", "1..2",
        "4n7", "0x10", "inf", "nan",  "1e400", "+",  "-",  "--1",  "1kk",   "1µ"})
    EXPECT_FALSE(parseEngineering(text)) << text;
}

}  // namespace
}  // namespace norvek::analysis
