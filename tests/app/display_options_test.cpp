/*
 * Checks how the command line is turned into options for the interactive display. Accepted lines
 * go through parse, which runs parseCommandLine and hands back the display part; refused ones must
 * throw UsageError with a telling message. The cases cover defaults, both ways of giving a value,
 * the options that imply the headless display, and combinations that contradict each other.
 */
#include "app/cli/display_options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cli/command_line.h"

namespace norvek {
namespace {

// A wrong kind is recorded as a failure but the options are still returned, as a fatal assertion
// cannot be used in a function with a result. A UsageError passes through to the caller, which the
// refusal test relies on.
DisplayOptions parse(std::vector<std::string_view> args) {
  const CommandLine line = parseCommandLine(args);
  EXPECT_EQ(line.kind, CommandKind::Display);
  return line.display;
}

TEST(DisplayOptions, NothingGivenLeavesTheChoiceToTheCaller) {
  const DisplayOptions options = parse({});
  // An empty optional keeps "no display named" distinct from each real choice.
  EXPECT_FALSE(options.display.has_value());
  EXPECT_TRUE(options.keys.empty());
  EXPECT_FALSE(options.demo);
  EXPECT_TRUE(options.dumps.screenshot.empty() && options.dumps.text.empty() &&
              options.dumps.cells.empty());
}

TEST(DisplayOptions, NamesEachDisplayInEitherForm) {
  struct Case {
    std::vector<std::string_view> args;
    DisplayKind kind;
  };
  // An empty key script still selects the headless display, so giving the option counts, not what
  // it holds. The .PNG case shows that the extension is matched without regard to case.
  const std::vector<Case> cases = {
      {{"--display=window"}, DisplayKind::Window},
      {{"--display", "terminal"}, DisplayKind::Terminal},
      {{"--display=sixel"}, DisplayKind::Sixel},
      {{"--display=headless"}, DisplayKind::Headless},
      {{"--screenshot", "a.png"}, DisplayKind::Headless},  // headless options choose it
      {{"--screenshot", "out/A.PNG"}, DisplayKind::Headless},
      {{"--keys="}, DisplayKind::Headless},
  };
  for (const Case& c : cases) {
    // The parsed display is optional; an empty one compares unequal to a kind, so a missing choice
    // fails here too.
    EXPECT_EQ(parse(c.args).display, c.kind) << c.args[0];
  }
}

TEST(DisplayOptions, TakesEveryHeadlessOption) {
  // Mixes the "--name value" and "--name=value" forms in one line. The explicit headless display
  // comes last, after the options that need it, so the order must not matter.
  const DisplayOptions options =
      parse({"--demo", "--keys", "1{Enter}{Snap}{F7}", "--screenshot=out/demo.png", "--dump-text",
             "-", "--dump-cells=cells.txt", "--display=headless"});
  EXPECT_EQ(options.display, DisplayKind::Headless);
  EXPECT_TRUE(options.demo);
  EXPECT_EQ(options.keys, parseKeyScript("1{Enter}{Snap}{F7}"));
  EXPECT_EQ(options.dumps.screenshot, "out/demo.png");
  EXPECT_EQ(options.dumps.text, "-");
  EXPECT_EQ(options.dumps.cells, "cells.txt");
}

TEST(DisplayOptions, ValueIsTakenAsItIs) {
  // The next argument is the value even when it looks like an option.
  EXPECT_EQ(parse({"--dump-text", "--demo"}).dumps.text, "--demo");
  EXPECT_EQ(parse({"--keys", "a=b"}).keys, parseKeyScript("a=b"));
  // The first "=" ends the option's name and later ones belong to the value, so this gives the
  // script "a=b".
  EXPECT_EQ(parse({"--keys=a=b"}).keys, parseKeyScript("a=b"));
  // An empty value after "=" is a value, also when it is another option's.
  EXPECT_EQ(parse({"--dump-text", "--keys="}).dumps.text, "--keys=");
  // The empty value is complete, so "--demo" after it is read as an option and not taken as the
  // key script.
  EXPECT_TRUE(parse({"--keys=", "--demo"}).demo);
}

// One refused command line. It needs at least one argument, because the failure output names
// args[0].
struct BadCase {
  std::vector<std::string_view> args;
  std::string_view message;  // part of the error message
};

TEST(DisplayOptions, RefusesUnusableCommandLines) {
  // Some refusals depend on more than one argument. A repeated option is caught even when its two
  // uses differ in form, as with --dump-cells, and a headless option clashes with another display
  // whichever comes first. "out/.png" is refused although it ends in .png: a name is needed before
  // the extension.
  const std::vector<BadCase> cases = {
      {{"--display=x11"}, "unknown display \"x11\""},
      {{"--display="}, "unknown display \"\""},
      {{"--display"}, "--display needs a value"},
      {{"--keys"}, "--keys needs a value"},
      {{"--keys", "{Entr}"}, "--keys: unknown key name \"{Entr}\""},
      {{"--screenshot", "-"}, "--screenshot cannot write to standard output"},
      {{"--screenshot", "shot.jpg"}, "--screenshot shot.jpg: the file name must end in .png"},
      {{"--screenshot", "shot"}, "--screenshot shot: the file name must end in .png"},
      {{"--screenshot", "out/.png"}, "the file name must end in .png"},
      {{"--screenshot="}, "--screenshot needs a file name"},
      {{"--dump-text="}, "--dump-text needs a file name"},
      {{"--demo=yes"}, "--demo takes no value"},
      {{"--demo", "--demo"}, "--demo may be given only once"},
      {{"--dump-cells=a", "--dump-cells", "b"}, "--dump-cells may be given only once"},
      {{"--display=window", "--keys", "x"}, "--keys needs --display=headless"},
      {{"--dump-text", "t", "--display=terminal"}, "--dump-text needs --display=headless"},
      {{"--verbose"}, "unknown option --verbose"},
      {{"window"},
       "unknown command \"window\"; the commands are calc, analyze, sweep and optimize"},
      {{"--demo", "calc"}, "--demo is an option of the screen, not of calc"},
  };
  for (const BadCase& c : cases) {
    try {
      parse(c.args);
      // Reached only when parse did not throw, so a line accepted by mistake fails the test with
      // its first argument.
      ADD_FAILURE() << "accepted: " << c.args[0];
    } catch (const UsageError& e) {
      // Compares a part of the message, so the text around it can change without touching the
      // table.
      EXPECT_THAT(e.what(), testing::HasSubstr(std::string(c.message))) << c.args[0];
    }
  }
}

}  // namespace
}  // namespace norvek
