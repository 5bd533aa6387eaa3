/*
 * Checks the analysis panel of the web screen against the command line. Two tests run the analyze
 * command in memory, build a panel from the same loop parameters and filter design, and compare
 * the captured table and plot files with the panel's strings. The others feed in a failure, an
 * empty design, a zero ratio, a failed damping guard or a refused noise entry, and look at which
 * parts of the panel are filled, which stay empty and which message appears.
 */
#include "app/web/analysis_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/command_line.h"
#include "app/cli/display_options.h"
#include "base/runtime_error.h"
#include "hop_example.h"
#include "memory_file_system.h"

namespace norvek {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Builds a panel without noise options. The failure is passed on as a pointer, so the error object
// must outlive the call; null means that the calculation raised no error.
AnalysisPanel panelOf(const LoopParameters& p, const FilterDesign& d, bool guardPassed,
                      const RuntimeError* failure = nullptr) {
  return analysisPanel(ScreenComputation{p, d, guardPassed, failure});
}

// The panel shows what `norvek analyze` prints and plots for the same
// inputs, to the byte: its table, its --bode and its --step files.
TEST(AnalysisPanel, IsWhatTheAnalyzeCommandShowsForTheScreensInputs) {
  MemoryFileSystem files;
  std::ostringstream out, err;
  DisplayOptions display;
  // These options must describe the same loop as hopParameters() and hopDesign(), because the
  // comparisons below are exact. A change to the shared example needs the same change here.
  const std::vector<std::string_view> args = {
      "analyze", "--fv", "900", "--fr",   "200",      "--kv",   "20",      "--ip",
      "5",       "--bw", "10",  "--ph",   "45",       "--att",  "20",      "--fh",
      "25000",   "--fe", "1",   "--bode", "bode.svg", "--step", "step.svg"};
  // An assertion that stops the test, since after a failed run the output and files would have
  // nothing meaningful to compare; the command's error text is printed instead.
  ASSERT_EQ(runWithoutDisplay(args, files, out, err, display, nullptr), 0) << err.str();

  const AnalysisPanel panel = panelOf(testing::hopParameters(), testing::hopDesign(), true);
  EXPECT_THAT(panel.message, IsEmpty());
  EXPECT_EQ(panel.table, out.str());
  // The fallback text keeps a file that was never written from comparing equal to an empty panel
  // string.
  EXPECT_EQ(panel.bodeSvg, files.contents("bode.svg").value_or("<none>"));
  EXPECT_EQ(panel.stepSvg, files.contents("step.svg").value_or("<none>"));
}

// Where the screen shows no results, or the loop cannot be analysed, the
// panel says why and shows nothing else.
TEST(AnalysisPanel, SaysWhyThereIsNoAnalysis) {
  const LoopParameters p = testing::hopParameters();
  const RuntimeError divisionByZero(ErrorNumber::DivisionByZero);
  LoopParameters noRatio = p;
  // Only the parameters change: the design stays a valid one, so the refusal has to come from the
  // loop gain and not from the network.
  noRatio.N = 0;
  struct Case {
    const char* name;
    LoopParameters parameters;
    FilterDesign design;
    const RuntimeError* failure;
    const char* message;
  };
  // The cases cover three sources of refusal: an error handed in by the screen, a design with no
  // part values, and a loop that cannot be analysed.
  const Case cases[] = {
      {"the screen's error", p, testing::hopDesign(), &divisionByZero,
       "No analysis: Division by zero"},
      {"no network yet", p, FilterDesign{}, nullptr, "No analysis: C1 must be positive"},
      {"no loop gain", noRatio, testing::hopDesign(), nullptr, "No analysis: the loop gain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AnalysisPanel panel = panelOf(c.parameters, c.design, true, c.failure);
    // Only the start is compared, so the wording after "the loop gain" may change without breaking
    // this test.
    EXPECT_THAT(panel.message, ::testing::StartsWith(c.message));
    EXPECT_THAT(panel.table, IsEmpty());
    EXPECT_THAT(panel.bodeSvg, IsEmpty());
    EXPECT_THAT(panel.stepSvg, IsEmpty());
  }
}

// Past the damping guard the screen shows no results; the network it
// computed is still analysed, without Ts, and the table says so.
TEST(AnalysisPanel, AnOverdampedLoopIsAnalysedWithoutTs) {
  const AnalysisPanel panel = panelOf(testing::hopParameters(), testing::hopDesign(), false);
  EXPECT_THAT(panel.message, IsEmpty());
  EXPECT_THAT(panel.table, HasSubstr("overdamped"));
  // The leading > ties the search to text that directly follows a tag, as a label in the SVG does.
  EXPECT_THAT(panel.stepSvg, ::testing::Not(HasSubstr(">Ts ")));
  EXPECT_THAT(panel.bodeSvg, HasSubstr("fc 4.34 kHz"));
}

// With the noise form filled in, the panel is analyze with those noise
// options: its table and its --noise-plot file. An entry the option refuses
// leaves the noise out and says why; the rest of the panel stands.
TEST(AnalysisPanel, ShowsTheNoiseOfTheForm) {
  // Empty entries and the unknown key must have no effect: the command below is given only fom,
  // vco, leakage and band, and its output has to match exactly.
  const std::string form =
      "fom=-225\nflicker=\nvco=10k:-90,100k:-115,1M:-137\nref=\nrefFreq=\nleakage=1n\n"
      "band=1k:1M\nunknown=5";
  const NoiseOptions noise = noiseFormOptions(form);
  EXPECT_EQ(*noise.fom, -225);
  EXPECT_FALSE(noise.flicker);
  // The suffixes scale the numbers: 1k:1M becomes 1e3 to 1e6.
  EXPECT_EQ(noise.band->from, 1e3);
  EXPECT_EQ(noise.band->to, 1e6);

  MemoryFileSystem files;
  std::ostringstream out, err;
  DisplayOptions display;
  const std::vector<std::string_view> args = {"analyze",
                                              "--fv",
                                              "900",
                                              "--fr",
                                              "200",
                                              "--kv",
                                              "20",
                                              "--ip",
                                              "5",
                                              "--bw",
                                              "10",
                                              "--ph",
                                              "45",
                                              "--att",
                                              "20",
                                              "--fh",
                                              "25000",
                                              "--fe",
                                              "1",
                                              "--fom",
                                              "-225",
                                              "--vco",
                                              "10k:-90,100k:-115,1M:-137",
                                              "--leakage",
                                              "1n",
                                              "--band",
                                              "1k:1M",
                                              "--noise-plot",
                                              "noise.svg"};
  ASSERT_EQ(runWithoutDisplay(args, files, out, err, display, nullptr), 0) << err.str();
  const ScreenComputation c{testing::hopParameters(), testing::hopDesign(), true, nullptr};
  const AnalysisPanel panel = analysisPanel(c, noise);
  EXPECT_THAT(panel.noiseMessage, IsEmpty());
  EXPECT_EQ(panel.table, out.str());
  EXPECT_EQ(panel.noiseSvg, files.contents("noise.svg").value_or("<none>"));

  // The second offset, 1 kHz, lies below the first, 10 kHz, and offsets have to rise. The message
  // names the option, repeats the text as typed and counts entries from one.
  const AnalysisPanel refused = analysisPanel(c, noiseFormOptions("vco=10k:-90,1k:-80"));
  EXPECT_EQ(refused.noiseMessage,
            "No noise: --vco 10k:-90,1k:-80: entry 2: the offset is not above the one before it");
  // Without noise the table has no jitter row, while the Bode plot still carries its crossover
  // label.
  EXPECT_THAT(refused.table, ::testing::Not(HasSubstr("jitter")));
  EXPECT_THAT(refused.noiseSvg, IsEmpty());
  EXPECT_THAT(refused.bodeSvg, HasSubstr("fc 4.34 kHz"));
}

}  // namespace
}  // namespace norvek
