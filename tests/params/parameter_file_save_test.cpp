/*
 * Checks that saving replaces a parameter file completely or leaves the old one as it was, and
 * that what is written can be loaded again. Most tests fill a MemoryFileSystem, may plant a fault,
 * call saveParameters and then compare contents, modes and the list of paths, so that a leftover
 * temporary file shows. The normal route writes a new file beside the old one and renames it over;
 * a file with several names is written in place. The later tests use a ParameterFile, which
 * remembers between load and save whether the file was loaded, and moves an unloaded one aside
 * before replacing it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "base/runtime_error.h"
#include "loop_parameters_printer.h"
#include "memory_file_system.h"
#include "params/file_number.h"
#include "params/parameter_file.h"
#include "worked_example.h"

namespace norvek {
namespace {

// Differs from the default line in each field, so the two cannot be mistaken for each other.
const std::string kOldLine = "1,2,3,4,5,6,7,8,9,10\r\n";

using testing::defaultParameters;
using testing::kDefaultLine;

// The RuntimeError of `save`, or a test failure when it succeeds.
template <typename F>
RuntimeError failureOf(F save) {
  try {
    save();
  } catch (const RuntimeError& e) {
    // Returns a copy, so that the caller can look at number, location and system error after the
    // handler has ended.
    return e;
  }
  ADD_FAILURE() << "no error";
  // Reached only when nothing was thrown. The test has already failed, and the empty error lets
  // the checks of the caller run on.
  return RuntimeError(0, {});
}

TEST(ApplyDefaults, SetsEveryFieldAndDerivesN) {
  // None of the ten start values equals its default, so a field that applyDefaults leaves alone
  // would show.
  LoopParameters p{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  applyDefaults(p);
  EXPECT_EQ(p, defaultParameters());
}

TEST(SaveParameters, CreatesTheThirtySevenBytesWithTheNewFileMode) {
  MemoryFileSystem fs;
  fs.setNewFileMode(0640);
  saveParameters(defaultParameters(), fs);
  EXPECT_EQ(fs.contents("norvek1.dat"), kDefaultLine);
  EXPECT_EQ(fs.mode("norvek1.dat"), 0640u);
  // The path list must hold the file and nothing else: the temporary file has to be gone after a
  // good save.
  EXPECT_EQ(fs.paths(), std::vector<std::string>{"norvek1.dat"});
  EXPECT_EQ(fs.openHandles(), 0);
}

TEST(SaveParameters, ReplacesTheOldFileKeepingItsMode) {
  MemoryFileSystem fs;
  // The old content is longer than the new line, so a save that only overwrote the start would
  // leave a tail behind. The mode 0604 is unusual enough that it can come only from the old file.
  fs.addFile("dir/norvek1.dat", kOldLine + "and more text after it", 0604);
  saveParameters(defaultParameters(), fs, "dir/norvek1.dat");
  EXPECT_EQ(fs.contents("dir/norvek1.dat"), kDefaultLine);
  EXPECT_EQ(fs.mode("dir/norvek1.dat"), 0604u);
  EXPECT_EQ(fs.paths(), std::vector<std::string>{"dir/norvek1.dat"});
}

TEST(SaveParameters, ReplacesTheOldFileKeepingItsOwnerAndGroup) {
  MemoryFileSystem fs;
  fs.addFile("norvek1.dat", kOldLine);
  fs.setOwner("norvek1.dat", 1000, 100);
  saveParameters(defaultParameters(), fs);
  // The new file starts out as a different file, so owner and group have to be carried over from
  // the old one.
  EXPECT_EQ(fs.owner("norvek1.dat"), std::pair(1000u, 100u));
}

// A file of several names is written where it stands, never renamed over,
// so that its other names see it; a failed write puts the old bytes back.
TEST(SaveParameters, WritesAFileOfSeveralNamesWhereItStands) {
  MemoryFileSystem fs;
  fs.addFile("norvek1.dat", kOldLine);
  fs.setLinks("norvek1.dat", 2);
  // Any rename onto this path would now fail, so the save below can succeed only by writing into
  // the file itself.
  fs.failOn({FileOperation::Rename, EXDEV, 0, "norvek1.dat"});
  saveParameters(defaultParameters(), fs);
  EXPECT_EQ(fs.contents("norvek1.dat"), kDefaultLine);
  EXPECT_EQ(fs.paths(), std::vector<std::string>{"norvek1.dat"});

  // Puts the old line and the two links in place again, since the first save has changed the
  // content.
  fs.addFile("norvek1.dat", kOldLine);
  fs.setLinks("norvek1.dat", 2);
  // The write breaks off after part of the new line. Putting the old bytes back is a write to the
  // same file, and that one has to get through for the check of kOldLine below.
  fs.failOn({FileOperation::Write, ENOSPC, 10, "norvek1.dat", 1});
  const RuntimeError e = failureOf([&] { saveParameters(defaultParameters(), fs); });
  EXPECT_EQ(e.systemError(), ENOSPC);
  EXPECT_EQ(fs.contents("norvek1.dat"), kOldLine);
  EXPECT_EQ(fs.paths(), std::vector<std::string>{"norvek1.dat"});
  EXPECT_EQ(fs.openHandles(), 0);
}

TEST(SaveParameters, AFileWithAByteOrderMarkIsSavedWithoutIt) {
  MemoryFileSystem fs;
  // The load has to skip the three bytes of the mark, or the first field would not read as 500.
  fs.addFile("norvek1.dat", "\xEF\xBB\xBF" + std::string(kDefaultLine));
  LoopParameters p;
  loadParameters(p, fs);
  saveParameters(p, fs);
  EXPECT_EQ(fs.contents("norvek1.dat"), kDefaultLine);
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
  // A third does not survive unchanged: fifteen digits are written, so the value read back is the
  // double nearest to 0.333333333333333, not 1.0 / 3.
  EXPECT_EQ(back.fr, 0.333333333333333);
  EXPECT_EQ(back.Kv, 0.6666667f);
  const auto first = fs.contents("norvek1.dat");
  // The loss happens once only. The values read back give the same text, so loading and saving
  // again does not make this record drift.
  saveParameters(back, fs);
  EXPECT_EQ(fs.contents("norvek1.dat"), first);
}

// Seven digits do not always tell singles apart: next to 1E+28 they lie
// further apart than the last digit. The single just above the one nearest
// to 1E+28 is written 1E+28, reads back as that nearest single, which is
// written 9.999999E+27; from then on the text stays.
TEST(SaveParameters, ASingleNextToAPowerOfTenSettlesAfterOneCycle) {
  LoopParameters p = defaultParameters();
  const float nearest = 9.99999944e27f;
  // Singles here are 2^70 or about 1.18E+21 apart, so the one above 9.99999944E+27 is about
  // 1.00000006E+28. Seven digits turn that into 1E+28, and the single nearest to this text is the
  // lower one again.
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

// The ends of a floating-point type's range: the largest values and those
// just below them, the smallest normals and subnormals with their
// neighbours, each of both signs.
template <typename T>
std::vector<T> extremesOf() {
  using Limits = std::numeric_limits<T>;
  std::vector<T> magnitudes;
  auto withNeighbours = [&](T start, T toward, int count) {
    // The start value is included, followed by count - 1 steps toward the given side.
    for (T v = start; count-- > 0; v = std::nextafter(v, toward)) magnitudes.push_back(v);
  };
  // Ten steps down from the largest value reach past the doubles whose last digit is written
  // rounded toward zero, so both ways of rounding are covered.
  withNeighbours(Limits::max(), 0, 10);
  withNeighbours(Limits::min(), Limits::max(), 3);
  // Starts just below the smallest normal, at the largest subnormal, and goes on down; the line
  // above covers the normal side of this border.
  withNeighbours(std::nextafter(Limits::min(), T(0)), T(0), 2);
  withNeighbours(Limits::denorm_min(), Limits::max(), 3);
  // The negatives go into a second vector, because pushing into the one being looped over could
  // move its elements and invalidate the loop.
  std::vector<T> values = magnitudes;
  for (T v : magnitudes) values.push_back(-v);
  return values;
}

// Saves `value` in `field` and loads the file back: the load must succeed
// (a single unreadable field would give the defaults for all ten) with a
// value within a unit of the last digit written.
template <typename T>
void expectSavedValueLoadsBack(T LoopParameters::*field, T value, int digits) {
  LoopParameters p = defaultParameters();
  p.*field = value;
  MemoryFileSystem fs;
  saveParameters(p, fs);
  const std::string line = fs.contents("norvek1.dat").value_or("");
  LoopParameters back{};
  try {
    loadParameters(back, fs);
  } catch (const RuntimeError& e) {
    ADD_FAILURE() << "saved as " << line << "does not load: " << e.message();
    return;
  }
  EXPECT_TRUE(std::isfinite(back.*field)) << line;
  // One unit of the last digit is at most the value times 10^(1 - digits): for seven digits, a
  // millionth of it. Near the smallest subnormal that product underflows to 0, so the tolerance is
  // held at one subnormal step or more.
  const T tolerance = std::max(std::abs(value) * std::pow(T(10), T(1 - digits)),
                               std::numeric_limits<T>::denorm_min());
  EXPECT_LE(std::abs(back.*field - value), tolerance) << line;
}

TEST(SaveParameters, EveryExtremeValueLoadsBackAsAFiniteValueOfItsType) {
  for (double v : extremesOf<double>()) {
    SCOPED_TRACE(v);
    // Two fields of each type are tried: fv and fr are doubles with fifteen digits, Att and fh
    // singles with seven. The digits must suit the type of the field, or the tolerance is wrong.
    expectSavedValueLoadsBack(&LoopParameters::fv, v, 15);
    expectSavedValueLoadsBack(&LoopParameters::fr, v, 15);
  }
  for (float v : extremesOf<float>()) {
    SCOPED_TRACE(v);
    expectSavedValueLoadsBack(&LoopParameters::Att, v, 7);
    expectSavedValueLoadsBack(&LoopParameters::fh, v, 7);
  }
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

// Whatever step fails, the error must name that step and keep the errno, and the files must be as
// they were before the save.
TEST_P(SaveFailure, LeavesTheOldFileAndNoNewOne) {
  const auto& [c, oldFile] = GetParam();
  MemoryFileSystem fs;
  if (oldFile) fs.addFile("norvek1.dat", kOldLine, 0600);
  fs.failOn({c.operation, c.errnoValue, c.afterBytes});
  const RuntimeError e = failureOf([&] { saveParameters(defaultParameters(), fs); });
  EXPECT_EQ(e.number(), c.error);
  EXPECT_EQ(e.location().section, ErrorSection::Save);
  // While saving, the point of the location is the number of the failed operation, not of a field
  // as it is while loading.
  EXPECT_EQ(e.location().point, static_cast<int>(c.operation));
  EXPECT_EQ(e.systemError(), c.errnoValue) << "the reason the system gave";
  if (oldFile) {
    EXPECT_EQ(fs.contents("norvek1.dat"), kOldLine);
    EXPECT_EQ(fs.mode("norvek1.dat"), 0600u);
    EXPECT_EQ(fs.paths(), std::vector<std::string>{"norvek1.dat"});
  } else {
    // Without an old file nothing may remain, neither a half-written norvek1.dat nor the temporary
    // file.
    EXPECT_TRUE(fs.paths().empty());
  }
  EXPECT_EQ(fs.openHandles(), 0);
}

// The rows follow the steps of a save: Status, Create, Write, Sync, Close, Rename. A write fault
// after 36 bytes leaves the 37-byte line one byte short, and even that must not count as saved.
// ENOENT while creating gives 75, not the 53 it gives when a file is opened.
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
  // The errno with which the system refuses writing to the file, or 0 to let the mode bits alone
  // decide.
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
  const RuntimeError e = failureOf([&] { saveParameters(defaultParameters(), fs); });
  EXPECT_EQ(e.number(), c.error);
  // The refusal comes from the Status step, before any file is created, so there is nothing to
  // clean up.
  EXPECT_EQ(e.location().point, static_cast<int>(FileOperation::Status));
  // With no refusal planted the save finds the missing write bits itself and reports EACCES for
  // them.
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
  const RuntimeError e = failureOf([&] { saveParameters(defaultParameters(), fs); });
  EXPECT_EQ(e.number(), 75);
  EXPECT_EQ(e.systemError(), EISDIR);
  EXPECT_EQ(fs.paths(), std::vector<std::string>{"norvek1.dat"});
}

TEST(SaveParameters, WritesNothingForAValueTheFileCannotHold) {
  MemoryFileSystem fs;
  fs.addFile("norvek1.dat", kOldLine);
  LoopParameters p = defaultParameters();
  // Infinity has no text in the file, so the save raises 6, the same error fileNumberText gives,
  // and the old line stays.
  p.Ip = std::numeric_limits<float>::infinity();
  EXPECT_EQ(failureOf([&] { saveParameters(p, fs); }).number(), 6);
  EXPECT_EQ(fs.contents("norvek1.dat"), kOldLine);
  EXPECT_EQ(fs.paths(), std::vector<std::string>{"norvek1.dat"});
}

using Files = std::map<std::string, std::string>;

Files filesIn(const MemoryFileSystem& fs) {
  Files files;
  // A directory has no contents, so it appears as "<dir>" and can be compared like a file.
  for (const std::string& path : fs.paths()) files[path] = fs.contents(path).value_or("<dir>");
  return files;
}

const std::string kNineFields = "1,2,3,4,5,6,7,8,9\r\n";

// A run's parameter file: what it leaves after loading (or failing to) and
// saving the defaults.
struct KeepAsideCase {
  const char* name;
  Files atStart;
  Files beforeSave;  // added after the load
  // Saves made through the same ParameterFile, so that the second one meets the state the first
  // has left.
  int saves;
  Files after;
};
void PrintTo(const KeepAsideCase& c, std::ostream* os) {
  *os << c.name;
}

class RunParameterFile : public ::testing::TestWithParam<KeepAsideCase> {};

// The file object must be the same for load and save, because what it learned while loading
// decides whether the old file is kept.
TEST_P(RunParameterFile, KeepsAFileItDidNotLoadAsideBeforeTheFirstSave) {
  const KeepAsideCase& c = GetParam();
  MemoryFileSystem fs;
  for (const auto& [path, content] : c.atStart) fs.addFile(path, content);
  ParameterFile file(fs);
  LoopParameters p = defaultParameters();
  // The load may fail or succeed depending on the case; what matters is the files after the saves,
  // so the error is dropped here.
  try {
    file.load(p);
  } catch (const RuntimeError&) {
  }
  for (const auto& [path, content] : c.beforeSave) fs.addFile(path, content);
  for (int i = 0; i < c.saves; ++i) file.save(defaultParameters());
  EXPECT_EQ(filesIn(fs), c.after);
}

// The name for a kept file is norvek1.dat.bad, or with .1, .2 and so on when that is taken: with
// .bad and .bad.1 present the file goes to .bad.2. A missing file also makes the load fail, but
// then there is nothing to keep and no .bad appears, while a file that turns up after the failed
// load is kept. A file that did load is simply replaced.
INSTANTIATE_TEST_SUITE_P(
    Starts, RunParameterFile,
    ::testing::Values(
        KeepAsideCase{
            "short",
            {{"norvek1.dat", kNineFields}},
            {},
            1,
            {{"norvek1.dat", std::string(kDefaultLine)}, {"norvek1.dat.bad", kNineFields}}},
        // Written before the writer kept the largest double in range; older
        // files kept aside stay, as that of another run saving meanwhile.
        KeepAsideCase{"overflowing_beside_older_ones",
                      {{"norvek1.dat", "1.79769313486232D+308,1,2,3,4,5,6,7,8,9\r\n"},
                       {"norvek1.dat.bad", "older"},
                       {"norvek1.dat.bad.1", "old"}},
                      {},
                      1,
                      {{"norvek1.dat", std::string(kDefaultLine)},
                       {"norvek1.dat.bad", "older"},
                       {"norvek1.dat.bad.1", "old"},
                       {"norvek1.dat.bad.2", "1.79769313486232D+308,1,2,3,4,5,6,7,8,9\r\n"}}},
        KeepAsideCase{"missing", {}, {}, 1, {{"norvek1.dat", std::string(kDefaultLine)}}},
        KeepAsideCase{"loaded",
                      {{"norvek1.dat", kOldLine}},
                      {},
                      1,
                      {{"norvek1.dat", std::string(kDefaultLine)}}},
        KeepAsideCase{"appeared_after_a_failed_load",
                      {},
                      {{"norvek1.dat", kOldLine}},
                      1,
                      {{"norvek1.dat", std::string(kDefaultLine)}, {"norvek1.dat.bad", kOldLine}}},
        // The second save replaces the file of the first.
        KeepAsideCase{
            "saved_twice",
            {{"norvek1.dat", kNineFields}},
            {},
            2,
            {{"norvek1.dat", std::string(kDefaultLine)}, {"norvek1.dat.bad", kNineFields}}}));

struct KeepAsideFault {
  const char* name;
  MemoryFileSystem::Fault fault;
  int error;
  FileOperation point;
  Files after;
};
void PrintTo(const KeepAsideFault& c, std::ostream* os) {
  *os << c.name;
}

class KeepAsideFailure : public ::testing::TestWithParam<KeepAsideFault> {};

// Until the new file is complete nothing is moved; when moving aside fails,
// the file stays where it was and is not replaced. The next save still
// keeps it.
TEST_P(KeepAsideFailure, NeverLosesTheFileThatWasNotLoaded) {
  const KeepAsideFault& c = GetParam();
  MemoryFileSystem fs;
  fs.addFile("norvek1.dat", kNineFields);
  ParameterFile file(fs);
  LoopParameters p;
  // The test depends on this failure: nine fields are one too few, and a file that had loaded
  // would be replaced without being kept.
  EXPECT_THROW(file.load(p), RuntimeError);
  // Planted only after the load, so that it can strike nothing but the save.
  fs.failOn(c.fault);
  const RuntimeError e = failureOf([&] { file.save(defaultParameters()); });
  EXPECT_EQ(e.number(), c.error);
  EXPECT_EQ(e.location().point, static_cast<int>(c.point));
  EXPECT_EQ(filesIn(fs), c.after);
  EXPECT_EQ(fs.openHandles(), 0);

  fs.clearFaults();
  // All rows must end in the same state. After the last_rename fault the file is already at .bad,
  // and this save must neither overwrite it nor make a second copy.
  file.save(defaultParameters());
  EXPECT_EQ(filesIn(fs),
            (Files{{"norvek1.dat", std::string(kDefaultLine)}, {"norvek1.dat.bad", kNineFields}}));
}

const Files kUntouched{{"norvek1.dat", kNineFields}};

// The path in a rename fault is the target of the rename, which is how move_aside and last_rename
// hit different steps. The every_rename row has no path and strikes the first rename, which is the
// one that moves the old file aside; hence the point MoveAside although the planted operation is
// Rename.
INSTANTIATE_TEST_SUITE_P(
    Faults, KeepAsideFailure,
    ::testing::Values(
        KeepAsideFault{
            "create", {FileOperation::Create, ENOSPC}, 61, FileOperation::Create, kUntouched},
        KeepAsideFault{
            "write", {FileOperation::Write, ENOSPC, 10}, 61, FileOperation::Write, kUntouched},
        KeepAsideFault{"sync", {FileOperation::Sync, EIO}, 57, FileOperation::Sync, kUntouched},
        KeepAsideFault{"every_rename",
                       {FileOperation::Rename, EXDEV},
                       75,
                       FileOperation::MoveAside,
                       kUntouched},
        KeepAsideFault{"move_aside",
                       {FileOperation::Rename, EIO, 0, "norvek1.dat.bad"},
                       57,
                       FileOperation::MoveAside,
                       kUntouched},
        // Kept aside, the file is where the next start would not find it
        // either: it gave the defaults.
        KeepAsideFault{"last_rename",
                       {FileOperation::Rename, EIO, 0, "norvek1.dat"},
                       57,
                       FileOperation::Rename,
                       {{"norvek1.dat.bad", kNineFields}}}));

TEST(RunParameterFile, ADirectoryInTheWayOfKeepingAsideIsPassedBy) {
  MemoryFileSystem fs;
  fs.addFile("norvek1.dat", kNineFields);
  // Takes the first name for a kept file, so the save has to go on to .bad.1 and must leave the
  // directory where it is.
  fs.addDirectory("norvek1.dat.bad");
  ParameterFile file(fs);
  LoopParameters p;
  EXPECT_THROW(file.load(p), RuntimeError);
  file.save(defaultParameters());
  EXPECT_EQ(filesIn(fs), (Files{{"norvek1.dat", std::string(kDefaultLine)},
                                {"norvek1.dat.bad", "<dir>"},
                                {"norvek1.dat.bad.1", kNineFields}}));
}

}  // namespace
}  // namespace norvek
