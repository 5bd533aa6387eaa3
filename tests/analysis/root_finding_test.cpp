#include "analysis/numerics/root_finding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace norvek::analysis {
namespace {

struct RootCase {
  const char* name;
  std::function<double(double)> f;
  double a, b;
  std::optional<double> root;  // nothing: the search must say it did not converge
};

// A smooth function converges to the last place, an end that is a root is
// taken as it is, and a jump at 1 in a bracket 1e300 wide is a thousand
// halvings away, more than the search allows: it says so instead of
// returning where it stopped.
TEST(FindRootTest, ConvergesOrSaysItDidNot) {
  const RootCase cases[] = {
      {"cube root", [](double x) { return x * x * x - 2; }, 0, 2, std::cbrt(2.0)},
      {"root at an end", [](double x) { return x - 1; }, 1, 3, 1.0},
      {"jump in a vast bracket", [](double x) { return x < 1 ? -1.0 : 1.0; }, 0, 1e300,
       std::nullopt},
  };
  for (const RootCase& c : cases) {
    const auto root = findRoot(c.f, c.a, c.b);
    ASSERT_EQ(root.has_value(), c.root.has_value()) << c.name;
    if (c.root) {
      EXPECT_NEAR(*root, *c.root, 4 * std::abs(*c.root) * 2.3e-16) << c.name;
    }
  }
}

// The polished root of a nearby guess, or the guess itself when f has no
// sign change within a factor of ten of it.
TEST(PolishRootTest, RefinesAGuessOrKeepsIt) {
  const auto square = [](double x) { return x * x - 2; };
  EXPECT_NEAR(*polishRoot(square, 1.41), std::sqrt(2.0), 1e-15);
  const auto positive = [](double x) { return x * x + 1; };
  EXPECT_EQ(polishRoot(positive, 3.0), 3.0);
}

}  // namespace
}  // namespace norvek::analysis
