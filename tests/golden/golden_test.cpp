// Runs the program as a user would, headless: each case types a key script
// in its own temporary working directory, optionally with a parameter file
// there, and checks the screens, the exit status, standard error and the
// parameter file afterwards.
//
// With NORVEK_UPDATE_GOLDEN=1 in the environment the screens are written to
// the expected files instead of compared (scripts/refresh-goldens.sh). The
// painting tests compare with some of the same files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "expected_screens.h"
#include "temp_dir.h"
#include "worked_example.h"

namespace norvek {
namespace {

namespace fs = std::filesystem;

using testing::expectScreenFile;
using testing::kDefaultLine;
using testing::readFileBytes;
constexpr int kScreenLines = 30;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the program in `dir` with `args`; standard output and error are
// collected through files.
Outcome runProgram(const fs::path& dir, const std::vector<std::string>& args) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(120);
    const int out = ::open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = ::open("/dev/null", O_RDONLY);
    if (out < 0 || err < 0 || in < 0) ::_exit(121);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // No desktop: the program must never open a real window from a test.
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    std::vector<char*> argv;
    std::string program = NORVEK_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(122);
  }
  Outcome outcome;
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return outcome;
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  outcome.out = readFileBytes(dir / "stdout.txt");
  outcome.err = readFileBytes(dir / "stderr.txt");
  return outcome;
}

// The text dumps on standard output, one screen of 30 lines after another.
std::vector<std::string> splitScreens(const std::string& out) {
  std::vector<std::string> screens;
  std::istringstream in(out);
  std::string line;
  std::string screen;
  int lines = 0;
  while (std::getline(in, line)) {
    screen += line + "\n";
    if (++lines == kScreenLines) {
      screens.push_back(screen);
      screen.clear();
      lines = 0;
    }
  }
  if (!screen.empty()) screens.push_back(screen);
  return screens;
}

struct GoldenCase {
  std::string_view name;
  std::string_view keys;  // the key script; {Snap} marks a numbered screen
  int status = 0;
  std::optional<std::string_view> fileBefore = std::nullopt;  // norvek1.dat at start
  std::optional<std::string_view> fileAfter = std::nullopt;   // and afterwards
  bool readOnly = false;                                      // the file has no write bit at all
  bool cells = false;            // compare the colours of the cells too
  std::string_view errors = {};  // standard error
};

std::ostream& operator<<(std::ostream& os, const GoldenCase& c) {
  return os << c.name;
}

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, ScreensStatusAndParameterFile) {
  const GoldenCase& c = GetParam();
  TempDir dir;
  const fs::path file = dir.path() / "norvek1.dat";
  if (c.fileBefore) {
    std::ofstream(file, std::ios::binary) << *c.fileBefore;
    if (c.readOnly)
      fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }

  std::vector<std::string> args = {"--display=headless", "--dump-text", "-"};
  if (c.cells) args.insert(args.end(), {"--dump-cells", "cells.txt"});
  if (!c.keys.empty()) args.insert(args.end(), {"--keys", std::string(c.keys)});
  const Outcome outcome = runProgram(dir.path(), args);

  EXPECT_EQ(outcome.status, c.status);
  EXPECT_EQ(outcome.err, c.errors);
  if (c.fileAfter) {
    EXPECT_EQ(readFileBytes(file), *c.fileAfter);
  } else {
    EXPECT_FALSE(fs::exists(file)) << "the parameter file was written";
  }

  // The snaps in order, then the final screen.
  const std::vector<std::string> screens = splitScreens(outcome.out);
  ASSERT_FALSE(screens.empty());
  const std::string name(c.name);
  const std::size_t snaps = screens.size() - 1;
  for (std::size_t i = 0; i < snaps; ++i) {
    expectScreenFile(name + "-" + std::to_string(i + 1) + ".txt", screens[i]);
    if (c.cells) {
      expectScreenFile(name + "-" + std::to_string(i + 1) + ".cells",
                       readFileBytes(dir.path() / ("cells-" + std::to_string(i + 1) + ".txt")));
    }
  }
  expectScreenFile(name + ".txt", screens.back());
  if (c.cells) expectScreenFile(name + ".cells", readFileBytes(dir.path() / "cells.txt"));
}

