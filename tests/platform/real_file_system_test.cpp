// Loading and saving on the real file system, with the failures the disk
// itself gives: a full disk, a read-only mount, an immutable file. These need
// root (mounts, chattr); where the machine does not allow them the test is
// skipped with the reason.
#include "platform/real_file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/runtime_error.h"
#include "loop_parameters_printer.h"
#include "params/parameter_file.h"
#include "temp_dir.h"
#include "worked_example.h"

namespace norvek {
namespace {

const std::string kOldLine = "1,2,3,4,5,6,7,8,9,10\r\n";

using testing::defaultParameters;
using testing::kDefaultLine;

class RealFiles : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const std::string& path : immutable_) setImmutable(path, false);
    for (auto it = mounts_.rbegin(); it != mounts_.rend(); ++it) ::umount2(it->c_str(), MNT_DETACH);
  }

  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  // A fresh tmpfs at `name` inside the test directory, or the errno.
  int mountTmpfs(const std::string& name, const char* options) {
    const std::string at = path(name);
    ::mkdir(at.c_str(), 0755);
    if (::mount("tmpfs", at.c_str(), "tmpfs", 0, options) != 0) return errno;
    mounts_.push_back(at);
    return 0;
  }

  int remountReadOnly(const std::string& name) {
    const std::string at = path(name);
    return ::mount(nullptr, at.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0 ? 0 : errno;
  }

  // Sets or clears the immutable flag (chattr +i / -i); the errno on failure.
  int setImmutable(const std::string& file, bool on) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return errno;
    int flags = 0;
    int error = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
      error = errno;
    } else {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0) error = errno;
    }
    ::close(fd);
    if (on && error == 0) immutable_.push_back(file);
    return error;
  }

  static void writeFile(const std::string& file, const std::string& content, mode_t mode = 0644) {
    std::ofstream(file, std::ios::binary) << content;
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
  }

  static std::string readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  static mode_t modeOf(const std::string& file) {
    struct stat st {};
    ::stat(file.c_str(), &st);
    return st.st_mode & 07777;
  }

  static std::vector<std::string> namesIn(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      names.push_back(entry.path().filename().string());
    }
    std::ranges::sort(names);
    return names;
  }

  template <typename F>
  static int errorOf(F operation) {
    try {
      operation();
    } catch (const RuntimeError& e) {
      return e.number();
    }
    return 0;
  }

  RealFileSystem fs_;
  TempDir temp_;
  const std::string dir_ = temp_.path().string();
  std::vector<std::string> mounts_;
  std::vector<std::string> immutable_;
};

TEST_F(RealFiles, SavedDefaultsAreTheThirtySevenBytesAndLoadBack) {
  const std::string file = path("norvek1.dat");
  saveParameters(defaultParameters(), fs_, file);
  EXPECT_EQ(readFile(file), kDefaultLine);
  EXPECT_EQ(namesIn(dir_), std::vector<std::string>{"norvek1.dat"});
  LoopParameters p{};
  loadParameters(p, fs_, file);
  EXPECT_EQ(p, defaultParameters());
}

TEST_F(RealFiles, ReplacingKeepsThePermissionsOfTheOldFile) {
  const std::string file = path("norvek1.dat");
  writeFile(file, kOldLine + "a longer old file than the new one", 0640);
  saveParameters(defaultParameters(), fs_, file);
  EXPECT_EQ(readFile(file), kDefaultLine);
  EXPECT_EQ(modeOf(file), 0640u);
}

TEST_F(RealFiles, ANewFileGetsTheUmask) {
  const mode_t old = ::umask(027);
  saveParameters(defaultParameters(), fs_, path("norvek1.dat"));
  ::umask(old);
  EXPECT_EQ(modeOf(path("norvek1.dat")), 0640u);
}

TEST_F(RealFiles, LoadRefusesWhatIsNotAPlainFile) {
  LoopParameters p{};
  EXPECT_EQ(errorOf([&] { loadParameters(p, fs_, path("missing")); }), 53);
  EXPECT_EQ(errorOf([&] { loadParameters(p, fs_, dir_); }), 75);
  ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0644), 0);
  EXPECT_EQ(errorOf([&] { loadParameters(p, fs_, path("pipe")); }), 75);  // without waiting
  EXPECT_EQ(errorOf([&] { loadParameters(p, fs_, "/dev/zero"); }), 75);   // nor reading forever
  EXPECT_EQ(errorOf([&] { loadParameters(p, fs_, path(std::string(300, 'n'))); }), 75);
}

