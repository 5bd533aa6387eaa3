#include "platform/snapshot_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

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
  const std::string path = dir.file("dump.txt");
  replaceFile(path, "first", "text dump");
  replaceFile(path, std::string_view("sec\0nd", 6), "text dump");
  EXPECT_EQ(contents(path), std::string("sec\0nd", 6));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(SnapshotFiles, WriteFailuresNameTheFileAndTheCause) {
  TempDir dir;
  const std::string missing = dir.file("no-such-dir/shot.png");
  try {
    replaceFile(missing, "x", "screenshot");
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
  EXPECT_THROW(replaceFile(blocked, "x", "cells dump"), DumpError);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace norvek
