/*
 * Checks the warning lines that accompany a calculation: inputs that make no sense for a loop, a
 * parameter file that could not be loaded, and typed values that the entry rounded.
 * implausibleInputs() is tested directly on parameters; the load and rounding warnings go through
 * calculate() and calculationWarnings(). Whole lists are mostly compared, so an extra line or a
 * changed order fails too.
 */
#include "calculation/warnings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>

#include "calc/division_ratio.h"
#include "memory_file_system.h"
#include "worked_example.h"

namespace norvek {
namespace {

using testing::defaultParameters;
using Strings = std::vector<std::string>;

TEST(ImplausibleInputs, TheDefaultsHaveNone) {
  EXPECT_EQ(implausibleInputs(defaultParameters(), defaultParameters()), Strings{});
}

TEST(ImplausibleInputs, EachGetsOneLine) {
  struct Case {
    const char* name;
    std::function<void(LoopParameters&)> change;
    Strings warnings;
  };
  // Limits are tested from both sides, and the limit itself already warns: fe = 100 with fh = 100
  // does, fe = 99.99 does not. One bad input gives one line, even where a second rule would also
  // be broken: with fr = -12.5, B is not below fr/10 either, and with fh = 0, fe is not below fh,
  // yet neither is reported.
  const std::vector<Case> cases = {
      {"fv", [](LoopParameters& p) { p.fv = 0; }, {"fv = 0 MHz is not positive"}},
      {"fr", [](LoopParameters& p) { p.fr = -12.5; }, {"fr = -12.5 kHz is not positive"}},
      {"Kv", [](LoopParameters& p) { p.Kv = 0; }, {"Kv = 0 MHz/V is not positive"}},
      {"Ip", [](LoopParameters& p) { p.Ip = -3; }, {"Ip = -3 mA is not positive"}},
      {"B", [](LoopParameters& p) { p.B = 0; }, {"B = 0 kHz is not positive"}},
      {"ph", [](LoopParameters& p) { p.ph = -1000; }, {"ph = -1000 degrees is not positive"}},
      {"Att", [](LoopParameters& p) { p.Att = 0; }, {"Att = 0 dB is not positive"}},
      {"fh", [](LoopParameters& p) { p.fh = 0; }, {"fh = 0 kHz is not positive"}},
      {"fe", [](LoopParameters& p) { p.fe = 0; }, {"fe = 0 kHz is not positive"}},
      {"fe just above 0", [](LoopParameters& p) { p.fe = 1e-30f; }, {}},
      {"ph = 90",
       [](LoopParameters& p) { p.ph = 90; },
       {"ph = 90 degrees is not below 90 degrees: no loop of this filter has that phase margin"}},
      {"ph just below 90", [](LoopParameters& p) { p.ph = 89.99f; }, {}},
      {"fe = fh",
       [](LoopParameters& p) { p.fe = 100; },
       {"fe = 100 kHz is not below fh = 100 kHz"}},
      {"fe just below fh", [](LoopParameters& p) { p.fe = 99.99f; }, {}},
      {"B = fr/10",
       [](LoopParameters& p) { p.B = 1.25f; },
       {"B = 1.25 kHz is not below fr/10 = 1.25 kHz: too close to the reference for a sampled "
        "loop"}},
      {"B just below fr/10", [](LoopParameters& p) { p.B = 1.2499f; }, {}},
      {"two at once",
       [](LoopParameters& p) { p.Ip = 0, p.Kv = 0; },
       {"Kv = 0 MHz/V is not positive", "Ip = 0 mA is not positive"}},
  };
  // Each case changes a fresh copy of the defaults, so changes do not add up.
  for (const Case& c : cases) {
    LoopParameters p = defaultParameters();
    c.change(p);
    // Without file parameters the check of N against fv/fr is left out; otherwise the cases that
    // change fv or fr alone could add a line about N.
    EXPECT_EQ(implausibleInputs(p, std::nullopt), c.warnings) << c.name;
  }
}

// The analysis gives fe <= 0 as each network's reason for having no lock
// time; the inputs leave it out there, and only that one.
TEST(ImplausibleInputs, TheAnalysisSaysFeItself) {
  LoopParameters p = defaultParameters();
  p.fe = -1;
  p.Kv = 0;
  EXPECT_EQ(implausibleInputs(p, std::nullopt, WarningScope::Analysis),
            Strings{"Kv = 0 MHz/V is not positive"});
  EXPECT_EQ(implausibleInputs(p, std::nullopt, WarningScope::Calculation),
            (Strings{"Kv = 0 MHz/V is not positive", "fe = -1 kHz is not positive"}));
}

TEST(ImplausibleInputs, NOffTheGridOfTheFilesFrequencies) {
  // The file's fv = 500 MHz and fr = 12.5 kHz give 40000, so an N of 123 contradicts the file's
  // own frequencies.
  LoopParameters file = defaultParameters();
  file.N = 123;
  EXPECT_EQ(implausibleInputs(file, file),
            Strings{"N = 123 in the file is not fv/fr = 40000 (fv = 500 MHz, fr = 12.5 kHz)"});
  EXPECT_EQ(implausibleInputs(file, std::nullopt), Strings{}) << "not from a file";

  LoopParameters typed = file;
  // The file passed in below still has N = 123; what counts is the N now in use, which is 40000
  // again.
  ratioFromFrequencies(typed);  // a typed fv or fr puts N back on the grid
  EXPECT_EQ(implausibleInputs(typed, file), Strings{});

  // After an entry of N, fv = N·fr and fv/fr floors to N − 1: still on the grid.
  LoopParameters entered = defaultParameters();
  entered.N = 40001;
  frequencyFromRatio(entered);
  // Makes sure the case is the awkward one: 40001 × 12.5 kHz is 500.0125 MHz, but dividing back
  // falls just short of 40001 and floors to 40000. If it gave 40001, the next check would prove
  // nothing about accepting N = 40001.
  ASSERT_EQ(divisionRatio(entered.fv, entered.fr), 40000);
  EXPECT_EQ(implausibleInputs(entered, entered), Strings{});
}

TEST(LoadWarning, NamesTheFileTheErrorAndWhereItWas) {
  struct Case {
    const char* name;
    std::function<void(MemoryFileSystem&)> setUp;
    std::string warning;
  };
  // The text adds a field where the error has one and the system's reason where there is one: a
  // missing file has neither, a short file the field, a directory the reason, a failed read both.
  const std::vector<Case> cases = {
      {"missing", [](MemoryFileSystem&) {}, "p.dat: File not found; using the defaults"},
      {"nine fields",
       [](MemoryFileSystem& fs) { fs.addFile("p.dat", "500,12.5,20,3,1,40000,11.8,45,1"); },
       "p.dat: Input past end of file in field 10 (fh); using the defaults"},
      {"directory", [](MemoryFileSystem& fs) { fs.addDirectory("p.dat"); },
       "p.dat: Path/File access error (Is a directory); using the defaults"},
      {"unreadable",
       [](MemoryFileSystem& fs) {
         fs.addFile("p.dat", "500");
         fs.failOn({FileOperation::Read, EIO});
       },
       "p.dat: Device I/O error in field 1 (fv) (Input/output error); using the defaults"},
  };
  for (const Case& c : cases) {
    MemoryFileSystem fs;
    c.setUp(fs);
    const Calculation calculation = calculate(fs, "p.dat", {});
    // No inputs are given, so the defaults are in use and add no warnings of their own.
    EXPECT_EQ(calculationWarnings(calculation, "p.dat"), Strings{c.warning}) << c.name;
  }
}

// The missing file matters only where one of its inputs is used: given,
// derived from given ones by the coupling, or varied, none is.
TEST(LoadWarning, OnlyWhereAnInputKeepsTheDefaults) {
  // N comes last on purpose. With fv left out, fr = 1000 first gives N = 500 from the default fv
  // of 500, and then N = 2400 sets fv to 2400, so no default is left in use.
  const std::vector<InputText> all = {
      {InputId::fv, "2400"}, {InputId::fr, "1000"}, {InputId::Kv, "50"},  {InputId::Ip, "5"},
      {InputId::B, "30"},    {InputId::ph, "45"},   {InputId::Att, "20"}, {InputId::fh, "25000"},
      {InputId::fe, "1"},    {InputId::N, "2400"}};
  // Drops the named inputs and keeps the order of the rest, which the coupling depends on.
  const auto without = [&all](std::initializer_list<InputId> left) {
    std::vector<InputText> texts;
    for (const InputText& text : all)
      if (std::ranges::find(left, text.input) == left.end()) texts.push_back(text);
    return texts;
  };
  struct Case {
    const char* name;
    std::vector<InputText> texts;
    std::vector<InputId> varied;
    bool warned;
  };
  // The coupling derives N from fv and fr, or fv from N and fr, but never fr, so leaving out fr
  // leaves its default in use. Varying an input excuses that input alone: with ph varied, a
  // missing B still warns.
  const Case cases[] = {
      {"all ten", all, {}, false},
      {"N from fv and fr", without({InputId::N}), {}, false},
      {"fv from N", without({InputId::fv}), {}, false},
      {"fr from the file", without({InputId::fr}), {}, true},
      {"B varied", without({InputId::B}), {InputId::B}, false},
      {"B neither", without({InputId::B}), {InputId::ph}, true},
      {"nothing given", {}, {}, true},
  };
  for (const Case& c : cases) {
    std::vector<InputValue> values;
    // typedValue() is given the text along with the value it was read as.
    for (const InputText& text : c.texts)
      values.push_back(typedValue(text, readInputText(text).value));
    MemoryFileSystem fs;
    const Calculation calculation = calculate(fs, "p.dat", values);
    const Strings warnings =
        calculationWarnings(calculation, "p.dat", WarningScope::Calculation, c.varied);
    // Counts just the load warning, so other lines in the list do not affect the outcome.
    EXPECT_EQ(std::ranges::count(warnings, "p.dat: File not found; using the defaults"),
              c.warned ? 1 : 0)
        << c.name;
  }
}

// A typed N is read as the whole number the entry rounds it to; each such
// value is said with what it became, in the order stored.
TEST(RoundedEntries, SayWhatTheEntryMadeOfATypedValue) {
  struct Case {
    std::vector<InputText> texts;
    Strings warnings;
  };
  // Ties go to the even number, so 1.5 and 2.5 both become 2. In the second case 2.5 is reported
  // although later entries replace it, and the 7 between them gives no line. 4E1, &H10 and "1 000"
  // are unusual spellings of whole numbers and are not rounded.
  const Case cases[] = {
      {{{InputId::N, "1.5"}}, {"N = 1.5 is not a whole number: the entry rounds it to N = 2"}},
      {{{InputId::N, "2.5"}, {InputId::N, "7"}, {InputId::N, "40000.4"}},
       {"N = 2.5 is not a whole number: the entry rounds it to N = 2",
        "N = 40000.4 is not a whole number: the entry rounds it to N = 40000"}},
      {{{InputId::N, "4E1"}, {InputId::N, "&H10"}, {InputId::N, "1 000"}}, {}},
      {{{InputId::ph, "45.5"}, {InputId::fv, "1.5"}}, {}},  // reals are stored as typed
  };
  for (const Case& c : cases) {
    std::vector<InputValue> values;
    for (const InputText& text : c.texts)
      values.push_back(typedValue(text, readInputText(text).value));
    MemoryFileSystem fs;
    // With a complete file present there is no load warning, and the list holds the rounding lines
    // alone.
    fs.addFile("p.dat", "500,12.5,20,3,1,40000,11.8,45,1,100\r\n");
    const Calculation calculation = calculate(fs, "p.dat", values);
    EXPECT_EQ(calculationWarnings(calculation, "p.dat"), c.warnings) << c.texts.front().text;
  }
}

}  // namespace
}  // namespace norvek