TEST_F(RealFiles, SaveRefusesAFileWithoutWriteBitsEvenForRoot) {
  const std::string file = path("norvek1.dat");
  writeFile(file, kOldLine, 0444);
  EXPECT_EQ(errorOf([&] { saveParameters(defaultParameters(), fs_, file); }), 75);
  EXPECT_EQ(readFile(file), kOldLine);
  EXPECT_EQ(namesIn(dir_), std::vector<std::string>{"norvek1.dat"});
}

TEST_F(RealFiles, SaveRefusesADirectoryAndATooLongName) {
  ASSERT_EQ(::mkdir(path("norvek1.dat").c_str(), 0755), 0);
  EXPECT_EQ(errorOf([&] { saveParameters(defaultParameters(), fs_, path("norvek1.dat")); }), 75);
  EXPECT_EQ(errorOf([&] { saveParameters(defaultParameters(), fs_, path(std::string(250, 'n'))); }),
            75);
  EXPECT_EQ(namesIn(dir_), std::vector<std::string>{"norvek1.dat"});
}

TEST_F(RealFiles, SaveRefusesAFileTheUserMayNotWrite) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file with a write bit";
  const std::string file = path("norvek1.dat");
  writeFile(file, kOldLine, 0444 | S_IWGRP);
  EXPECT_EQ(errorOf([&] { saveParameters(defaultParameters(), fs_, file); }), 75);
  EXPECT_EQ(readFile(file), kOldLine);
}

TEST_F(RealFiles, FullDiskLeavesTheOldFile) {
  if (const int error = mountTmpfs("small", "size=4k"); error != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(error);
  }
  const std::string file = path("small/norvek1.dat");
  writeFile(file, kOldLine);  // takes the one page of the disk
  EXPECT_EQ(errorOf([&] { saveParameters(defaultParameters(), fs_, file); }), 61);
  EXPECT_EQ(readFile(file), kOldLine);
  EXPECT_EQ(namesIn(path("small")), std::vector<std::string>{"norvek1.dat"});

  ASSERT_EQ(::unlink(file.c_str()), 0);
  writeFile(path("small/filler"), std::string(4096, 'x'));
  EXPECT_EQ(errorOf([&] { saveParameters(defaultParameters(), fs_, file); }), 61);
  EXPECT_EQ(namesIn(path("small")), std::vector<std::string>{"filler"});
}

TEST_F(RealFiles, ReadOnlyDiskIsPermissionDenied) {
  if (const int error = mountTmpfs("ro", "size=64k"); error != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(error);
  }
  const std::string file = path("ro/norvek1.dat");
  writeFile(file, kOldLine);
  if (const int error = remountReadOnly("ro"); error != 0) {
    GTEST_SKIP() << "cannot remount read-only: " << std::strerror(error);
  }
  EXPECT_EQ(errorOf([&] { saveParameters(defaultParameters(), fs_, file); }), 70);
  EXPECT_EQ(errorOf([&] { saveParameters(defaultParameters(), fs_, path("ro/other.dat")); }), 70);
  EXPECT_EQ(readFile(file), kOldLine);
  LoopParameters p{};
  loadParameters(p, fs_, file);  // reading still works
  EXPECT_EQ(p.N, 6);
}

TEST_F(RealFiles, ImmutableFileIsPermissionDenied) {
  std::string directory = dir_;
  std::string file = path("norvek1.dat");
  writeFile(file, kOldLine);
  int error = setImmutable(file, true);
  if (error != 0 && mountTmpfs("t", "size=64k") == 0) {
    // The file system of /tmp may not have the flag; tmpfs has it.
    directory = path("t");
    file = path("t/norvek1.dat");
    writeFile(file, kOldLine);
    error = setImmutable(file, true);
  }
  if (error != 0) GTEST_SKIP() << "cannot make a file immutable: " << std::strerror(error);
  EXPECT_EQ(errorOf([&] { saveParameters(defaultParameters(), fs_, file); }), 70);
  EXPECT_EQ(readFile(file), kOldLine);
  EXPECT_EQ(namesIn(directory), std::vector<std::string>{"norvek1.dat"});
}

}  // namespace
}  // namespace norvek
