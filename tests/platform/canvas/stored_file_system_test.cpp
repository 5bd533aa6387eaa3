/*
 * Checks that a file system wrapper calls its store callback once for each successful save, and
 * not for a load or a failed save. Real parameter saves run through the wrapper onto an in-memory
 * file system that can be told to fail.
 */
#include "platform/canvas/stored_file_system.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "base/runtime_error.h"
#include "memory_file_system.h"
#include "params/parameter_file.h"
#include "worked_example.h"

namespace norvek {
namespace {

TEST(StoredFileSystemTest, StoresOnceEachSaveIsInPlace) {
  MemoryFileSystem memory;
  int stores = 0;
  std::string expected{testing::kDefaultLine};
  StoredFileSystem files(memory, [&] {
    ++stores;
    // The saved file is complete when the storage copies it.
    EXPECT_EQ(memory.contents(std::string(kParameterFileName)), expected);
  });
  saveParameters(testing::defaultParameters(), files);
  EXPECT_EQ(stores, 1);
  // Over an existing file, which a save first renames aside.
  LoopParameters changed = testing::defaultParameters();
  changed.Att = 30;
  // Set before saving, because the callback compares the file with it while saveParameters is
  // still running.
  expected = "500,12.5,30,3,1,40000,11.8,45,1,100\r\n";
  saveParameters(changed, files);
  EXPECT_EQ(stores, 2);
  LoopParameters loaded;
  loadParameters(loaded, files);
  EXPECT_EQ(stores, 2);  // reading stores nothing
}

TEST(StoredFileSystemTest, AFailedSaveStoresNothing) {
  MemoryFileSystem memory;
  int stores = 0;
  StoredFileSystem files(memory, [&] { ++stores; });
  for (const FileOperation step : {FileOperation::Write, FileOperation::Rename}) {
    // Otherwise the write fault of the first pass could stop the second before it reaches its
    // rename.
    memory.clearFaults();
    memory.failOn({step, ENOSPC});
    EXPECT_THROW(saveParameters(testing::defaultParameters(), files), RuntimeError);
  }
  EXPECT_EQ(stores, 0);
}

}  // namespace
}  // namespace norvek
