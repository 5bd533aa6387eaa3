/*
 * Runs the line entry against scripted keys and reads the outcome from the returned value, the
 * cursor and the cells painted on the console. The fixture places the cursor as for a value entry,
 * and its read() queues a script and runs one entry to its end. Screen and cursor carry over
 * between entries of one test, so cases in a loop reposition the cursor first.
 */
#include "screen/read_number.h"

#include <gtest/gtest.h>

#include <string>

#include "run_harness.h"

namespace norvek {
namespace {

using testing::RunHarness;

// A line entry on the calculator's text window (rows 1–28), asked at (16, 8)
// in colour 14 like every value entry.
class ReadNumberTest : public ::testing::Test {
 protected:
  void SetUp() override {
    console().setTextRows(1, 28);
    console().setTextColour(14);
    console().moveCursor(16, 8);
  }
  Console& console() { return *h.console; }
  // With the default prompt, "N : " and the added "? " fill columns 8 to 13, so typed text starts
  // in column 14.
  EntryValue read(std::string_view script,
                  std::string_view prompt = "N : ", EntryType type = EntryType::Integer) {
    // The keys must be queued before the call, and the script has to finish the entry itself:
    // without Enter or a break, readNumber ends in InputEnded.
    h.backend.type(script);
    return readNumber(h.io, prompt, type);
  }

