/*
 * Runs calculate() against an in-memory file system and checks the Calculation it returns. Typed
 * texts become input values through read(), and calculate() applies them in the given order on top
 * of the file, or of the defaults when loading fails. A run ends with results, with a failed guard
 * or with a failure that names its operation; saveInputs() may then add a failure of its own to
 * the same object.
 */
#include "calculation/calculation.h"

#include <gtest/gtest.h>

#include <vector>

#include "memory_file_system.h"
#include "worked_example.h"

namespace norvek {
namespace {

constexpr const char* kFile = "norvek1.dat";

// Keeps the order of the texts, which decides the outcome where inputs are coupled. A rejected
// text fails the test but does not stop it.
std::vector<InputValue> read(std::initializer_list<InputText> texts) {
  std::vector<InputValue> values;
  for (const InputText& text : texts) {
    const EntryResult result = readInputText(text);
    EXPECT_EQ(result.outcome, EntryOutcome::Accepted) << text.text;
    values.push_back({text.input, result.value});
  }
  return values;
}

TEST(Calculation, WithoutAFileTheDefaultsGiveTheWorkedExample) {
  MemoryFileSystem fs;
  const Calculation c = calculate(fs, kFile, {});
  ASSERT_TRUE(c.loadError.has_value());
  EXPECT_EQ(c.loadError->number(), 53);
  EXPECT_FALSE(c.loaded.has_value());
  EXPECT_EQ(c.parameters, testing::defaultParameters());
  EXPECT_TRUE(c.guardPassed);
  EXPECT_FALSE(c.failure.has_value());
  EXPECT_EQ(c.results, (std::vector<std::string>{"   28.90n", "  495.33n", "   2.41k", "  43.84k",
                                                 "  2.89n", "z  =   0.775 ", "fc =     332 Hz",
                                                 "fn =     206 Hz", "-> Ts =   5.044 ms"}));
  EXPECT_TRUE(fs.paths().empty()) << "calculating writes nothing";
}

TEST(Calculation, ValuesApplyInOrderOnTopOfTheFileAndCoupleTheGrid) {
  MemoryFileSystem fs;
  fs.addFile(kFile, "500,12.5,20,3,1,40000,11.8,45,1,100\r\n");
  // N first moves fv to 500.0125; fr = 25 then gives N = floor(500.0125 / 25 × 1000).
  const Calculation c = calculate(
      fs, kFile, read({{InputId::N, "40001"}, {InputId::fr, "25"}, {InputId::Kv, "&H10"}}));
  // loaded stays as the file had it; the entries change parameters alone.
  ASSERT_TRUE(c.loaded.has_value());
  EXPECT_EQ(*c.loaded, testing::defaultParameters());
  EXPECT_EQ(c.parameters.N, 20000);
  EXPECT_EQ(c.parameters.fv, 500.0);
  EXPECT_EQ(c.parameters.Kv, 16.0f);

  // Now fr = 25 first gives N = 500 / 25 × 1000 = 20000, then N = 40001 moves fv to 40001 × 25 kHz
  // = 1000.025 MHz.
  const Calculation reversed =
      calculate(fs, kFile, read({{InputId::fr, "25"}, {InputId::N, "40001"}}));
  EXPECT_EQ(reversed.parameters.N, 40001);
  EXPECT_EQ(reversed.parameters.fv, 1000.025);
}

TEST(Calculation, AFailingCouplingStopsWithTheValueStored) {
  MemoryFileSystem fs;
  // fr is stored before N is derived from it, so the division by zero leaves fr = 0 behind and B =
  // 2 is never reached.
  const Calculation c = calculate(fs, kFile, read({{InputId::fr, "0"}, {InputId::B, "2"}}));
  ASSERT_TRUE(c.failure.has_value());
  EXPECT_EQ(c.failure->operation, Operation::RatioFromFrequencies);
  EXPECT_EQ(c.failure->error.number(), 11);
  EXPECT_EQ(c.parameters.fr, 0.0);
  EXPECT_EQ(c.parameters.N, 40000) << "N stays as it was";
  EXPECT_EQ(c.parameters.B, 1.0f) << "the values after the failure are not stored";
  EXPECT_EQ(c.design, FilterDesign{}) << "nothing is synthesized";
}

TEST(Calculation, FailuresNameTheirOperation) {
  struct Case {
    std::initializer_list<InputText> texts;
    Operation operation;
    int number;
  };
  // In the first case fr = 1e308 passes its own coupling, with N = 0; the N that follows makes the
  // product about 2e317, beyond a double. In the last the synthesis succeeds and the overflow
  // comes in the scaling of its values.
  const Case cases[] = {
      {{{InputId::fr, "1e308"}, {InputId::N, "&H7FFFFFFF"}}, Operation::FrequencyFromRatio, 6},
      {{{InputId::B, "0"}}, Operation::Synthesis, 11},
      {{{InputId::Ip, "1e30"}, {InputId::Kv, "1e8"}}, Operation::Scaling, 6},
  };
  for (const Case& c : cases) {
    MemoryFileSystem fs;
    const Calculation result = calculate(fs, kFile, read(c.texts));
    ASSERT_TRUE(result.failure.has_value()) << operationName(c.operation);
    EXPECT_EQ(result.failure->operation, c.operation);
    EXPECT_EQ(result.failure->error.number(), c.number);
    EXPECT_TRUE(result.results.empty());
  }
}

TEST(Calculation, TheGuardFailingIsNoFailure) {
  MemoryFileSystem fs;
  // Empty results alone do not tell a failed guard from a failure; guardPassed and failure do.
  const Calculation c = calculate(fs, kFile, read({{InputId::ph, "70"}}));
  EXPECT_FALSE(c.guardPassed);
  EXPECT_FALSE(c.failure.has_value());
  EXPECT_TRUE(c.results.empty());
}

TEST(Calculation, SaveKeepsTheFirstFailure) {
  MemoryFileSystem fs;
  // A directory in place of the file makes the save fail, and saveInputs() records that in the
  // Calculation it is given.
  fs.addDirectory(kFile);
  Calculation saved = calculate(fs, kFile, {});
  saveInputs(saved, fs, kFile);
  ASSERT_TRUE(saved.failure.has_value());
  EXPECT_EQ(saved.failure->operation, Operation::Save);
  EXPECT_EQ(saved.failure->error.number(), 75);

  // The save fails here as well, but the synthesis failure is already set and stays.
  Calculation failed = calculate(fs, kFile, read({{InputId::B, "0"}}));
  saveInputs(failed, fs, kFile);
  EXPECT_EQ(failed.failure->operation, Operation::Synthesis);
}

}  // namespace
}  // namespace norvek
