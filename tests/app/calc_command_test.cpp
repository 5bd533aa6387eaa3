/*
 * Runs `calc` command lines through runWithoutDisplay and compares exit status, standard output,
 * standard error and the files left in memory. The fixture's run helpers build the argument list
 * and funnel into one call that empties both streams first, so the accessors show the latest run
 * alone. The file system is not emptied between runs of a test, so what one run saves the next one
 * loads, and the order of runs matters in the save tests. Statuses follow one scheme: 0 for a
 * finished run, even with warnings or a failed guard, 1 for a failed calculation or save, 2 for a
 * usage error.
 */
#include "app/commands/calc_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/command_line.h"
#include "memory_file_system.h"

namespace norvek {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

// Standard error of a run that finds no norvek1.dat and has nothing else to report. Tests compare
// against it exactly to show that no further warning was given.
constexpr std::string_view kDefaultsMissing =
    "norvek: norvek1.dat: File not found; using the defaults\n";

// `norvek calc ...` as main runs it, on an in-memory file system.
class CalcCommand : public ::testing::Test {
 protected:
  int run(const std::vector<std::string_view>& calcArgs) {
    std::vector<std::string_view> args{"calc"};
    args.insert(args.end(), calcArgs.begin(), calcArgs.end());
    return runCommand(args);
  }
  // Takes its arguments by value, so that appending the flag leaves the caller's table row as it
  // was for the failure messages.
  int runWithJson(std::vector<std::string_view> calcArgs) {
    calcArgs.push_back("--json");
    return run(calcArgs);
  }
  int runCommand(const std::vector<std::string_view>& args) {
    // Without clearing, the exact comparisons of tests that run more than once would also see the
    // text of earlier runs.
    out_.str("");
    err_.str("");
    DisplayOptions display;
    const std::optional<int> status = runWithoutDisplay(args, fs_, out_, err_, display, nullptr);
    EXPECT_TRUE(status.has_value()) << "no display is run";
    // -1 matches none of the statuses expected here (0, 1 and 2), so a run that wanted a display
    // also fails the caller's own check, without reading an empty optional.
    return status.value_or(-1);
  }
  std::string out() const { return out_.str(); }
  std::string err() const { return err_.str(); }