  RunHarness h;
};

TEST_F(ReadNumberTest, EchoesThePromptAndTheLineAndEndsBelowIt) {
  EXPECT_EQ(std::get<float>(read("2{Enter}", "B  / kHz: ", EntryType::Single)), 2.0f);
  EXPECT_EQ(h.text(16, 8, 14), "B  / kHz: ? 2 ");
  EXPECT_EQ(h.colourAt(16, 8), 14);
  EXPECT_EQ(h.colourAt(16, 20), 14);
  EXPECT_EQ(console().cursorRow(), 17);
  EXPECT_EQ(console().cursorColumn(), 1);
}

TEST_F(ReadNumberTest, RejectedLineSkipsARowThenAsksAgainAtColumnOne) {
  console().moveCursor(17, 1);
  // Row 17 gets text beforehand to show that the redo steps over it without blanking it.
  console().putText("untouched");
  console().moveCursor(16, 8);
  EXPECT_EQ(std::get<std::int32_t>(read("1,5{Enter}12{Enter}")), 12);
  EXPECT_EQ(h.text(16, 8, 11), "N : ? 1,5  ");
  EXPECT_EQ(h.text(17, 1, 9), "untouched");
  EXPECT_EQ(h.text(18, 1, 16), "Redo from start ");
  EXPECT_EQ(h.text(19, 1, 10), "N : ? 12  ");
  EXPECT_EQ(console().cursorRow(), 20);
}

TEST_F(ReadNumberTest, ConversionFailuresNameTheFailureBeforeRedo) {
  struct Case {
    std::string_view typed;
    EntryType type;
    std::string_view message;
  };
  for (const Case& c :
       {Case{"3e9", EntryType::Integer, "Overflow"}, Case{"1e39", EntryType::Single, "Overflow"},
        Case{"1.5%", EntryType::Integer, "Type mismatch"}}) {
    SCOPED_TRACE(c.typed);
    console().clearScreen(0);
    console().moveCursor(16, 8);
    // The message takes row 18 and pushes the redo line to 19 and the new question to 20; the 0
    // then lets the entry finish. 3e9 exceeds the 32-bit maximum 2147483647, 1e39 the largest
    // float, about 3.4e38.
    read(std::string(c.typed) + "{Enter}0{Enter}", "x : ", c.type);
    EXPECT_EQ(h.text(18, 1, static_cast<int>(c.message.size()) + 1), std::string(c.message) + " ");
    EXPECT_EQ(h.text(19, 1, 16), "Redo from start ");
    EXPECT_EQ(h.text(20, 1, 8), "x : ? 0 ");
  }
}

TEST_F(ReadNumberTest, EditsRedrawFromTheFirstChangeAndBlankLeftovers) {
  struct Case {
    std::string_view script;
    std::int32_t value;
    std::string_view shown;  // the typed text and the cells after it
  };
  // Typing overwrites until Ins is pressed: 9 on the 2 of "12" gives 19, after Ins 192.
  for (const Case& c : {
           Case{"12{Left}9{Enter}", 19, "19   "},
           Case{"12{Left}{Ins}9{Enter}", 192, "192  "},
           Case{"1234{Bksp}{Bksp}{Enter}", 12, "12   "},
           Case{"1234{Home}{Del}{Enter}", 234, "234  "},
           Case{"1234{Esc}7{Enter}", 7, "7    "},
           Case{"12{Right}{Enter}", 12, "12   "},
       }) {
    SCOPED_TRACE(c.script);
    console().clearScreen(0);
    console().moveCursor(16, 8);
    EXPECT_EQ(std::get<std::int32_t>(read(c.script)), c.value);
    EXPECT_EQ(h.text(16, 14, 5), c.shown);
  }
}

TEST_F(ReadNumberTest, TextWrapsAtColumnEightyAndScrollsAtTheWindowBottom) {
  // The question fills columns 70 to 75, leaving five cells for 12345 before the wrap.
  console().moveCursor(28, 70);
  EXPECT_EQ(std::get<std::int32_t>(read("1234567890{Enter}")), 1234567890);
  // The question stood on row 28 and has scrolled up twice: once when the
  // text wrapped, once for the line end below the bottom row.
  EXPECT_EQ(h.text(26, 70, 11), "N : ? 12345");
  EXPECT_EQ(h.text(27, 1, 6), "67890 ");
  EXPECT_EQ(h.row(28), std::string(80, ' '));
  EXPECT_EQ(console().cursorRow(), 28);
  EXPECT_EQ(console().cursorColumn(), 1);
}

TEST_F(ReadNumberTest, EnterAtTheEndOfAFullRowGoesOneRowDown) {
  // The question ends in column 80, so the cursor stands in column 81 of
  // row 16 and Enter moves to row 17, not 18.
  console().moveCursor(16, 75);
  EXPECT_EQ(std::get<std::int32_t>(read("{Enter}")), 0);
  EXPECT_EQ(console().cursorRow(), 17);
  // One column further left, the typed 5 is what fills column 80.
  console().moveCursor(16, 74);
  read("5{Enter}");
  EXPECT_EQ(h.text(16, 74, 7), "N : ? 5");
  EXPECT_EQ(console().cursorRow(), 17);
}

TEST_F(ReadNumberTest, RefusesTheTwoHundredFiftySixthCharacterWithTheBell) {
  // Zeros keep the value at 0 however many are accepted, so length alone is tested.
  EXPECT_EQ(std::get<std::int32_t>(read(std::string(256, '0') + "{Enter}")), 0);
  EXPECT_EQ(h.backend.bells, 1);
  // 255 characters from column 14 of row 16 end in column 28 of row 19.
  EXPECT_EQ(h.text(19, 27, 3), "00 ");
}

TEST_F(ReadNumberTest, BreakEndsTheEntryWithTheCursorBehindTheText) {
  for (std::string_view script : {"12{Ctrl+C}", "12{Ctrl+Break}"}) {
    SCOPED_TRACE(script);
    console().moveCursor(16, 8);
    EXPECT_THROW(read(script), BreakRequested);
    EXPECT_EQ(console().cursorRow(), 16);
    // Two digits from column 14 leave the cursor in 16, with no line end.
    EXPECT_EQ(console().cursorColumn(), 16);
  }
}

TEST_F(ReadNumberTest, InputEndedFromTheBackEndPassesThrough) {
  EXPECT_THROW(read("12"), InputEnded);
}

}  // namespace
}  // namespace norvek
