/*
 * Checks the sentences describeFailure() builds from a failure, the parameters and the file path.
 * The calculation's failures are produced by running calculate() on typed inputs, so wording and
 * failing step are tested together; the save failures are built by hand.
 */
#include "calculation/failure_description.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "memory_file_system.h"

namespace norvek {
namespace {

constexpr const char* kFile = "norvek1.dat";

// A case that unexpectedly succeeds returns "no failure", so the mismatch shows up in the
// comparison of the texts.
std::string describe(std::initializer_list<InputText> texts) {
  std::vector<InputValue> values;
  for (const InputText& text : texts) values.push_back({text.input, readInputText(text).value});
  MemoryFileSystem fs;
  const Calculation c = calculate(fs, kFile, values);
  if (!c.failure) return "no failure";
  return describeFailure(*c.failure, c.parameters, kFile);
}

// Real failures of the calculation, so that the steps they come from are
// the ones the table describes.
TEST(DescribeFailure, SaysWhatWasComputedAndFromWhichInputs) {
  struct Case {
    std::initializer_list<InputText> texts;
    std::string_view description;
  };
  // The brackets list the inputs of the failing step with their values at that moment. N = 0 gets
  // through its coupling, since fv = N·fr is just 0, and fails later in the loop gain, while fr =
  // 0 fails in the coupling itself. Att = -5 gives 10^-0.5 − 1 ≈ −0.68 under the root, hence an
  // illegal call and not an overflow.
  const Case cases[] = {
      {{{InputId::N, "0"}}, "Division by zero while computing the loop gain K = Ip·Kv/N (N = 0)"},
      {{{InputId::fr, "0"}},
       "Division by zero while computing the division ratio N = fv/fr (fr = 0 kHz)"},
      {{{InputId::fv, "1e39"}},
       "Overflow while computing the division ratio N = fv/fr as a 32-bit whole number "
       "(fv = 1e+39 MHz, fr = 12.5 kHz)"},
      {{{InputId::fr, "1e308"}, {InputId::N, "&H7FFFFFFF"}},
       "Overflow while computing the VCO frequency fv = N·fr (fr = 1e+308 kHz, N = 2147483647)"},
      {{{InputId::B, "0"}},
       "Division by zero while computing the time constant T1 = (1/cos φ − tan φ)/ωB "
       "(B = 0 kHz)"},
      {{{InputId::Att, "-5"}},
       "Illegal function call while computing the time constant of R3C3, "
       "T3 = √(10^(Att/10) − 1)/(2π·fr) (Att = -5 dB)"},
      {{{InputId::Ip, "0"}}, "Division by zero while computing R2 = T2/C2 (Ip = 0 mA)"},
      {{{InputId::fh, "0"}},
       "Division by zero while computing the allowed error ratio fe/fh (fh = 0 kHz)"},
      {{{InputId::Ip, "1e30"}, {InputId::Kv, "1e8"}},
       "Overflow while computing C2 in nF (fr = 12.5 kHz, Att = 20 dB, Ip = 1e+30 mA, B = 1 kHz, "
       "N = 40000, Kv = 1e+08 MHz/V, ph = 45 degrees)"},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(c.texts), c.description);
}

TEST(DescribeFailure, ASaveNamesThePathAndTheSystemsReason) {
  // Default values will do, as the text of a failed save names the path and no inputs.
  const LoopParameters any{};
  const CalculationFailure withReason{RuntimeError(75, {ErrorSection::Save, 3}, EISDIR),
                                      Operation::Save};
  EXPECT_EQ(describeFailure(withReason, any, "out/p.dat"),
            "Path/File access error while saving out/p.dat: Is a directory");
  // Without a system error code the sentence ends at the path, with no colon or reason.
  const CalculationFailure withoutReason{RuntimeError(6, {ErrorSection::Save, 0}), Operation::Save};
  EXPECT_EQ(describeFailure(withoutReason, any, "p.dat"), "Overflow while saving p.dat");
}

}  // namespace
}  // namespace norvek
