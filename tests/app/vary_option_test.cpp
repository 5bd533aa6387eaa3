/*
 * Checks how one name=from:to[:count][:log] text becomes an input and its grid axis, or a refusal
 * with a fault code and message. The same parser serves two syntaxes: the grid one is the default,
 * and the range one takes the two bounds alone. The tables run texts through both and compare the
 * whole result or the fault.
 */
#include "app/options/vary_option.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace norvek {
namespace {

using analysis::AxisSpacing;
using analysis::GridAxis;

// A missing count means 21 points, also when log takes its place, as in att=10:40:log. Linear axes
// may run downwards.
TEST(VaryOptionTest, ReadsNamesRangesCountsAndSpacing) {
  struct Case {
    std::string text;
    VaryOption expected;
  };
  const Case kCases[] = {
      {"bw=0.5:5", {InputId::B, {0.5, 5, 21, AxisSpacing::Linear}}},
      {"bw=0.5:5:10", {InputId::B, {0.5, 5, 10, AxisSpacing::Linear}}},
      {"fr=1:1000:4:log", {InputId::fr, {1, 1000, 4, AxisSpacing::Log}}},
      {"att=10:40:log", {InputId::Att, {10, 40, 21, AxisSpacing::Log}}},
      {"ph=70:30:5", {InputId::ph, {70, 30, 5, AxisSpacing::Linear}}},  // downwards
      {"n=1000:1000:1", {InputId::N, {1000, 1000, 1, AxisSpacing::Linear}}},
      {"kv=-5:5:3", {InputId::Kv, {-5, 5, 3, AxisSpacing::Linear}}},
      {"fv=1e3:2.5e3", {InputId::fv, {1e3, 2.5e3, 21, AxisSpacing::Linear}}},
      {"ip=1:1:1:log", {InputId::Ip, {1, 1, 1, AxisSpacing::Log}}},
  };
  for (const Case& c : kCases) {
    const auto parsed = parseVary(c.text);
    // The streamed std::get runs only when the assertion fails, so it does not throw on an
    // accepted text.
    ASSERT_TRUE(std::holds_alternative<VaryOption>(parsed))
        << c.text << ": " << std::get<VaryRefusal>(parsed).message;
    EXPECT_EQ(std::get<VaryOption>(parsed), c.expected) << c.text;
  }
}

// Equal ends and a count of 1 must go together: 5:5:3 and 1:5:1 both fail as SinglePoint. Log
// spacing needs bounds above zero that do not fall.
TEST(VaryOptionTest, RefusesBadGridsWithATypedRefusal) {
  struct Case {
    std::string text;
    VaryFault fault;
    // Rows that leave this out are parsed as grids.
    VarySyntax syntax = VarySyntax::Grid;
  };
  const Case kCases[] = {
      {"0.5:5", VaryFault::MissingName},
      {"=0.5:5", VaryFault::MissingName},
      {"B=0.5:5", VaryFault::UnknownName},  // the option's name, not the input's
      {"Att=1:2", VaryFault::UnknownName},
      {"bw=0.5", VaryFault::MissingPart},
      {"bw=:5", VaryFault::MissingPart},
      {"bw=0.5:", VaryFault::MissingPart},
      {"bw=0.5:5x", VaryFault::BadNumber},
      {"bw=1k:5", VaryFault::BadNumber},
      {"bw=nan:5", VaryFault::BadNumber},
      {"bw=inf:5", VaryFault::BadNumber},
      {"bw=0.5:5:2.5", VaryFault::BadCount},
      {"bw=0.5:5:-3", VaryFault::BadCount},
      {"bw=0.5:5:0", VaryFault::ZeroCount},
      {"bw=0.5:5:3:lin", VaryFault::BadSpacing},
      {"bw=0.5:5:3:log:log", VaryFault::BadSpacing},
      {"bw=0:5:log", VaryFault::LogBound},
      {"bw=-1:5:3:log", VaryFault::LogBound},
      {"bw=5:1:3:log", VaryFault::LogDownwards},
      {"bw=5:5:3", VaryFault::SinglePoint},
      {"bw=1:5:1", VaryFault::SinglePoint},
      {"bw=1:5:3", VaryFault::RangeOnly, VarySyntax::Range},
      {"bw=1:5:log", VaryFault::RangeOnly, VarySyntax::Range},
      {"bw=5:1", VaryFault::EmptyRange, VarySyntax::Range},
      {"bw=5:5", VaryFault::EmptyRange, VarySyntax::Range},
  };
  for (const Case& c : kCases) {
    const auto parsed = parseVary(c.text, c.syntax);
    ASSERT_TRUE(std::holds_alternative<VaryRefusal>(parsed)) << c.text;
    EXPECT_EQ(std::get<VaryRefusal>(parsed).fault, c.fault) << c.text;
    // The message must quote the whole text as it was given.
    EXPECT_NE(std::get<VaryRefusal>(parsed).message.find(c.text), std::string::npos);
  }
  // A rising pair is accepted as a range, whereas 5:1, a valid linear grid, is refused above as
  // EmptyRange.
  const auto range = parseVary("bw=0.5:5", VarySyntax::Range);
  ASSERT_TRUE(std::holds_alternative<VaryOption>(range));
  EXPECT_EQ(std::get<VaryOption>(range).axis.from, 0.5);
}

}  // namespace
}  // namespace norvek
