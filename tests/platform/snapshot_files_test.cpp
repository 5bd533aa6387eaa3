#include "platform/snapshot_files.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "memory_file_system.h"
#include "platform/real_file_system.h"
#include "temp_dir.h"

namespace norvek {
namespace {

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SnapshotFiles, NumberGoesBeforeTheExtension) {
  struct Case {
    std::string path;
    int number;
    std::string numbered;
  };
  for (const Case& c : {Case{"main.png", 0, "main.png"},
                        {"main.png", 1, "main-1.png"},
                        {"out/main.png", 12, "out/main-12.png"},
                        {"shot", 2, "shot-2"},
                        {"a.b/shot", 3, "a.b/shot-3"},
                        {"x.tar.gz", 1, "x.tar-1.gz"},
                        {".hidden", 1, ".hidden-1"}}) {
    EXPECT_EQ(numberedPath(c.path, c.number), c.numbered) << c.path;
  }
}

TEST(SnapshotFiles, ReplaceFileWritesThroughATemporaryAndLeavesNothingElse) {
  TempDir dir;
  RealFileSystem files;
  const std::string path = dir.file("dump.txt");
  replaceFile(files, path, "first", "text dump");
  replaceFile(files, path, std::string_view("sec\0nd", 6), "text dump");
  EXPECT_EQ(contents(path), std::string("sec\0nd", 6));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(SnapshotFiles, WriteFailuresNameTheFileAndTheCause) {
  TempDir dir;
  RealFileSystem files;
  const std::string missing = dir.file("no-such-dir/shot.png");
  try {
    replaceFile(files, missing, "x", "screenshot");
    FAIL() << "wrote into a missing directory";
  } catch (const DumpError& e) {
    EXPECT_THAT(e.what(), testing::HasSubstr("screenshot \"" + missing + "\""));
    EXPECT_THAT(e.what(), testing::HasSubstr("No such file or directory"));
  }
  // A directory standing where the file should go: the rename fails, the
  // temporary file is removed again.
  const std::string blocked = dir.file("blocked");
  std::filesystem::create_directory(blocked);
  std::filesystem::create_directory(blocked + "/inside");
  EXPECT_THROW(replaceFile(files, blocked, "x", "cells dump"), DumpError);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// Each failing step of a dump, through the fake file system: the file that
// stood there stays whole, the new file is gone again, and the message
// names the file and the cause.
TEST(SnapshotFiles, AFailingStepLeavesTheOldFileWhole) {
  struct Case {
    const char* step;
    std::optional<MemoryFileSystem::Fault> fault;
    std::uint32_t mode = 0644;
    bool pipe = false;
    const char* cause = "";
  };
  const Case cases[] = {
      {"create", MemoryFileSystem::Fault{FileOperation::Create, EACCES}, 0644, false,
       "Permission denied"},
      {"write", MemoryFileSystem::Fault{FileOperation::Write, ENOSPC, 3}, 0644, false,
       "No space left on device"},
      {"sync", MemoryFileSystem::Fault{FileOperation::Sync, EIO}, 0644, false,
       "Input/output error"},
      {"close", MemoryFileSystem::Fault{FileOperation::Close, EDQUOT}, 0644, false,
       "Disk quota exceeded"},
      {"rename", MemoryFileSystem::Fault{FileOperation::Rename, EBUSY}, 0644, false,
       "Device or resource busy"},
      // A rename would replace it, but it may not be written.
      {"no write bit", std::nullopt, 0444, false, "Permission denied"},
      {"open pipe", MemoryFileSystem::Fault{FileOperation::OpenInPlace, ENXIO}, 0644, true,
       "No such device or address"},
      {"write pipe", MemoryFileSystem::Fault{FileOperation::Write, EPIPE}, 0644, true,
       "Broken pipe"},
  };
  for (const Case& c : cases) {
    MemoryFileSystem fs;
    const std::string old = c.pipe ? "" : "the old dump";
    if (c.pipe) {
      fs.addSpecialFile("dump.txt");
    } else {
      fs.addFile("dump.txt", old, c.mode);
    }
    if (c.fault) fs.failOn(*c.fault);
    try {
      replaceFile(fs, "dump.txt", "row 1\nrow 2\n", "text dump");
      ADD_FAILURE() << c.step << ": the dump was written";
    } catch (const DumpError& e) {
      EXPECT_EQ(e.what(), "cannot write the text dump \"dump.txt\": " + std::string(c.cause))
          << c.step;
    }
    EXPECT_EQ(fs.contents("dump.txt"), old) << c.step;
    EXPECT_EQ(fs.mode("dump.txt"), c.pipe ? 0666u : c.mode) << c.step;
    EXPECT_EQ(fs.paths(), std::vector<std::string>{"dump.txt"}) << c.step;
    EXPECT_EQ(fs.openHandles(), 0) << c.step;
  }
}

// What stands at the dump's path before the dump is written.
enum class Before : std::uint8_t {
  Nothing,
  Plain,
  Pipe,
  Device,
  LinkToPlain,
  LinkToPipe,
  Dangling
};

struct TargetCase {
  const char* name;
  Before before;
};
void PrintTo(const TargetCase& c, std::ostream* os) {
  *os << c.name;
}

class DumpTarget : public ::testing::TestWithParam<TargetCase> {};

// A plain or new file is replaced, anything else written in place, and a
// link followed: after the dump the path is what it was, the bytes are
// where it leads, and nothing else is left in the directory.
TEST_P(DumpTarget, StaysWhatItWasAndGetsTheBytes) {
  const Before before = GetParam().before;
  TempDir dir;
  RealFileSystem files;
  const std::string dump = dir.file("dump.txt");
  const std::string real = dir.file("real");
  const bool linked =
      before == Before::LinkToPlain || before == Before::LinkToPipe || before == Before::Dangling;
  const std::string end = linked ? real : dump;
  if (before == Before::Plain || before == Before::LinkToPlain) {
    std::ofstream(end) << "an old and longer content";
  }
  if (before == Before::Pipe || before == Before::LinkToPipe) {
    ASSERT_EQ(::mkfifo(end.c_str(), 0644), 0) << std::strerror(errno);
  }
  if (before == Before::Device) {
    // A null device of the test's own, never the system's.
    if (::mknod(end.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
      GTEST_SKIP() << "cannot make a device: " << std::strerror(errno);
    }
    const int probe = ::open(end.c_str(), O_WRONLY);
    if (probe < 0) GTEST_SKIP() << "cannot open a device made here: " << std::strerror(errno);
    ::close(probe);
  }
  if (linked) {
    ASSERT_EQ(::symlink("real", dump.c_str()), 0);
  }
  const auto typeOf = [](const std::string& path) {
    return std::filesystem::symlink_status(path).type();
  };
  const auto typeBefore = typeOf(dump);

  // The reading end of a pipe is opened first, so that the dump's open does
  // not wait and a dump that replaced the pipe reads as nothing, not a hang.
  int reader = -1;
  if (before == Before::Pipe || before == Before::LinkToPipe) {
    reader = ::open(end.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0) << std::strerror(errno);
  }
  const std::string bytes = "row 1\nrow 2\n";
  replaceFile(files, dump, bytes, "text dump");

  EXPECT_EQ(typeOf(dump),
            before == Before::Nothing ? std::filesystem::file_type::regular : typeBefore);
  if (reader >= 0) {
    std::string received(64, '\0');
    const ssize_t n = ::read(reader, received.data(), received.size());
    ::close(reader);
    EXPECT_EQ(received.substr(0, std::max<ssize_t>(n, 0)), bytes);
    EXPECT_EQ(typeOf(end), std::filesystem::file_type::fifo);
  } else if (before == Before::Device) {
    EXPECT_EQ(typeOf(end), std::filesystem::file_type::character);
  } else {
    EXPECT_EQ(contents(end), bytes);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), linked ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DumpTarget,
                         ::testing::Values(TargetCase{"new_file", Before::Nothing},
                                           TargetCase{"plain_file", Before::Plain},
                                           TargetCase{"named_pipe", Before::Pipe},
                                           TargetCase{"character_device", Before::Device},
                                           TargetCase{"link_to_a_plain_file", Before::LinkToPlain},
                                           TargetCase{"link_to_a_pipe", Before::LinkToPipe},
                                           TargetCase{"dangling_link", Before::Dangling}));

}  // namespace
}  // namespace norvek
