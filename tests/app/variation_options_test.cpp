/*
 * Feeds option texts straight to the corner and tolerance parsers and compares what comes back.
 * Each parser returns a variant holding either the entries in the order given or a refusal with a
 * fault code and a message, so the tests check which alternative is held before reading it. The
 * sample count check is tested at both ends of its range.
 */
#include <gtest/gtest.h>

#include "app/options/corners_option.h"
#include "app/options/tolerance_option.h"

namespace norvek {
namespace {

using analysis::CornerInput;
using analysis::CornerRange;
using analysis::ToleranceEntry;
using analysis::ToleranceTarget;

// Bounds stay in percent, and a single value spreads to both sides: ip=5% becomes -5 to 5, just as
// ±5% would. A range need not straddle zero, as +5%:+10% shows.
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

// A single value is judged after it is spread: kv=100% reaches down to -100 and fails as
// AtOrBelow100, while kv=0% becomes 0 to 0 and fails as NotIncreasing.
TEST(CornersOption, RefusesWhatCannotBeACorner) {
  const struct {
    std::string_view text;
    CornersFault fault;
  } cases[] = {
      {"", CornersFault::Empty},
      {"kv=5%,", CornersFault::Empty},
      {"kv", CornersFault::NoEquals},
      {"vv=\u00b15%", CornersFault::UnknownName},
      {"KV=5%", CornersFault::UnknownName},
      {"bw=5%", CornersFault::NotCondition},
      {"fv=5%", CornersFault::NotCondition},
      {"kv=5", CornersFault::BadPercent},
      {"kv=x%", CornersFault::BadPercent},
      {"kv=1e2%", CornersFault::BadPercent},
      {"kv=-5%:", CornersFault::BadPercent},
      {"kv=\u00b1-5%", CornersFault::BadPercent},
      {"kv=-5%", CornersFault::SignedSingle},
      {"kv=+5%", CornersFault::SignedSingle},
      {"kv=-100%:+5%", CornersFault::AtOrBelow100},
      {"kv=100%", CornersFault::AtOrBelow100},
      {"kv=+5%:-5%", CornersFault::NotIncreasing},
      {"kv=0%", CornersFault::NotIncreasing},
      {"kv=5%,ip=1%,kv=-1%:+1%", CornersFault::Duplicate},
  };
  for (const auto& c : cases) {
    const auto result = parseCorners(c.text);
    // get_if gives null when the text was accepted, so the assertion must stop the test before e
    // is dereferenced.
    const auto* e = std::get_if<CornersRefusal>(&result);
    ASSERT_NE(e, nullptr) << c.text;
    EXPECT_EQ(e->fault, c.fault) << c.text << ": " << e->message;
    EXPECT_FALSE(e->message.empty());
  }
  // The repeated name is found even with another input between its two entries.
  const auto duplicate = parseCorners("kv=5%,ip=1%,kv=-1%:+1%");
  EXPECT_EQ(std::get<CornersRefusal>(duplicate).message, "kv is given twice");
}

// Tolerances are held as fractions, not percent: 5% becomes 0.05. Names match in either case, so C
// and c collide as duplicates, yet C and C1 are separate targets and may stand together.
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
    ToleranceFault fault;
  } cases[] = {
      {"", ToleranceFault::Empty},
      {"C=5%,,R=1%", ToleranceFault::Empty},
      {"C5%", ToleranceFault::NoEquals},
      {"L1=5%", ToleranceFault::UnknownPart},
      {"R1=5%", ToleranceFault::UnknownPart},
      {"C=5", ToleranceFault::BadPercent},
      {"C=five%", ToleranceFault::BadPercent},
      {"C=-5%", ToleranceFault::Negative},
      {"C=100%", ToleranceFault::TooLarge},
      {"C=5%,c=1%", ToleranceFault::Duplicate},
  };
  for (const auto& c : cases) {
    const auto result = parseTolerance(c.text);
    const auto* e = std::get_if<ToleranceRefusal>(&result);
    ASSERT_NE(e, nullptr) << c.text;
    EXPECT_EQ(e->fault, c.fault) << c.text << ": " << e->message;
  }
}

TEST(ToleranceOption, SampleCountsFromOneToTheLimit) {
  // A true result means the count is refused. The casts give the braced list a single element
  // type, which the loop needs to deduce it.
  for (const std::int64_t n : {std::int64_t{0}, std::int64_t{-1}, kMaxSamples + 1})
    EXPECT_TRUE(checkSampleCount(n)) << n;
  for (const std::int64_t n : {std::int64_t{1}, kDefaultSamples, kMaxSamples})
    EXPECT_FALSE(checkSampleCount(n)) << n;
}

}  // namespace
}  // namespace norvek
