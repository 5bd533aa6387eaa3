#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "base/runtime_error.h"
#include "loop_parameters_printer.h"
#include "params/file_number.h"
#include "params/memory_file_system.h"
#include "params/parameter_file.h"

namespace norvek {
namespace {

const std::string kDefaultLine = "500,12.5,20,3,1,40000,11.8,45,1,100\r\n";
const std::string kOldLine = "1,2,3,4,5,6,7,8,9,10\r\n";

LoopParameters defaults() {
  LoopParameters p;
  applyDefaults(p);
  return p;
}

// The RuntimeError of `save`, or a test failure when it succeeds.
template <typename F>
RuntimeError failureOf(F save) {
  try {
    save();
  } catch (const RuntimeError& e) {
    return e;
  }
  ADD_FAILURE() << "no error";
  return RuntimeError(0, {});
}

TEST(ApplyDefaults, SetsEveryFieldAndDerivesN) {
  LoopParameters p{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  applyDefaults(p);
  EXPECT_EQ(p, (LoopParameters{500, 12.5, 20, 3, 1, 40000, 11.8f, 45, 1, 100}));
}

TEST(SaveParameters, CreatesTheThirtySevenBytesWithTheNewFileMode) {
  MemoryFileSystem fs;
  fs.setNewFileMode(0640);
  saveParameters(defaults(), fs);
  EXPECT_EQ(fs.contents("norvek1.dat"), kDefaultLine);
  EXPECT_EQ(fs.mode("norvek1.dat"), 0640u);
  EXPECT_EQ(fs.paths(), std::vector<std::string>{"norvek1.dat"});
  EXPECT_EQ(fs.openHandles(), 0);
}

TEST(SaveParameters, ReplacesTheOldFileKeepingItsMode) {
  MemoryFileSystem fs;
  fs.addFile("dir/norvek1.dat", kOldLine + "and more text after it", 0604);
  saveParameters(defaults(), fs, "dir/norvek1.dat");
  EXPECT_EQ(fs.contents("dir/norvek1.dat"), kDefaultLine);
  EXPECT_EQ(fs.mode("dir/norvek1.dat"), 0604u);
  EXPECT_EQ(fs.paths(), std::vector<std::string>{"dir/norvek1.dat"});
}

TEST(SaveParameters, WhatIsSavedLoadsBackAndSavesTheSame) {
  LoopParameters p{1e20, 1.0 / 3, 1e-7f, -12345678.0f, 0, -7, 2.0f / 3, 89, 1e38f, 0.5f};
  MemoryFileSystem fs;
  saveParameters(p, fs);
  EXPECT_EQ(fs.contents("norvek1.dat"),
            "1D+20,.333333333333333,.0000001,-1.234568E+07,0,-7,.6666667,89,1E+38,.5\r\n");
  LoopParameters back;
  loadParameters(back, fs);
  EXPECT_EQ(back.fv, 1e20);
  EXPECT_EQ(back.fr, 0.333333333333333);
  EXPECT_EQ(back.Kv, 0.6666667f);
  const auto first = fs.contents("norvek1.dat");
  saveParameters(back, fs);
  EXPECT_EQ(fs.contents("norvek1.dat"), first);
}

// Seven digits do not always tell singles apart: next to 1E+28 they lie
// further apart than the last digit. The single just above the one nearest
// to 1E+28 is written 1E+28, reads back as that nearest single, which is
// written 9.999999E+27; from then on the text stays.
TEST(SaveParameters, ASingleNextToAPowerOfTenSettlesAfterOneCycle) {
  LoopParameters p = defaults();
  const float nearest = 9.99999944e27f;
  p.fh = std::nextafter(nearest, 2e28f);
  MemoryFileSystem fs;
  saveParameters(p, fs);
  EXPECT_EQ(fs.contents("norvek1.dat"), "500,12.5,20,3,1,40000,11.8,45,1,1E+28\r\n");
  loadParameters(p, fs);
  EXPECT_EQ(p.fh, nearest);
  saveParameters(p, fs);
  EXPECT_EQ(fs.contents("norvek1.dat"), "500,12.5,20,3,1,40000,11.8,45,1,9.999999E+27\r\n");
  loadParameters(p, fs);
  EXPECT_EQ(p.fh, nearest);
}

struct SaveFault {
  FileOperation operation;
  int errnoValue;
  std::size_t afterBytes;
  int error;
};
void PrintTo(const SaveFault& c, std::ostream* os) {
  *os << "op " << static_cast<int>(c.operation) << " errno " << c.errnoValue << " after "
      << c.afterBytes;
}

// Each fault with an old file in place and without one.
class SaveFailure : public ::testing::TestWithParam<std::tuple<SaveFault, bool>> {};

TEST_P(SaveFailure, LeavesTheOldFileAndNoNewOne) {
  const auto& [c, oldFile] = GetParam();
  MemoryFileSystem fs;
  if (oldFile) fs.addFile("norvek1.dat", kOldLine, 0600);
  fs.failOn({c.operation, c.errnoValue, c.afterBytes});
  const RuntimeError e = failureOf([&] { saveParameters(defaults(), fs); });
  EXPECT_EQ(e.number(), c.error);
  EXPECT_EQ(e.location().section, 1000);
  EXPECT_EQ(e.location().point, static_cast<int>(c.operation));
  EXPECT_EQ(e.systemError(), c.errnoValue) << "the reason the system gave";
  if (oldFile) {
    EXPECT_EQ(fs.contents("norvek1.dat"), kOldLine);
    EXPECT_EQ(fs.mode("norvek1.dat"), 0600u);
    EXPECT_EQ(fs.paths(), std::vector<std::string>{"norvek1.dat"});
  } else {
    EXPECT_TRUE(fs.paths().empty());
  }
  EXPECT_EQ(fs.openHandles(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFailure,
    ::testing::Combine(::testing::Values(SaveFault{FileOperation::Status, EACCES, 0, 75},
                                         SaveFault{FileOperation::Status, ENAMETOOLONG, 0, 75},
                                         SaveFault{FileOperation::Status, EIO, 0, 57},
                                         SaveFault{FileOperation::Create, EACCES, 0, 75},
                                         SaveFault{FileOperation::Create, ENOENT, 0, 75},
                                         SaveFault{FileOperation::Create, EROFS, 0, 70},
                                         SaveFault{FileOperation::Create, EMFILE, 0, 67},
                                         SaveFault{FileOperation::Create, ENOSPC, 0, 61},
                                         SaveFault{FileOperation::Write, ENOSPC, 0, 61},
                                         SaveFault{FileOperation::Write, ENOSPC, 20, 61},
                                         SaveFault{FileOperation::Write, EDQUOT, 36, 61},
                                         SaveFault{FileOperation::Write, EIO, 10, 57},
                                         SaveFault{FileOperation::Sync, EIO, 0, 57},
                                         SaveFault{FileOperation::Sync, ENOSPC, 0, 61},
                                         SaveFault{FileOperation::Close, EDQUOT, 0, 61},
                                         SaveFault{FileOperation::Rename, EACCES, 0, 75},
                                         SaveFault{FileOperation::Rename, EBUSY, 0, 70},
                                         SaveFault{FileOperation::Rename, EIO, 0, 57}),
                       ::testing::Bool()));

struct Protection {
  const char* name;
  std::uint32_t mode;
  int writeRefusal;
  int error;
};
void PrintTo(const Protection& c, std::ostream* os) {
  *os << c.name;
}

class ProtectedFile : public ::testing::TestWithParam<Protection> {};

TEST_P(ProtectedFile, IsRefusedBeforeAnythingIsWritten) {
  const Protection& c = GetParam();
  MemoryFileSystem fs;
  fs.addFile("norvek1.dat", kOldLine, c.mode);
  if (c.writeRefusal != 0) fs.setWriteRefusal("norvek1.dat", c.writeRefusal);
  const RuntimeError e = failureOf([&] { saveParameters(defaults(), fs); });
  EXPECT_EQ(e.number(), c.error);
  EXPECT_EQ(e.location().point, static_cast<int>(FileOperation::Status));
  EXPECT_EQ(e.systemError(), c.writeRefusal != 0 ? c.writeRefusal : EACCES);
  EXPECT_EQ(fs.contents("norvek1.dat"), kOldLine);
  EXPECT_EQ(fs.paths(), std::vector<std::string>{"norvek1.dat"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProtectedFile,
                         ::testing::Values(
                             // Without any write bit even root may not replace it.
                             Protection{"no_write_bit", 0444, 0, 75},
                             Protection{"not_writable_by_user", 0644, EACCES, 75},
                             Protection{"immutable", 0644, EPERM, 70},
                             Protection{"read_only_disk", 0644, EROFS, 70}));

TEST(SaveParameters, RefusesADirectoryOfThatName) {
  MemoryFileSystem fs;
  fs.addDirectory("norvek1.dat");
  const RuntimeError e = failureOf([&] { saveParameters(defaults(), fs); });
  EXPECT_EQ(e.number(), 75);
  EXPECT_EQ(e.systemError(), EISDIR);
  EXPECT_EQ(fs.paths(), std::vector<std::string>{"norvek1.dat"});
}

TEST(SaveParameters, WritesNothingForAValueTheFileCannotHold) {
  MemoryFileSystem fs;
  fs.addFile("norvek1.dat", kOldLine);
  LoopParameters p = defaults();
  p.Ip = std::numeric_limits<float>::infinity();
  EXPECT_EQ(failureOf([&] { saveParameters(p, fs); }).number(), 6);
  EXPECT_EQ(fs.contents("norvek1.dat"), kOldLine);
  EXPECT_EQ(fs.paths(), std::vector<std::string>{"norvek1.dat"});
}

}  // namespace
}  // namespace norvek
