/*
 * Runs single value entries as the user would type them and checks the stored parameter, the
 * repainted line and the prompt row. The fixture prepares the default parameters and a painted
 * main screen; enter queues the keys in the scripted back end and then lets enterValue consume
 * them. Entries are looked up by key in kValueEntries, so the tests also cover the link between
 * keys and entries.
 */
#include "screen/value_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "run_harness.h"
#include "screen/main_screen.h"

namespace norvek {
namespace {

using testing::RunHarness;

// The main screen with the default inputs, as the key loop finds it.
class ValueEntryTest : public ::testing::Test {
 protected:
  // The harness constructor only creates the console, so the viewport and the logical window are
  // set here before anything is painted.
  void SetUp() override {
    applyDefaults(parameters);
    h.console->setViewport(0, 0, 639, 479, 7, 15);
    h.console->setLogicalWindow(0, 0, 639, 479);
    paintMainScreen(*h.console, parameters);
  }
  // The keys must be queued before the call, since the back end throws InputEnded when the program
  // waits with none left.
  void enter(const ValueEntry& entry, std::string_view typed) {
    h.backend.type(std::string(typed) + "{Enter}");
    enterValue(h.io, parameters, entry, trap);
  }
  // Returns a reference into the table, not a copy, which lets a test compare addresses to prove
  // that two keys open the same entry.
  const ValueEntry& entryFor(char key) {
    for (const ValueEntry& entry : kValueEntries) {
      if (entry.keys.find(key) != std::string_view::npos) return entry;
    }
    throw std::logic_error("no entry");
  }

  RunHarness h;
  LoopParameters parameters;
  ErrorTrap trap;
};

TEST_F(ValueEntryTest, EachEntryStoresItsValueAndRepaintsItsLine) {
  struct Case {
    char key;
    std::string_view typed;
    int row, column;
    std::string_view line;  // as the screen shows it afterwards
    std::string_view prompt;
  };
  const Case cases[] = {
      {'3', "20", 9, 8, "3. Kv =       20.0 MHz/V", "Kv / MHz/V : ? 20"},
      {'4', "5", 10, 8, "4. Ip =        5.0 mA    (current output)", "Ip / mA : ? 5"},
      {'5', "2", 11, 8, "5. B  =        2.0 kHz   (2.order loop BW)", "B  / kHz: ? 2"},
      {'6', "60", 12, 8, "6. ph =       60.0 deg   (phase margin)", "ph : ? 60"},
      {'7', "30", 13, 8, "7. Att =        30 dB    (fr att. by R3C3)", "Att/ dB: ? 30"},
      {'8', "200", 22, 55, "8. fh =     200 kHz   ", "fh / kHz: ? 200"},
      {'9', "0.5", 23, 55, "9. fe =       1 kHz   ", "fe / kHz: ? 0.5"},
  };
  // All cases work on the same parameters. The checks after the loop therefore also show that no
  // later entry disturbed an earlier value, and that fe keeps 0.5 although its line shows it
  // rounded to 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const ValueEntry& entry = entryFor(c.key);
    enter(entry, c.typed);
    EXPECT_EQ(h.text(c.row, c.column, static_cast<int>(c.line.size())), c.line);
    EXPECT_EQ(h.colourAt(c.row, c.column), 7);
    EXPECT_EQ(h.text(16, 8, static_cast<int>(c.prompt.size())), c.prompt);
    EXPECT_EQ(h.colourAt(16, 8), 14);
    EXPECT_EQ(h.console->textColour(), 7);
  }
  EXPECT_EQ(parameters.Kv, 20.0f);
  EXPECT_EQ(parameters.Ip, 5.0f);
  EXPECT_EQ(parameters.B, 2.0f);
  EXPECT_EQ(parameters.ph, 60.0f);
  EXPECT_EQ(parameters.Att, 30.0f);
  EXPECT_EQ(parameters.fh, 200.0f);
  EXPECT_EQ(parameters.fe, 0.5f);
}

TEST_F(ValueEntryTest, FrequenciesAndRatioStayOnTheGrid) {
  // fv is rebuilt from the whole ratio: 11607 * 12.5 kHz = 145.0875 MHz, not the 145.1 typed.
  enter(entryFor('1'), "145.1");
  EXPECT_EQ(parameters.N, 11607);
  EXPECT_EQ(parameters.fv, 145.0875);
  EXPECT_EQ(h.text(7, 8, 30), "1. fv =   145.0875 MHz   (VCO)");
  EXPECT_EQ(h.text(7, 58, 12), "N =    11607");

  // With the new step, 145087.5 / 25 = 5803.5, and the fraction is dropped.
  enter(entryFor('2'), "25");
  EXPECT_EQ(parameters.N, 5803);
  EXPECT_EQ(h.text(8, 8, 31), "2. fr =       25.0 kHz   (ref.)");

  // Here the ratio leads and the frequency follows: 40001 * 25 kHz = 1000.025 MHz.
  enter(entryFor('n'), "40001");
  EXPECT_EQ(parameters.fv, 1000.025);
  EXPECT_EQ(h.text(7, 8, 30), "1. fv =  1000.0250 MHz   (VCO)");
  EXPECT_EQ(h.text(7, 58, 12), "N =    40001");
}

TEST_F(ValueEntryTest, TheLetterKeysOpenTheSameEntries) {
  for (const ValueEntry& entry : kValueEntries) {
    EXPECT_EQ(entry.prompt.back(), ' ');
    EXPECT_LE(entry.keys.size(), 2u);
  }
  EXPECT_EQ(&entryFor('v'), &entryFor('1'));
  EXPECT_EQ(&entryFor('e'), &entryFor('9'));
  EXPECT_EQ(entryType(entryFor('n')), EntryType::Integer);
  EXPECT_EQ(entryType(entryFor('r')), EntryType::Double);
  EXPECT_EQ(entryType(entryFor('b')), EntryType::Single);
}

TEST_F(ValueEntryTest, ADivisionRatioFailureKeepsTheTypedValueAndTheOthers) {
  const LoopParameters before = parameters;
  try {
    // Enter alone stores 0 in fr, and computing the ratio then divides by zero. The new fr is
    // written before the failure, while N and fv are assigned only after it and so keep their old
    // values.
    enter(entryFor('2'), "");
    FAIL() << "no CalculationError";
  } catch (const CalculationError& failure) {
    EXPECT_EQ(failure.error.number(), 11);
  }
  EXPECT_EQ(parameters.fr, 0.0);
  EXPECT_EQ(parameters.N, before.N);
  EXPECT_EQ(parameters.fv, before.fv);
  EXPECT_EQ(trap.section(), ErrorSection::Procedures);
}

}  // namespace
}  // namespace norvek
