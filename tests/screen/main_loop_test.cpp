#include "screen/main_loop.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "run_harness.h"

namespace norvek {
namespace {

using testing::keys;
using testing::RunHarness;

const std::string kF7{'\0', 65};

TEST(KeyDispatch, TestsTheLastByteOrTheWholeKeyInTableOrder) {
  struct Case {
    std::string key;
    std::optional<KeyAction> action;
    std::string_view prompt = {};
  };
  const Case cases[] = {
      {kF7, KeyAction::Leave},
      {"A", KeyAction::Leave},
      {std::string{'\0', 59}, KeyAction::Help},
      {";", KeyAction::Help},
      {"1", KeyAction::Enter, "fv / MHz : "},
      {"v", KeyAction::Enter, "fv / MHz : "},
      {"r", KeyAction::Enter, "fr / kHz : "},
      {"n", KeyAction::Enter, "N : "},
      {"a", KeyAction::Enter, "Att/ dB: "},
      {"9", KeyAction::Enter, "fe / kHz: "},
      {std::string{'\0', 77}, KeyAction::PhaseUp},
      {"M", KeyAction::PhaseUp},
      {std::string{'\0', 75}, KeyAction::PhaseDown},
      {"K", KeyAction::PhaseDown},
      {" ", KeyAction::Recompute},
      // F2 only as the whole two-byte key: "<" is its scan code's byte.
      {std::string{'\0', 60}, KeyAction::Analysis},
      {"<", std::nullopt},
      {std::string{'\0', 60, 60}, std::nullopt},
      // Upper-case letters other than A, M and K, Insert, Delete, no key.
      {"V", std::nullopt},
      {"N", std::nullopt},
      {std::string{'\0', 82}, std::nullopt},
      {std::string{'\0', 83}, std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {std::string{'\0', '1'}, std::nullopt},  // a scan code 49 is no digit key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.key));
    const KeyBinding* binding = findKeyBinding(c.key);
    ASSERT_EQ(binding != nullptr, c.action.has_value());
    if (!binding) continue;
    EXPECT_EQ(binding->action, *c.action);
    if (!c.prompt.empty()) {
      EXPECT_EQ(binding->entry->prompt, c.prompt);
    }
  }
}

TEST(PhaseMarginNudge, EachKeyAppliesOnlyItsOwnLimit) {
  struct Case {
    float ph;
    KeyAction key;
    float expected;
  };
  for (const Case& c : {Case{45, KeyAction::PhaseUp, 46}, Case{89, KeyAction::PhaseUp, 89},
                        Case{88.5f, KeyAction::PhaseUp, 89}, Case{120, KeyAction::PhaseUp, 89},
                        Case{45, KeyAction::PhaseDown, 44}, Case{1, KeyAction::PhaseDown, 1},
                        Case{1.5f, KeyAction::PhaseDown, 1}, Case{120, KeyAction::PhaseDown, 119},
                        Case{-5, KeyAction::PhaseUp, -4}, Case{0.25f, KeyAction::PhaseUp, 1.25f}}) {
    EXPECT_EQ(nudgedPhaseMargin(c.ph, c.key), c.expected) << c.ph;
  }
}

// The nine fields show the worked example of the default inputs.
void expectWorkedExample(const RunHarness& h) {
  EXPECT_EQ(h.text(21, 8, 9), "   28.90n");
  EXPECT_EQ(h.text(25, 28, 9), "  495.33n");
  EXPECT_EQ(h.text(9, 58, 13), "z  =   0.775 ");
  EXPECT_EQ(h.text(12, 58, 15), "fc =     332 Hz");
  EXPECT_EQ(h.text(25, 55, 18), "-> Ts =   5.044 ms");
}

void expectResultsBlank(const RunHarness& h) {
  EXPECT_EQ(h.text(21, 8, 9), std::string(9, ' '));
  EXPECT_EQ(h.text(9, 58, 13), std::string(13, ' '));
  EXPECT_EQ(h.text(25, 55, 18), std::string(18, ' '));
}

TEST(Run, StartsWithEmptyResultsAndComputesOnTheSpaceBar) {
  RunHarness h;
  EXPECT_EQ(h.run(""), 0);
  EXPECT_EQ(h.text(1, 25, 18), "Passive PLL Filter");
  EXPECT_EQ(h.text(11, 8, 22), "5. B  =        1.0 kHz");
  expectResultsBlank(h);

  RunHarness computed;
  EXPECT_EQ(computed.run(" "), 0);
  expectWorkedExample(computed);
  // The script ran out: nothing is saved, the display is restored once.
  EXPECT_EQ(computed.savedFile(), "<none>");
  EXPECT_EQ(computed.backend.restores, 1);
}

TEST(Run, LeavesWithF7OrShiftASavingTheInputs) {
  for (const std::string& key : {kF7, std::string("A")}) {
    RunHarness h;
    h.backend.type(keys("52{Enter}"));
    EXPECT_EQ(h.run(std::vector{key, std::string("x")}), 0);
    EXPECT_EQ(h.savedFile(), "500,12.5,20,3,2,40000,11.8,45,1,100\r\n");
    EXPECT_EQ(h.backend.keysLeft(), 1u);  // the run ended at once
    EXPECT_EQ(h.errors.str(), "");
  }
}

// The entry takes the largest double; what F7 saves must load back, or the
// next start would take the defaults for all ten inputs.
TEST(Run, TheLargestValueTheEntryTakesIsSavedSoThatItLoadsBack) {
  RunHarness h;
  EXPECT_EQ(h.run("11.7976931348623157E308{Enter}{F7}"), 0);
  EXPECT_EQ(h.savedFile(), "1.79769313486231D+308,12.5,20,3,1,40000,11.8,45,1,100\r\n");
  RunHarness next;
  next.files.addFile("norvek1.dat", h.savedFile());
  EXPECT_EQ(next.run("{F7}"), 0);
  EXPECT_EQ(next.savedFile(), h.savedFile());
}

// A file that cannot be loaded gives the defaults without a word, as ever;
// F7 keeps it as norvek1.dat.bad before saving.
TEST(Run, AFileThatCouldNotBeLoadedIsKeptAsideBySaving) {
  RunHarness h;
  h.files.addFile("norvek1.dat", "1,12.5,20,3,2,40000,11.8,45,1\r\n");
  EXPECT_EQ(h.run(" "), 0);
  EXPECT_EQ(h.text(11, 8, 22), "5. B  =        1.0 kHz");
  EXPECT_EQ(h.text(16, 8, 21), std::string(21, ' '));
  EXPECT_EQ(h.files.paths(), std::vector<std::string>{"norvek1.dat"});

  RunHarness saving;
  saving.files.addFile("norvek1.dat", "1,12.5,20,3,2,40000,11.8,45,1\r\n");
  EXPECT_EQ(saving.run("{F7}"), 0);
  EXPECT_EQ(saving.savedFile(), std::string(testing::kDefaultFile));
  EXPECT_EQ(saving.files.contents("norvek1.dat.bad"), "1,12.5,20,3,2,40000,11.8,45,1\r\n");
  EXPECT_EQ(saving.errors.str(), "");
}

TEST(Run, TheHelpPagesReturnToAFreshScreenWithoutResults) {
  RunHarness h;
  EXPECT_EQ(h.run(" {F1}{Esc}"), 0);
  expectResultsBlank(h);
  EXPECT_EQ(h.text(1, 25, 18), "Passive PLL Filter");
}

TEST(Run, NudgesRepaintThePhaseLineAndRecompute) {
  RunHarness h;
  EXPECT_EQ(h.run("689{Enter}{Right}"), 0);
  EXPECT_EQ(h.text(12, 8, 39), "6. ph =       89.0 deg   (phase margin)");
  RunHarness low;
  EXPECT_EQ(low.run("61.5{Enter}{Left}KA"), 0);
  EXPECT_EQ(low.text(12, 8, 19), "6. ph =        1.0 ");
  EXPECT_EQ(low.savedFile(), "500,12.5,20,3,1,40000,11.8,1,1,100\r\n");
}

// An input that the calculation cannot handle is shown, not trapped: the
// inputs stay, the results are blanked, the message stands on the prompt
// row, and neither this nor a second such error ends the run or resets the
// inputs — with a parameter file read at start or without one.
TEST(Run, CalculationErrorsAreShownAndTheInputsKept) {
  for (const bool withFile : {true, false}) {
    SCOPED_TRACE(withFile);
    RunHarness h;
    if (withFile) h.files.addFile("norvek1.dat", std::string(testing::kDefaultFile));
    h.backend.type(" 20{Enter}");
    EXPECT_EQ(h.run(std::vector<std::string>{}), 0);
    EXPECT_EQ(h.text(16, 8, 21), "Division by zero     ");
    EXPECT_EQ(h.colourAt(16, 8), 14);
    EXPECT_EQ(h.text(8, 8, 22), "2. fr =        0.0 kHz");
    EXPECT_EQ(h.text(7, 58, 12), "N =    40000");
    expectResultsBlank(h);

    // A second one (N = 0 makes the synthesis fail), then leave.
    RunHarness again;
    if (withFile) again.files.addFile("norvek1.dat", std::string(testing::kDefaultFile));
    EXPECT_EQ(again.run(" 20{Enter}n0{Enter}{F7}"), 0);
    EXPECT_EQ(again.savedFile(), "0,0,20,3,1,0,11.8,45,1,100\r\n");
    EXPECT_EQ(again.errors.str(), "");
  }
}

TEST(Run, TheNextRecomputationBlanksTheMessage) {
  RunHarness h;
  EXPECT_EQ(h.run("n0{Enter}n40000{Enter}"), 0);
  EXPECT_EQ(h.text(16, 8, 21), std::string(21, ' '));
  expectWorkedExample(h);
}

TEST(Run, AnOverdampedLoopBlanksTheResultsAndSaysSo) {
  RunHarness h;
  EXPECT_EQ(h.run(" 670{Enter}"), 0);
  EXPECT_EQ(h.text(16, 8, 21), "Overdamped, z > 0.99 ");
  EXPECT_EQ(h.colourAt(16, 8), 14);
  expectResultsBlank(h);
  EXPECT_EQ(h.console->textColour(), 7);
}

TEST(Run, AFailedSaveIsShownOnceAndIsFatalTheSecondTime) {
  RunHarness h;
  h.files.addFile("norvek1.dat", "1,12.5,20,3,1,80,11.8,45,1,100\r\n");
  h.files.failOn({FileOperation::Create, ENOSPC});
  h.backend.type(std::vector{kF7});
  h.backend.type(" ");
  h.backend.type(std::vector{kF7, std::string("k")});
  EXPECT_EQ(h.run(std::vector<std::string>{}), 255);
  EXPECT_EQ(h.files.contents("norvek1.dat"), "1,12.5,20,3,1,80,11.8,45,1,100\r\n");
  const std::string report = "Disk full in line 1000 of module NORVEK1  at address 03E8:0004";
  EXPECT_EQ(h.errors.str(), report + "\n");
  // The report stands one row below the row where the cursor was, the
  // prompt after a blank row; their line ends have scrolled the window.
  const std::string prompt = "Hit any key to return to system";
  bool shown = false;
  for (int row = 1; row < 28; ++row) {
    if (h.text(row, 1, static_cast<int>(report.size())) == report) {
      EXPECT_EQ(h.text(row + 2, 1, static_cast<int>(prompt.size())), prompt);
      EXPECT_EQ(h.colourAt(row, 1), 15);
      shown = true;
    }
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(h.backend.keysLeft(), 0u);  // "k" was the key of the prompt
  EXPECT_EQ(h.backend.restores, 1);
}

TEST(Run, AFirstSaveFailureLetsTheUserGoOn) {
  RunHarness h;
  h.files.addFile("norvek1.dat", std::string(testing::kDefaultFile), 0444);
  h.files.setWriteRefusal("norvek1.dat", EACCES);
  EXPECT_EQ(h.run("{F7}52{Enter}"), 0);
  EXPECT_EQ(h.text(11, 8, 22), "5. B  =        2.0 kHz");
  EXPECT_EQ(h.files.contents("norvek1.dat"), std::string(testing::kDefaultFile));
  EXPECT_EQ(h.errors.str(), "");
}

// "Path/File access error" is one column wider than the blanking of the
// recomputation, and a prompt is shorter than most messages: neither may
// leave letters of the message behind.
TEST(Run, AMessageIsGoneBeforeThePromptRowIsUsedAgain) {
  for (std::string_view next : {" ", "5"}) {
    SCOPED_TRACE(next);
    RunHarness h;
    h.files.addFile("norvek1.dat", std::string(testing::kDefaultFile), 0444);
    h.files.setWriteRefusal("norvek1.dat", EACCES);
    EXPECT_EQ(h.run("{F7}" + std::string(next)), 0);
    const std::string prompt = next == " " ? "" : "B  / kHz: ? ";
    EXPECT_EQ(h.text(16, 8, 22), prompt + std::string(22 - prompt.size(), ' '));
  }
}

// Errors the inputs did not cause go to the trap: the first one after a
// good start brings back the defaults and a fresh screen; the next is fatal.
TEST(Run, TheTrapTakesOneErrorAfterAGoodStartAndNoneAfterABadOne) {
  RunHarness h;
  h.files.addFile("norvek1.dat", "500,12.5,20,3,2,40000,11.8,45,1,100\r\n");
  h.backend.type(" ");
  h.backend.type(std::vector{testing::kFaultKey});
  EXPECT_EQ(h.run(std::vector<std::string>{}), 0);
  EXPECT_EQ(h.text(11, 8, 22), "5. B  =        1.0 kHz");  // the default
  expectResultsBlank(h);
  EXPECT_EQ(h.errors.str(), "");

  RunHarness twice;
  twice.files.addFile("norvek1.dat", std::string(testing::kDefaultFile));
  EXPECT_EQ(twice.run(std::vector{testing::kFaultKey, std::string("5"), testing::kFaultKey}), 255);
  EXPECT_EQ(twice.errors.str(),
            "Device I/O error in line 100 of module NORVEK1  at address 0064:0000\n");

  RunHarness withoutFile;
  EXPECT_EQ(withoutFile.run(std::vector{std::string{'\0', 59}, testing::kFaultKey}), 255);
  EXPECT_EQ(withoutFile.errors.str(),
            "Device I/O error in line 300 of module NORVEK1  at address 012C:0000\n");
  EXPECT_EQ(withoutFile.savedFile(), "<none>");
}

// The analysis page runs the synthesis on its own: an input error it meets
// is its reason, not an error of the run, so the trap still takes the next
// one; and the inputs it was shown for are saved as they stood.
TEST(Run, TheAnalysisPageChangesNoInputAndLeavesTheTrapAlone) {
  RunHarness h;
  h.files.addFile("norvek1.dat", std::string(testing::kDefaultFile));
  h.backend.type(" 20{Enter}{F2}");
  h.backend.type(std::vector{std::string("x"), testing::kFaultKey});
  EXPECT_EQ(h.run(std::vector<std::string>{}), 0);
  EXPECT_EQ(h.text(8, 8, 22), "2. fr =       12.5 kHz");  // the defaults: the trap took it
  EXPECT_EQ(h.errors.str(), "");

  RunHarness saved;
  saved.files.addFile("norvek1.dat", std::string(testing::kDefaultFile));
  EXPECT_EQ(saved.run("52{Enter}{F2}{Esc}{F7}"), 0);
  EXPECT_EQ(saved.savedFile(), "500,12.5,20,3,2,40000,11.8,45,1,100\r\n");
}

TEST(Run, ABreakInAnEntryEndsTheRunWithoutSaving) {
  RunHarness h;
  h.files.addFile("norvek1.dat", std::string(testing::kDefaultFile));
  EXPECT_EQ(h.run("512{Ctrl+Break}xy"), 0);
  EXPECT_EQ(h.text(16, 8, 21), "B  / kHz: ? 12*Break*");
  EXPECT_EQ(h.text(17, 1, 31), "Hit any key to return to system");
  EXPECT_EQ(h.backend.keysLeft(), 1u);  // "x" answered the prompt
  EXPECT_EQ(h.files.contents("norvek1.dat"), std::string(testing::kDefaultFile));
  EXPECT_EQ(h.errors.str(), "");
  EXPECT_EQ(h.backend.restores, 1);
}

TEST(Run, AnInteractiveDisplayDropsKeysTypedAheadOfTheFinalPrompt) {
  RunHarness h;
  RunOptions options;
  options.discardTypedAhead = true;
  h.backend.type("5{Ctrl+C}xyz");
  EXPECT_EQ(runCalculator(h.io, h.files, h.errors, options), 0);
  EXPECT_EQ(h.backend.keysLeft(), 0u);
}

TEST(Run, ClosingTheWindowLeavesLikeF7) {
  RunHarness h;
  EXPECT_EQ(
      h.run(std::vector{std::string("5"), std::string("2"), std::string{'\r'}, testing::kCloseKey}),
      0);
  EXPECT_EQ(h.savedFile(), "500,12.5,20,3,2,40000,11.8,45,1,100\r\n");

  RunHarness inEntry;
  EXPECT_EQ(inEntry.run(std::vector{std::string("5"), std::string("7"), testing::kCloseKey}), 0);
  EXPECT_EQ(inEntry.savedFile(), std::string(testing::kDefaultFile));
}

// Whoever watches the run hears of every computation the screen shows, as
// the screen ended it: the space bar, a nudge, an entry that makes the loop
// overdamped and one that fails; the help pages and F7 compute nothing.
struct Told {
  float ph;
  bool haveNetwork;
  bool guardPassed;
  std::string failure;
  friend bool operator==(const Told&, const Told&) = default;
};

TEST(Run, TellsTheWatcherOfEachComputationAsTheScreenEndedIt) {
  RunHarness h;
  std::vector<Told> told;
  RunOptions options;
  options.onComputed = [&](const ScreenComputation& c) {
    told.push_back({c.parameters.ph, c.design.C1 > 0, c.guardPassed,
                    c.failure ? std::string(c.failure->message()) : std::string()});
  };
  h.backend.type(" {F1}{Esc}{Right}670{Enter}n0{Enter}{F7}");
  EXPECT_EQ(runCalculator(h.io, h.files, h.errors, options), 0);
  const std::vector<Told> expected{{45, true, true, ""},
                                   {46, true, true, ""},
                                   {70, true, false, ""},
                                   {70, true, false, "Division by zero"}};
  EXPECT_EQ(told, expected);
}

}  // namespace
}  // namespace norvek
