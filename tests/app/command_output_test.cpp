// What the batch commands print, where standard output fails as a full disk
// does and where a signal asks a sweep to stop, through the command line as
// main runs it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/cli/command_line.h"
#include "memory_file_system.h"
#include "params/file_error.h"
#include "params/output_stream.h"

namespace norvek {
namespace {

using Args = std::vector<std::string_view>;
using ::testing::EndsWith;

// Standard output as the test sees it: what reached it, and what happens
// at a write: a full disk after `room` bytes, or a signal at the first one.
class TestOutput final : public OutputFile {
 public:
  TestOutput(std::string& taken, std::optional<std::size_t> room, int signal)
      : taken_(taken), room_(room), signal_(signal) {}
  void write(std::string_view bytes) override {
    if (room_ && bytes.size() > *room_) {
      taken_ += bytes.substr(0, *room_);
      *room_ = 0;
      throwFileError(ENOSPC, FileOperation::Write);
    }
    taken_ += bytes;
    if (room_) *room_ -= bytes.size();
    if (signal_ != 0) std::raise(std::exchange(signal_, 0));
  }
  void sync() override {}
  void close() override {}

 private:
  std::string& taken_;
  std::optional<std::size_t> room_;
  int signal_;
};

struct Outcome {
  int status;
  std::string out, err;
};

Outcome run(const Args& args, std::optional<std::size_t> room, int signal = 0) {
  MemoryFileSystem fs;
  Outcome r{};
  std::ostringstream err;
  {
    OutputFileBuffer buffer(std::make_unique<TestOutput>(r.out, room, signal));
    std::ostream out(&buffer);
    DisplayOptions display;
    r.status = runWithoutDisplay(args, fs, out, err, display, nullptr).value_or(-1);
  }
  r.err = err.str();
  return r;
}

TEST(CommandOutput, AFullDiskIsAFailureWithItsReason) {
  const Args kCommands[] = {
      {"calc"},
      {"calc", "--json"},
      {"analyze"},
      {"sweep", "--vary", "bw=1:20:5"},
      {"sweep", "--vary", "bw=1:20:3000", "--threads", "3"},  // fails in mid-run
      {"sweep", "--vary", "bw=1:20:3000", "--json"},
      {"optimize", "--ph", "30", "--vary", "bw=0.5:5", "--maximize", "PM"},
      {"optimize", "--ph", "30", "--vary", "bw=0.5:5", "--maximize", "PM", "--require", "PM>=31"},
      {"--help"},
      {"sweep", "--help"},
      {"--version"},                    // 13 bytes: fails only at the end
      {"calc", "--fv", "x", "--json"},  // a usage error is JSON on standard output too
  };
  for (const Args& args : kCommands) {
    for (const std::size_t room : {0, 12}) {
      SCOPED_TRACE(testing::PrintToString(args) + " room " + std::to_string(room));
      const Outcome r = run(args, room);
      EXPECT_EQ(r.status, kExitRunTimeError);
      EXPECT_THAT(r.err, EndsWith("norvek: cannot write the output: No space left on device\n"));
      EXPECT_LE(r.out.size(), room);
    }
  }
  const Outcome whole = run({"calc"}, std::nullopt);
  EXPECT_EQ(whole.status, 0) << whole.err;
  EXPECT_THAT(whole.out, EndsWith(" ms\n"));
}

// The rows so far stay, each whole, and the status says which signal it was.
TEST(CommandOutput, ASignalStopsASweepAfterWholeRows) {
  const Args sweep = {"sweep", "--vary", "bw=1:20:200", "--vary", "ph=30:55:100", "--threads", "2"};
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    const Outcome r = run(sweep, std::nullopt, signal);
    EXPECT_EQ(r.status, 128 + signal);
    ASSERT_THAT(r.out, EndsWith("\n"));
    std::istringstream rows(r.out);
    std::string header, row;
    std::getline(rows, header);
    const auto fields = [](const std::string& line) { return std::ranges::count(line, ','); };
    std::size_t count = 0;
    while (std::getline(rows, row)) {
      ++count;
      ASSERT_EQ(fields(row), fields(header)) << "row " << count << ": " << row;
    }
    EXPECT_GT(count, 0u);
    EXPECT_LT(count, 20000u);
  }
}

}  // namespace
}  // namespace norvek
