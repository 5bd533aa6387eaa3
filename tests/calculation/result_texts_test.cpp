#include "calculation/result_texts.h"

#include <gtest/gtest.h>

namespace norvek {
namespace {

TEST(ResultValue, IsTheFieldWithoutTheTemplatesLabelsAndPadding) {
  struct Case {
    std::size_t index;
    std::string_view formatted;
    std::string_view value;
  };
  const Case cases[] = {
      {0, "   28.90n", "28.90"},
      {2, "   2.41k", "2.41"},
      {4, "  2.89n", "2.89"},
      {5, "z  =   0.775 ", "0.775"},
      {6, "fc =     332 Hz", "332"},
      {8, "-> Ts =   5.044 ms", "5.044"},
      // A value too wide for its field keeps the overflow mark and its digits.
      {1, "%473153.03n", "%473153.03"},
      {6, "fc =%123456789 Hz", "%123456789"},
      {8, "-> Ts =  -0.189 ms", "-0.189"},
  };
  for (const Case& c : cases) EXPECT_EQ(resultValue(c.index, c.formatted), c.value) << c.formatted;
}

}  // namespace
}  // namespace norvek
