#include <gtest/gtest.h>

#include "app/options/corners_option.h"
#include "app/options/tolerance_option.h"

namespace norvek {
namespace {

using analysis::CornerInput;
using analysis::CornerRange;
using analysis::ToleranceEntry;
using analysis::ToleranceTarget;

TEST(CornersOption, ReadsRangesInTheOrderGiven) {
  const struct {
    std::string_view text;
    std::vector<CornerRange> ranges;
  } cases[] = {
      {"kv=-30%:+20%,ip=-10%:+10%", {{CornerInput::Kv, -30, 20}, {CornerInput::Ip, -10, 10}}},
      {"ip=5%", {{CornerInput::Ip, -5, 5}}},
      {"n=\u00b12.5%,fr=+-1%", {{CornerInput::N, -2.5, 2.5}, {CornerInput::fr, -1, 1}}},
      {"fr=+5%:+10%", {{CornerInput::fr, 5, 10}}},
      {"kv=-99.5%:0%", {{CornerInput::Kv, -99.5, 0}}},
  };
  for (const auto& c : cases) {
    const auto result = parseCorners(c.text);
    ASSERT_TRUE(std::holds_alternative<std::vector<CornerRange>>(result)) << c.text;
    EXPECT_EQ(std::get<std::vector<CornerRange>>(result), c.ranges) << c.text;
  }
}

TEST(CornersOption, RefusesWhatCannotBeACorner) {
  const struct {
    std::string_view text;
    CornersProblem problem;
  } cases[] = {
      {"", CornersProblem::Empty},
      {"kv=5%,", CornersProblem::Empty},
      {"kv", CornersProblem::NoEquals},
      {"vv=\u00b15%", CornersProblem::UnknownName},
      {"KV=5%", CornersProblem::UnknownName},
      {"bw=5%", CornersProblem::NotCondition},
      {"fv=5%", CornersProblem::NotCondition},
      {"kv=5", CornersProblem::BadPercent},
      {"kv=x%", CornersProblem::BadPercent},
      {"kv=1e2%", CornersProblem::BadPercent},
      {"kv=-5%:", CornersProblem::BadPercent},
      {"kv=\u00b1-5%", CornersProblem::BadPercent},
      {"kv=-5%", CornersProblem::SignedSingle},
      {"kv=+5%", CornersProblem::SignedSingle},
      {"kv=-100%:+5%", CornersProblem::AtOrBelow100},
      {"kv=100%", CornersProblem::AtOrBelow100},
      {"kv=+5%:-5%", CornersProblem::NotIncreasing},
      {"kv=0%", CornersProblem::NotIncreasing},
      {"kv=5%,ip=1%,kv=-1%:+1%", CornersProblem::Duplicate},
  };
  for (const auto& c : cases) {
    const auto result = parseCorners(c.text);
    const auto* e = std::get_if<CornersError>(&result);
    ASSERT_NE(e, nullptr) << c.text;
    EXPECT_EQ(e->problem, c.problem) << c.text << ": " << e->message;
    EXPECT_FALSE(e->message.empty());
  }
  const auto duplicate = parseCorners("kv=5%,ip=1%,kv=-1%:+1%");
  EXPECT_EQ(std::get<CornersError>(duplicate).message, "kv is given twice");
}

TEST(ToleranceOption, ReadsEntriesAndRefusesBadOnes) {
  const auto good = parseTolerance("C=5%,R=1%,c1=\u00b12%,R3=0.5%");
  ASSERT_TRUE(std::holds_alternative<std::vector<ToleranceEntry>>(good));
  EXPECT_EQ(std::get<std::vector<ToleranceEntry>>(good),
            (std::vector<ToleranceEntry>{{ToleranceTarget::Capacitors, 0.05},
                                         {ToleranceTarget::Resistors, 0.01},
                                         {ToleranceTarget::C1, 0.02},
                                         {ToleranceTarget::R3, 0.005}}));
  const struct {
    std::string_view text;
    ToleranceProblem problem;
  } cases[] = {
      {"", ToleranceProblem::Empty},
      {"C=5%,,R=1%", ToleranceProblem::Empty},
      {"C5%", ToleranceProblem::NoEquals},
      {"L1=5%", ToleranceProblem::UnknownPart},
      {"R1=5%", ToleranceProblem::UnknownPart},
      {"C=5", ToleranceProblem::BadPercent},
      {"C=five%", ToleranceProblem::BadPercent},
      {"C=-5%", ToleranceProblem::Negative},
      {"C=100%", ToleranceProblem::TooLarge},
      {"C=5%,c=1%", ToleranceProblem::Duplicate},
  };
  for (const auto& c : cases) {
    const auto result = parseTolerance(c.text);
    const auto* e = std::get_if<ToleranceError>(&result);
    ASSERT_NE(e, nullptr) << c.text;
    EXPECT_EQ(e->problem, c.problem) << c.text << ": " << e->message;
  }
}

TEST(ToleranceOption, SampleCountsFromOneToTheLimit) {
  for (const std::int64_t n : {std::int64_t{0}, std::int64_t{-1}, kMaxSamples + 1})
    EXPECT_TRUE(checkSampleCount(n)) << n;
  for (const std::int64_t n : {std::int64_t{1}, kDefaultSamples, kMaxSamples})
    EXPECT_FALSE(checkSampleCount(n)) << n;
}

}  // namespace
}  // namespace norvek
