// The constraints of --require: what a text reads as, where its bounds
// lie, and why a text is refused.
#include "analysis/explore/requirement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>

namespace norvek::analysis {
namespace {

// Each text read, and its bound met at the limit itself but not a step
// past it, nor by a missing figure.
TEST(RequirementTest, ReadsLimitsWithPrefixesAndUnitsAndIncludesTheBound) {
  // The limit is in the figure's base unit with the prefix applied, so 850fs is 850e-15 and 4k7 is
  // 4.7e3. The figure is the name to look up, which need not be the one typed: phaseMargin must
  // lead to PM. A flag becomes a limit too: linear is at least 1, !linear at most 0.
  const struct {
    std::string_view text;
    std::string_view figure;
    Relation relation;
    double limit;
  } kCases[] = {
      {"PM>=40", "PM", Relation::AtLeast, 40},
      {"PM>=40°", "PM", Relation::AtLeast, 40},
      {"phaseMargin>=45deg", "PM", Relation::AtLeast, 45},
      {"lock<=600u", "lock", Relation::AtMost, 600e-6},
      {"lock<=150us", "lock", Relation::AtMost, 150e-6},
      {"lock<=150µs", "lock", Relation::AtMost, 150e-6},
      {"lock<=2ms", "lock", Relation::AtMost, 2e-3},
      {"PM >= 40 °", "PM", Relation::AtLeast, 40},
      {"jitter<=850f", "jitter", Relation::AtMost, 850e-15},
      {"jitter<=850fs", "jitter", Relation::AtMost, 850e-15},
      {"jitter<=2p", "jitter", Relation::AtMost, 2e-12},
      {"spur<=-120", "spur", Relation::AtMost, -120},
      {"spur<=-120dBc", "spur", Relation::AtMost, -120},
      {"L10k<=-90dBc/Hz", "L10k", Relation::AtMost, -90},
      {"fc>=15kHz", "fc", Relation::AtLeast, 15e3},
      {"f180>=1.5G", "f180", Relation::AtLeast, 1.5e9},
      {"C3>=100p", "C3", Relation::AtLeast, 100e-12},
      {"C3>=100pF", "C3", Relation::AtLeast, 100e-12},
      {" R3 <= 10k ", "R3", Relation::AtMost, 10e3},
      {"R3<=4k7", "R3", Relation::AtMost, 4.7e3},
      {"R3<=10kohm", "R3", Relation::AtMost, 10e3},
      {"nextLobe<=0.1", "nextLobe", Relation::AtMost, 0.1},
      {"linear", "linear", Relation::AtLeast, 1},
      {"!linear", "linear", Relation::AtMost, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const auto parsed = parseRequirement(c.text);
    // Ends the test on a refusal, since std::get<Requirement> below would throw on it. The message
    // is evaluated only when the check fails, which is when the variant holds a refusal to
    // describe.
    ASSERT_TRUE(std::holds_alternative<Requirement>(parsed))
        << describe(std::get<RequirementRefusal>(parsed));
    const Requirement& r = std::get<Requirement>(parsed);
    EXPECT_EQ(r.figure, findFigure(c.figure));
    EXPECT_EQ(r.relation, c.relation);
    // Compared without a tolerance: 150us has to give the very double that the literal 150e-6
    // does, so a scaling that is off in the last bit fails.
    EXPECT_EQ(r.limit, c.limit);
    // The text is kept as typed, with the outer blanks of " R3 <= 10k " and the alias phaseMargin.
    EXPECT_EQ(r.text, c.text);

    // The next double on the wrong side of the limit: just above 600e-6 for lock<=600u, just below
    // 40 for PM>=40. The values ±1e300 only give the direction, and lie beyond every limit in the
    // table.
    const double past = std::nextafter(c.limit, c.relation == Relation::AtMost ? 1e300 : -1e300);
    EXPECT_TRUE(r.metBy(c.limit));
    EXPECT_TRUE(r.metBy(std::optional<double>(c.limit)));
    EXPECT_FALSE(r.metBy(past));
    // NaN compares false with everything, so a bound written as "not above the limit" would let it
    // through.
    EXPECT_FALSE(r.metBy(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(r.metBy(std::nullopt));
  }
}

// A typed refusal for each way a text fails, and what the user is told.
TEST(RequirementTest, RefusesInTheUsersWords) {
  using E = RequirementFault;
  // Some rows fix which fault wins: an empty text lacks a figure rather than an operator, and
  // dominant alone is NotAQuantity although PM alone is NoOperator.
  const struct {
    std::string_view text;
    RequirementFault fault;
    std::string_view says;
  } kCases[] = {
      {"PM=40", E::UnknownOperator, "unknown operator '=' (use <= or >=)"},
      {"PM<40", E::UnknownOperator, "unknown operator '<' (use <= or >=)"},
      {"PM=>40", E::UnknownOperator, "unknown operator '=>' (use <= or >=)"},
      {"PM<==40", E::UnknownOperator, "unknown operator '<==' (use <= or >=)"},
      {"PM!=40", E::UnknownOperator, "unknown operator '!=' (use <= or >=)"},
      {"PM 40", E::NoOperator, "no <= or >="},
      {"PM", E::NoOperator, "no <= or >="},
      {">=40", E::MissingFigure, "no figure"},
      {"", E::MissingFigure, "no figure"},
      {"PM>=", E::MissingValue, "no value"},
      {"PM>= ", E::MissingValue, "no value"},
      {"PM>=4x", E::BadNumber, "'4x' is no number"},
      {"PM>=1e3k", E::BadNumber, "'1e3k' is no number"},
      {"R3<=2R2", E::BadNumber, "'2R2' is no number"},
      {"PN>=40", E::UnknownFigure, "PN: no such figure; the figures are C1 C2 R2"},
      {"!lineer", E::UnknownFigure, "lineer: no such figure"},
      {"lock<=600uF", E::WrongUnit, "a capacitance; lock takes a time, in s (600u, 600us)"},
      {"fc>=15ks", E::WrongUnit, "a time; fc takes a frequency, in Hz (15k, 15kHz)"},
      {"R2<=10kF", E::WrongUnit, "a capacitance; R2 takes a resistance, in ohms (10k, 10kΩ)"},
      {"spur<=-120dB", E::WrongUnit,
       "a ratio in dB; spur takes a level below the carrier, in dBc (-120, -120dBc)"},
      {"nextLobe<=1s", E::WrongUnit, "a plain number is asked for, without a unit"},
      {"linear>=1", E::NotAQuantity,
       "linear is yes or no, not a quantity; require it as linear or !linear"},
      {"dominant<=2", E::NotAQuantity,
       "dominant is a name (pll, flicker, reference, vco, R2, R3), not a quantity"},
      {"dominant", E::NotAQuantity, "dominant is a name"},
      {"!PM", E::NotAFlag, "PM is a quantity; require it as PM<=VALUE or PM>=VALUE"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const auto parsed = parseRequirement(c.text);
    ASSERT_TRUE(std::holds_alternative<RequirementRefusal>(parsed));
    const RequirementRefusal& f = std::get<RequirementRefusal>(parsed);
    EXPECT_EQ(f.fault, c.fault);
    // Only the start is compared, so a row can stop before the full list of figures. A message
    // shorter than expected is clipped by substr and fails the comparison instead of throwing.
    EXPECT_EQ(describe(f).substr(0, c.says.size()), c.says);
  }
  // A category is no constraint: the figures offered are those that are.
  const std::string offered = describe(std::get<RequirementRefusal>(parseRequirement("PN>=40")));
  // The leading space finds linear as an entry of the space-separated list.
  EXPECT_NE(offered.find(" linear"), std::string::npos);
  EXPECT_EQ(offered.find("dominant"), std::string::npos);
}

}  // namespace
}  // namespace norvek::analysis
