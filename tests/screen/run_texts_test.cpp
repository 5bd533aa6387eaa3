// The error trap's states and the texts that end a run.
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/fatal_report.h"
#include "screen/error_trap.h"

namespace norvek {
namespace {

TEST(FatalReport, NamesTheMessageSectionAndAddress) {
  struct Case {
    std::string_view message;
    ErrorLocation location;
    std::string_view line;
  };
  for (const Case& c : {
           Case{"Division by zero",
                {ErrorSection::Synthesis, 11},
                "Division by zero in line 200 of module NORVEK1  at address 00C8:000B"},
           Case{"Path/File access error",
                {ErrorSection::Save, 3},
                "Path/File access error in line 1000 of module NORVEK1  at address 03E8:0003"},
           Case{"Unprintable error",
                {ErrorSection{65535}, 64206},
                "Unprintable error in line 65535 of module NORVEK1  at address FFFF:FACE"},
       }) {
    EXPECT_EQ(fatalReportLine(c.message, c.location), c.line);
  }
  EXPECT_EQ(fatalReportLine(RuntimeError(ErrorNumber::Overflow, {ErrorSection::Defaults, 0})),
            "Overflow in line 4 of module NORVEK1  at address 0004:0000");
}

// From row 5 the report goes to row 6 and ends its line, which leaves the cursor at row 7, column
// 1. The key prompt moves down once more to row 8 and keeps the cursor behind its text.
TEST(FatalReport, StartsOnTheRowBelowTheCursorAndEndsTheLine) {
  Console console;
  console.moveCursor(5, 10);
  printFatalReport(console, "report");
  EXPECT_EQ(console.cursorRow(), 7);
  EXPECT_EQ(console.cursorColumn(), 1);
  EXPECT_EQ(console.textColour(), kReportColour);
  printKeyPrompt(console);
  EXPECT_EQ(console.cursorRow(), 8);
  EXPECT_EQ(console.cursorColumn(), 1 + static_cast<int>(kHitAnyKeyPrompt.size()));
}

TEST(ErrorTrap, TakesOneErrorOnceArmedAndNoneBefore) {
  ErrorTrap trap;
  EXPECT_FALSE(trap.deliver());
  EXPECT_FALSE(trap.handlingError());
  armErrorTrap(trap);
  EXPECT_TRUE(trap.deliver());
  EXPECT_TRUE(trap.handlingError());
  // The first delivery put the trap into its handling state, so a second error is refused.
  EXPECT_FALSE(trap.deliver());
  armErrorTrap(trap);  // arming again does not leave the handling state
  EXPECT_FALSE(trap.deliver());
}

TEST(ErrorTrap, LocatesOnlyErrorsThatDoNotKnowTheirSection) {
  ErrorTrap trap;
  trap.enter(ErrorSection::KeyLoopLow);
  // Built without a location, so locate fills in the section entered last. The second error brings
  // its own section and point, and both must survive.
  RuntimeError unplaced(ErrorNumber::IllegalFunctionCall);
  trap.locate(unplaced);
  EXPECT_EQ(unplaced.location().section, ErrorSection::KeyLoopLow);
  RuntimeError placed(ErrorNumber::DivisionByZero, {ErrorSection::Synthesis, 7});
  trap.locate(placed);
  EXPECT_EQ(placed.location().section, ErrorSection::Synthesis);
  EXPECT_EQ(placed.location().point, 7);
}

}  // namespace
}  // namespace norvek