  // Lives as long as one test, since googletest builds a new fixture for each. It starts empty, so
  // a first run uses the defaults unless the test adds a file.
  MemoryFileSystem fs_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(CalcCommand, PrintsOneLinePerResultWithItsUnit) {
  EXPECT_EQ(run({}), 0);
  EXPECT_EQ(out(),
            "C1   28.90 nF\n"
            "C2  495.33 nF\n"
            "R2    2.41 kΩ\n"
            "R3   43.84 kΩ\n"
            "C3    2.89 nF\n"
            "z    0.775\n"
            "fc     332 Hz\n"
            "fn     206 Hz\n"
            "Ts   5.044 ms\n");
  EXPECT_EQ(err(), kDefaultsMissing);
  EXPECT_TRUE(fs_.paths().empty()) << "nothing is written without --save";
}

TEST_F(CalcCommand, JsonReportsParametersDesignResultsAndWarnings) {
  EXPECT_EQ(run({"--json"}), 0);
  // The parts tie together: N = 500 MHz / 12.5 kHz = 40000, phi is the default 45° in radians, and
  // C1 = 2.890028e-08 F is the same value that the text field shows as 28.90n.
  for (const char* part :
       {"\"fv\": 500,", "\"fr\": 12.5,", "\"N\": 40000,", "\"Kv\": 11.8,",
        "\"loaded\": {\n    \"number\": 53,\n    \"message\": \"File not found\"\n  }",
        "\"phi\": 0.78539824,", "\"C1\": 2.890028e-08,", "\"Ts\": 0.0050441674,",
        "\"decayRate\": 1003.8479", "\"guardPassed\": true,", "\"   28.90n\",",
        "\"-> Ts =   5.044 ms\"", "\"error\": null,",
        "\"warnings\": [\n    \"norvek1.dat: File not found; using the defaults\"\n  ]\n}"}) {
    EXPECT_THAT(out(), HasSubstr(part));
  }
  EXPECT_EQ(err(), kDefaultsMissing) << "the warning also goes to standard error";
}

// Each text is read verbatim, as typed at the entry, and the options apply
// in the order given.
TEST_F(CalcCommand, ValueTextsAreTypedAtTheirEntriesInOrder) {
  struct Case {
    std::vector<std::string_view> args;
    std::vector<std::string_view> parameters;
  };
  // An option changes the values that depend on it at once, which is why order counts. With the
  // default fr = 12.5 kHz, --n 1000 makes fv = 12.5 MHz, and --fr 100 then gives N = 12.5 MHz /
  // 100 kHz = 125. The other way round, N = 1000 comes last and makes fv = 1000 · 100 kHz = 100
  // MHz. In the first row N is pinned at 11607, though 145.1 MHz / 12.5 kHz is 11608 on paper, and
  // fv follows it back to 11607 · 12.5 kHz = 145.0875 MHz.
  const Case cases[] = {
      {{"--fv", "145.1"}, {"\"fv\": 145.0875,", "\"N\": 11607,"}},
      {{"--n", "1000", "--fr", "100"}, {"\"fv\": 12.5,", "\"fr\": 100,", "\"N\": 125,"}},
      {{"--fr", "100", "--n", "1000"}, {"\"fv\": 100,", "\"fr\": 100,", "\"N\": 1000,"}},
      {{"--fv", "-5"}, {"\"fv\": -5,", "\"N\": -400,"}},
      {{"--ph", "-1E3"}, {"\"ph\": -1000,"}},
      {{"--fv", "1 500"}, {"\"fv\": 1500,"}},
      {{"--fv=&H10"}, {"\"fv\": 16,"}},
      {{"--kv", "12%", "--ip=2.5#"}, {"\"Kv\": 12,", "\"Ip\": 2.5,"}},
      {{"--bw", "2", "--bw", "3"}, {"\"B\": 3,"}},
      {{"--fe="}, {"\"fe\": 0,"}},  // an empty entry reads as 0
      {{"--fe", "-.5"}, {"\"fe\": -0.5,"}},
  };
  for (const Case& c : cases) {
    // The status is left unchecked because the rows are about how a text is read, not whether the
    // values give a filter. The JSON lists the parameters even when the calculation fails, as the
    // saved B = 0 shows further down.
    runWithJson(c.args);
    for (std::string_view parameter : c.parameters)
      EXPECT_THAT(out(), HasSubstr(std::string(parameter))) << c.args.front();
  }
}

// The guard's verdict is an answer, not a failure: it goes to standard output with status 0. A
// script has to read guardPassed, or find results empty, to tell it from a finished design.
TEST_F(CalcCommand, GuardFailureIsNoErrorButShowsNoResults) {
  EXPECT_EQ(run({"--ph", "70"}), 0);
  EXPECT_EQ(out(), "Overdamped, z > 0.99\n");
  EXPECT_EQ(run({"--ph", "70", "--json"}), 0);
  EXPECT_THAT(out(), HasSubstr("\"guardPassed\": false"));
  EXPECT_THAT(out(), HasSubstr("\"results\": []"));
}

TEST_F(CalcCommand, RunTimeErrorsExitWithOneAndSayWhatFailed) {
  struct Case {
    std::vector<std::string_view> args;
    std::string_view json;  // the error object
    std::string_view message;
  };
  // The operation tells where a value fails. B = 0 and N = 0 get past their entries and fail at
  // different steps of the synthesis, while fr = 0 fails earlier, in the ratio worked out from the
  // frequencies. For fv = 1e39 MHz the ratio would be 8e40, far beyond a 32-bit whole number.
  const Case cases[] = {
      {{"--bw", "0"},
       "\"number\": 11,\n    \"message\": \"Division by zero\",\n"
       "    \"operation\": \"synthesizeFilter\",\n    \"step\": 4",
       "norvek: Division by zero while computing the time constant T1 = (1/cos φ − tan φ)/ωB "
       "(B = 0 kHz)\n"},
      {{"--n", "0"},
       "\"operation\": \"synthesizeFilter\",\n    \"step\": 9",
       "norvek: Division by zero while computing the loop gain K = Ip·Kv/N (N = 0)\n"},
      {{"--fr", "0"},
       "\"operation\": \"ratioFromFrequencies\",\n    \"step\": 1",
       "norvek: Division by zero while computing the division ratio N = fv/fr (fr = 0 kHz)\n"},
      // 1e39 fits a double, so the entry takes it; the division ratio overflows.
      {{"--fv", "1e39"},
       "\"number\": 6,",
       "norvek: Overflow while computing the division ratio N = fv/fr as a 32-bit whole number "
       "(fv = 1e+39 MHz, fr = 12.5 kHz)\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.args), 1);
    // Without --json a failed run keeps standard output empty, so a pipe never receives half a
    // table. With it, the error object goes there instead.
    EXPECT_EQ(out(), "") << "no results";
    EXPECT_THAT(err(), HasSubstr(std::string(c.message)));
    EXPECT_EQ(runWithJson(c.args), 1);
    EXPECT_THAT(out(), HasSubstr(std::string(c.json)));
  }
}

TEST_F(CalcCommand, ImplausibleInputsAreWarnedOfAndCalculatedAnyway) {
  // Here N = 123 contradicts the file's own fv and fr, and the last field, fh = 100, equals the fe
  // typed below. As the file loads, the missing-file line is absent and the exact comparison
  // covers just the three warnings, in order.
  fs_.addFile("norvek1.dat", "500,12.5,20,3,1,123,11.8,45,1,100\r\n");
  EXPECT_EQ(run({"--fe", "100", "--bw=2", "--json"}), 0);
  const std::string warnings =
      "norvek: fe = 100 kHz is not below fh = 100 kHz\n"
      "norvek: B = 2 kHz is not below fr/10 = 1.25 kHz: too close to the reference for a "
      "sampled loop\n"
      "norvek: N = 123 in the file is not fv/fr = 40000 (fv = 500 MHz, fr = 12.5 kHz)\n";
  EXPECT_EQ(err(), warnings);
  EXPECT_THAT(out(), HasSubstr("\"warnings\": [\n    \"fe = 100 kHz is not below fh = 100 kHz\","));
  EXPECT_THAT(out(), HasSubstr("\"guardPassed\": true"));
}

TEST_F(CalcCommand, AnIpTypedInAmperesIsWarnedOfAndCalculatedAnyway) {
  const std::string warning = "Ip is 0.00500 mA, below 0.01 mA: it is in mA, so 5 is 5 mA";
  // 0.005 is what 5 mA looks like when typed in amperes. The limit itself is accepted: 0.01 below
  // brings no warning.
  EXPECT_EQ(run({"--ip", "0.005", "--json"}), 0);
  EXPECT_THAT(err(), HasSubstr("norvek: " + warning + "\n"));
  EXPECT_THAT(out(), AllOf(HasSubstr("\"" + warning + "\""), HasSubstr("\"guardPassed\": true")));
  EXPECT_EQ(run({"--ip", "0.01"}), 0);
  EXPECT_EQ(err(), kDefaultsMissing) << "at the limit";
}

TEST_F(CalcCommand, AFileThatCannotBeLoadedIsAWarning) {
  // Nine values where ten are expected, so the last field, fh, is missing. The run goes on with
  // the defaults, and C1 comes out as it does with no file.
  fs_.addFile("short.dat", "500,12.5,20,3,1,40000,11.8,45,1\r\n");
  EXPECT_EQ(run({"--file", "short.dat"}), 0);
  EXPECT_EQ(err(),
            "norvek: short.dat: Input past end of file in field 10 (fh); using the defaults\n");
  EXPECT_THAT(out(), HasSubstr("C1   28.90 nF\n"));
}

TEST_F(CalcCommand, UsageErrorsExitWithTwoAndNameTheOption) {
  struct Case {
    std::vector<std::string_view> args;
    std::string_view message;
  };
  // These are refused before anything is calculated, hence status 2 rather than 1. The value 1e39
  // shows the difference: --kv refuses it as an overflow at the entry, while --fv takes it and
  // fails later with status 1. An empty --file= is refused too, although an empty --fe= reads as
  // 0.
  const Case cases[] = {
      {{"--fv", "1,5"}, "norvek: --fv 1,5: Redo from start (not one number)\n"},
      {{"--kv", "1e39"}, "norvek: --kv 1e39: Overflow\n"},
      {{"--n", "1.5%"}, "norvek: --n 1.5%: Type mismatch\n"},
      {{"--colour", "3"}, "norvek: unknown option --colour\n"},
      {{"--ph"}, "norvek: --ph needs a value\n"},
      {{"--save=yes"}, "norvek: --save takes no value\n"},
      {{"12"}, "norvek: unexpected argument \"12\"\n"},
      {{"--display=headless"}, "norvek: unknown option --display=headless\n"},
      {{"--file="}, "norvek: --file needs a file name\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.args), 2) << c.message;
    EXPECT_EQ(err(), std::string(c.message) + "Run \"norvek calc --help\" for the usage.\n");
    EXPECT_EQ(out(), "");
  }
  // Checked once after the loop, as the rows share one file system: a file written by an earlier
  // row would still be there.
  EXPECT_TRUE(fs_.paths().empty());
}

// Each input keeps its screen unit; a text the entry refuses for its
// prefix or unit is answered with the number to type, where there is one.
TEST_F(CalcCommand, APrefixOrUnitIsAnsweredInTheScreensUnit) {
  struct Case {
    std::vector<std::string_view> args;
    std::string_view message;
  };
  // The number offered is the typed value converted to the entry's unit: 2.4 GHz is 2400 MHz, 100
  // uA is 0.1 mA. 1500m would be N = 1.5, which is not whole, so there is nothing to offer.
  const Case cases[] = {
      {{"--bw", "50k"}, "--bw 50k: B is typed in kHz, as on the screen: --bw 50"},
      {{"--bw", "50 kHz"}, "--bw 50 kHz: B is typed in kHz, as on the screen: --bw 50"},
      {{"--fv", "2.4GHz"}, "--fv 2.4GHz: fv is typed in MHz, as on the screen: --fv 2400"},
      {{"--fr", "1M"}, "--fr 1M: fr is typed in kHz, as on the screen: --fr 1000"},
      {{"--ip", "100uA"}, "--ip 100uA: Ip is typed in mA, as on the screen: --ip 0.1"},
      {{"--kv", "50MHz/V"}, "--kv 50MHz/V: Kv is typed in MHz/V, as on the screen: --kv 50"},
      {{"--ph", "45°"}, "--ph 45°: ph is typed in degrees, as on the screen: --ph 45"},
      {{"--att", "20dB"}, "--att 20dB: Att is typed in dB, as on the screen: --att 20"},
      {{"--n", "40k"}, "--n 40k: N is typed as a whole number, as on the screen: --n 40000"},
      // No number to offer: a unit of another kind, or no whole N.
      {{"--bw", "50ms"}, "--bw 50ms: B is typed in kHz, as on the screen"},
      {{"--ip", "5V"}, "--ip 5V: Ip is typed in mA, as on the screen"},
      {{"--n", "1500m"}, "--n 1500m: N is typed as a whole number, as on the screen"},
      // Nothing that reads as a prefix or unit: the entry's own words.
      {{"--bw", "fifty"}, "--bw fifty: Redo from start (not one number)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.args), 2) << c.message;
    // Compared whole, so the rows without a number to offer also prove that the message ends after
    // the unit.
    EXPECT_EQ(err(), "norvek: " + std::string(c.message) +
                         "\nRun \"norvek calc --help\" for the usage.\n");
  }
}

TEST_F(CalcCommand, WithJsonAUsageErrorIsAlsoAJsonObject) {
  EXPECT_EQ(run({"--json", "--fv", "1,5"}), 2);
  EXPECT_EQ(out(),
            "{\n  \"error\": {\n    \"message\": \"--fv 1,5: Redo from start (not one number)\",\n"
            "    \"usage\": true\n  }\n}\n");
  EXPECT_THAT(err(), HasSubstr("--fv 1,5"));
  // The flag counts even when it stands after the option that is refused, so a script gets its
  // JSON wherever it puts --json.
  EXPECT_EQ(run({"--bogus", "--json"}), 2);
  EXPECT_THAT(out(), HasSubstr("\"message\": \"unknown option --bogus\""));
}

TEST_F(CalcCommand, HelpGivesTheUnitsAndTheOrder) {
  EXPECT_EQ(run({"--help"}), 0);
  const std::string help = out();
  for (const char* part :
       {"Usage: norvek calc [OPTIONS]", "--fv T", "VCO frequency in MHz", "--kv T", "in MHz/V",
        "--ph T", "in degrees", "--n T", "--save", "--json", "apply in the order given",
        "--n 1000 --fr 100\nis not --fr 100 --n 1000"}) {
    EXPECT_THAT(help, HasSubstr(part));
  }
  EXPECT_EQ(run({"-h"}), 0);
  EXPECT_EQ(out(), help);
  EXPECT_EQ(run({"--fv", "3", "-h"}), 0) << "help wins over the rest";
  EXPECT_EQ(out(), help);
  // Not even the missing-file warning appears, although no norvek1.dat exists.
  EXPECT_EQ(err(), "");
}

TEST_F(CalcCommand, TheProgramsHelpAndVersion) {
  for (std::string_view flag : {"--help", "-h"}) {
    EXPECT_EQ(runCommand({flag}), 0);
    EXPECT_THAT(out(), HasSubstr("Usage: norvek [OPTIONS] [SUBCOMMAND]"));
    EXPECT_THAT(out(), HasSubstr("--display NAME"));
    EXPECT_THAT(out(), HasSubstr("calc"));
  }
  EXPECT_EQ(runCommand({"--version"}), 0);
  EXPECT_THAT(out(), ::testing::MatchesRegex("norvek [0-9]+\\.[0-9]+\\.[0-9]+\n"));
  EXPECT_EQ(runCommand({"--bogus"}), 2);
  EXPECT_EQ(err(), "norvek: unknown option --bogus\nRun \"norvek --help\" for the usage.\n");
}

// The three runs build on one another. The second overwrites the first one's file with B = 0 in
// the fifth field, although its calculation fails, and the third types no B at all and fails on
// the one it loads.
TEST_F(CalcCommand, SaveWritesTheFileWhateverTheOutcome) {
  EXPECT_EQ(run({"--save"}), 0);
  EXPECT_EQ(fs_.contents("norvek1.dat"), "500,12.5,20,3,1,40000,11.8,45,1,100\r\n");

  EXPECT_EQ(run({"--bw", "0", "--save"}), 1);
  EXPECT_EQ(fs_.contents("norvek1.dat"), "500,12.5,20,3,0,40000,11.8,45,1,100\r\n");

  // The saved B = 0 is loaded back and fails the synthesis again.
  EXPECT_EQ(run({"--json"}), 1);
  EXPECT_THAT(out(), HasSubstr("\"loaded\": true"));
  EXPECT_THAT(out(), HasSubstr("\"B\": 0,"));
}

// The largest double is saved so that the next run loads it (its N
// overflows, which is reported, and the file is saved all the same).
TEST_F(CalcCommand, TheLargestValueIsSavedSoThatItLoadsBack) {
  EXPECT_EQ(run({"--fv", "1.7976931348623157E308", "--save"}), 1);
  // The saved number has 15 significant digits and is cut, not rounded. Rounding would give
  // 1.79769313486232D+308, which is above the largest double and could not be read back.
  EXPECT_EQ(fs_.contents("norvek1.dat"),
            "1.79769313486231D+308,12.5,20,3,1,40000,11.8,45,1,100\r\n");
  // This succeeds where the first run failed because fv is not typed again: N = 40000 comes from
  // the file, and no ratio is worked out from the huge fv.
  EXPECT_EQ(runWithJson({}), 0);
  EXPECT_THAT(out(), HasSubstr("\"loaded\": true"));
  EXPECT_THAT(out(), HasSubstr("\"fv\": 1.79769313486231e+308,"));
}

TEST_F(CalcCommand, SaveKeepsAFileThatCouldNotBeLoadedAsideAndSaysSo) {
  fs_.addFile("norvek1.dat", "1,2,3,4,5,6,7,8,9\r\n");
  EXPECT_EQ(run({"--save", "--json"}), 0);
  EXPECT_EQ(fs_.contents("norvek1.dat"), "500,12.5,20,3,1,40000,11.8,45,1,100\r\n");
  EXPECT_EQ(fs_.contents("norvek1.dat.bad"), "1,2,3,4,5,6,7,8,9\r\n");
  const std::string kept =
      "norvek1.dat could not be loaded: it is kept as norvek1.dat.bad, and the inputs are saved "
      "as norvek1.dat";
  EXPECT_EQ(err(),
            "norvek: norvek1.dat: Input past end of file in field 10 (fh); using the defaults\n"
            "norvek: " +
                kept + "\n");
  EXPECT_THAT(out(), HasSubstr("\"" + kept + "\""));

  // What refuses to take the file aside is named in the error.
  fs_.remove("norvek1.dat.bad");
  fs_.addFile("norvek1.dat", "1,2,3,4,5,6,7,8,9\r\n");
  // The rename that would set the old file aside now fails with a permission error. The save has
  // to stop there, since going on would overwrite the one copy of a file the user may want to
  // repair; the unchanged contents below prove that it does.
  fs_.failOn({FileOperation::Rename, EACCES, 0, "norvek1.dat.bad"});
  EXPECT_EQ(run({"--save"}), 1);
  EXPECT_THAT(err(), HasSubstr("while keeping norvek1.dat aside as norvek1.dat.bad: Permission "
                               "denied"));
  EXPECT_EQ(fs_.contents("norvek1.dat"), "1,2,3,4,5,6,7,8,9\r\n");
  fs_.clearFaults();

  // No file, or no save: nothing is kept aside, and nothing said of it.
  for (const std::vector<std::string_view>& args :
       {std::vector<std::string_view>{"--file", "new.dat", "--save"},
        std::vector<std::string_view>{"--file", "norvek1.dat.bad"}}) {
    EXPECT_EQ(run(args), 0);
    EXPECT_THAT(err(), Not(HasSubstr("kept"))) << args[1];
  }
}

// What the entry makes of a typed value, and a value no loop can have, are
// said before the results or the error that follows.
TEST_F(CalcCommand, TypedValuesThatDoNotStandAsTypedAreWarnedOf) {
  struct Case {
    std::vector<std::string_view> args;
    int status;
    std::string err;
  };
  // ph = 90 and ph = 180 bring the same warning but part ways afterwards: the first ends with
  // status 0, the second fails in the crossover and exits with 1, its error following the warning.
  const Case cases[] = {
      {{"--n", "1.5", "--json"},
       0,
       "norvek: N = 1.5 is not a whole number: the entry rounds it to N = 2\n"},
      {{"--fe", "0"}, 0, "norvek: fe = 0 kHz is not positive\n"},
      {{"--ph", "90"},
       0,
       "norvek: ph = 90 degrees is not below 90 degrees: no loop of this filter has that phase "
       "margin\n"},
      {{"--ph", "180"},
       1,
       "norvek: ph = 180 degrees is not below 90 degrees: no loop of this filter has that phase "
       "margin\n"
       "norvek: Illegal function call while computing the crossover"},
  };
  for (const Case& c : cases) {
    // A file that loads keeps the missing-file warning from coming first, which would break the
    // StartsWith check.
    fs_.addFile("norvek1.dat", "500,12.5,20,3,1,40000,11.8,45,1,100\r\n");
    EXPECT_EQ(run(c.args), c.status) << c.args[1];
    EXPECT_THAT(err(), ::testing::StartsWith(c.err)) << c.args[1];
  }
  // The value it became is the one calculated with, fv following it.
  EXPECT_EQ(run({"--n", "1.5", "--json"}), 0);
  EXPECT_THAT(out(), HasSubstr("\"N\": 2,"));
  // N = 2 at the file's fr of 12.5 kHz gives fv = 25 kHz = 0.025 MHz, so fv follows the rounded N
  // and not the typed 1.5, which would give 0.01875.
  EXPECT_THAT(out(), HasSubstr("\"fv\": 0.025,"));
  EXPECT_THAT(out(), HasSubstr("\"N = 1.5 is not a whole number: the entry rounds it to N = 2\""));
}

TEST_F(CalcCommand, AFailedSaveNamesThePathAndTheReason) {
  fs_.addDirectory("out/p.dat");  // a directory where the file should be
  // The inputs are the defaults, which calculate without error, so the status of 1 comes from the
  // save alone. The error object then names saveParameters as the operation, in place of a step of
  // the calculation.
  EXPECT_EQ(run({"--file", "out/p.dat", "--save", "--json"}), 1);
  EXPECT_THAT(out(), HasSubstr("\"operation\": \"saveParameters\""));
  EXPECT_THAT(out(), HasSubstr("\"number\": 75"));
  EXPECT_THAT(err(), HasSubstr("norvek: Path/File access error while saving out/p.dat: Is a "
                               "directory\n"));
  EXPECT_THAT(err(), Not(HasSubstr("Division")));
}

}  // namespace
}  // namespace norvek