const GoldenCase kCases[] = {
    {.name = "start", .keys = "", .cells = true},
    {.name = "space_defaults", .keys = " "},
    // The ten entries, each with the recomputation that follows it.
    {.name = "entry_fv", .keys = "1145.1{Enter}"},
    {.name = "entry_fr", .keys = "225{Enter}"},
    {.name = "entry_n", .keys = "n40001{Enter}"},
    {.name = "entry_kv", .keys = "320{Enter}"},
    {.name = "entry_ip", .keys = "i5{Enter}"},
    {.name = "entry_b", .keys = "52{Enter}"},
    {.name = "entry_ph", .keys = "p60{Enter}"},
    {.name = "entry_att", .keys = "730{Enter}"},
    {.name = "entry_fh", .keys = "h200{Enter}"},
    {.name = "entry_fe", .keys = "90.5{Enter}"},
    // "Redo from start" on row 18, the question again on row 19; the run
    // ends while it waits.
    {.name = "entry_rejected", .keys = "51,5{Enter}"},
    {.name = "nudge_at_89", .keys = "689{Enter}{Right}"},
    {.name = "nudge_at_1", .keys = "61.5{Enter}{Left}"},
    // Page 1, Page Down ignored there, page 2, Page Down to page 3, "Q"
    // back to page 1; Esc returns to a main screen without results.
    {.name = "help", .keys = " {F1}{Snap}{PgDn}{Snap} {Snap}{PgDn}{Snap}Q{Snap}{Esc}"},
    // fr = 0, then N = 0: both shown on the prompt row, the run goes on
    // although it started without a parameter file.
    {.name = "input_errors", .keys = " 20{Enter}{Snap}n0{Enter}", .cells = true},
    {.name = "overdamped", .keys = " 670{Enter}", .cells = true},
    {.name = "save", .keys = "{F7}", .fileAfter = kDefaultLine},
    // A read-only parameter file: every F7 shows the refusal and the run
    // goes on, until the keys run out.
    {.name = "save_refused",
     .keys = "{F7}{Snap}{F7}{F7}",
     .fileBefore = kDefaultLine,
     .fileAfter = kDefaultLine,
     .readOnly = true},
    {.name = "break_in_entry", .keys = "512{Ctrl+Break}"},
    // F2: the loop-analysis page of the inputs as they stand, for the
    // defaults and for the 900 MHz hop (fv 900, fr 200, Kv 20, Ip 5, B 10,
    // ph 45, Att 20, fh 25000, fe 1); with fr = 0 the reason in place of the
    // plots.
    {.name = "analysis_defaults", .keys = " {F2}", .cells = true},
    {.name = "analysis_hop",
     .keys = "1900{Enter}2200{Enter}320{Enter}45{Enter}510{Enter}645{Enter}720{Enter}"
             "825000{Enter}91{Enter}{F2}",
     .cells = true},
    {.name = "analysis_error", .keys = " 20{Enter}{F2}", .cells = true},
};

INSTANTIATE_TEST_SUITE_P(Program, Golden, ::testing::ValuesIn(kCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

// Without a desktop and a terminal, every display but headless fails to
// start, and says how to run without one.
TEST(GoldenProgram, DisplaysThatCannotStartAreUsageErrors) {
  TempDir dir;
  for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                               {"--display=window"},
                                               {"--display=terminal"},
                                               {"--display=sixel"}}) {
    const Outcome outcome = runProgram(dir.path(), args);
    EXPECT_EQ(outcome.status, 2) << ::testing::PrintToString(args);
    EXPECT_NE(outcome.err.find("headless"), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out, "");
  }
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--keys", "{Nope}"}, {"--frobnicate"}}) {
    const Outcome outcome = runProgram(dir.path(), args);
    EXPECT_EQ(outcome.status, 2) << ::testing::PrintToString(args);
    EXPECT_NE(outcome.err.find("Run \"norvek --help\" for the usage."), std::string::npos)
        << outcome.err;
    EXPECT_EQ(outcome.out, "");
  }
  EXPECT_FALSE(fs::exists(dir.path() / "norvek1.dat"));
}

// Any key on the analysis page brings back the screen that was there before
// F2, results and messages included; F2 in a value entry or on a help page,
// and "<" (the byte of F2's scan code), change nothing. Each run must show
// the expected screens of the other cases, snaps first.
TEST(GoldenProgram, TheAnalysisPageLeavesEveryOtherScreenAsItWas) {
  struct Case {
    std::string_view keys;
    std::vector<std::string_view> screens;
  };
  const Case cases[] = {
      {"{F2}{Esc}", {"start"}},
      {" {F2}x", {"space_defaults"}},
      {" 20{Enter}{F2}{Esc}", {"input_errors-1"}},
      {" 670{Enter}{F2}{F2}", {"overdamped"}},
      {" <", {"space_defaults"}},
      {"52{F2}{Enter}", {"entry_b"}},
      {" {F1}{F2}{Snap}{Esc}", {"help-1", "help"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TempDir dir;
    const Outcome outcome = runProgram(
        dir.path(), {"--display=headless", "--dump-text", "-", "--keys", std::string(c.keys)});
    EXPECT_EQ(outcome.status, 0);
    const std::vector<std::string> screens = splitScreens(outcome.out);
    ASSERT_EQ(screens.size(), c.screens.size());
    for (std::size_t i = 0; i < screens.size(); ++i) {
      const fs::path expected = testing::expectedScreenPath(std::string(c.screens[i]) + ".txt");
      EXPECT_EQ(screens[i], readFileBytes(expected)) << "differs from " << expected;
    }
  }
}

TEST(GoldenProgram, TheBatchCommandPrintsTheResults) {
  TempDir dir;
  const Outcome outcome = runProgram(dir.path(), {"calc"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_NE(outcome.out.find("\nTs   5.044 ms\n"), std::string::npos) << outcome.out;
  EXPECT_EQ(outcome.err, "norvek: norvek1.dat: File not found; using the defaults\n");
}

}  // namespace
}  // namespace norvek
