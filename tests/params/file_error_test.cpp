/*
 * Checks how a system errno, together with the file operation it struck, becomes the program's
 * error number, by running a table of such pairs through fileErrorNumber.
 */
#include "params/file_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace norvek {
namespace {

TEST(FileErrorNumber, MapsErrnoToTheErrorOfTheTable) {
  struct Row {
    int errnoValue;
    FileOperation operation;
    int error;
  };
  // The operation counts as well as the errno: ENOENT is 53 for Open but 75 for Create, so a row
  // needs both.
  const Row rows[] = {
      {ENOENT, FileOperation::Open, 53},         {ENOENT, FileOperation::Create, 75},
      {EACCES, FileOperation::Open, 75},         {EISDIR, FileOperation::Open, 75},
      {ENAMETOOLONG, FileOperation::Create, 75}, {ENOTDIR, FileOperation::Open, 75},
      {EPERM, FileOperation::Rename, 70},        {EROFS, FileOperation::Create, 70},
      {ETXTBSY, FileOperation::Create, 70},      {EBUSY, FileOperation::Rename, 70},
      {EAGAIN, FileOperation::Open, 70},         {EMFILE, FileOperation::Open, 67},
      {ENFILE, FileOperation::Create, 67},       {ENOSPC, FileOperation::Write, 61},
      {EDQUOT, FileOperation::Close, 61},        {EFBIG, FileOperation::Write, 61},
      {ENOMEDIUM, FileOperation::Open, 71},      {ENXIO, FileOperation::Read, 71},
      {EMEDIUMTYPE, FileOperation::Open, 72},    {EUCLEAN, FileOperation::Read, 72},
      {ENOMEM, FileOperation::Open, 7},          {EIO, FileOperation::Sync, 57},
      {EOVERFLOW, FileOperation::Read, 57},
  };
  for (const Row& row : rows) {
    // EXPECT_EQ lets the loop go on after a mismatch, so the errno in the message is what tells
    // the failing rows apart.
    EXPECT_EQ(static_cast<int>(fileErrorNumber(row.errnoValue, row.operation)), row.error)
        << "errno " << row.errnoValue;
  }
}

}  // namespace
}  // namespace norvek
