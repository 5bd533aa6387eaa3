/*
 * Checks that error numbers map to their message texts, that numbers without an entry share one
 * fallback text, and that the exception object gives back its number, message and location.
 */
#include "base/runtime_error.h"

#include <gtest/gtest.h>

namespace norvek {
namespace {

TEST(ErrorMessage, KnownNumbersHaveTheirMessages) {
  struct Row {
    int number;
    const char* message;
  } rows[] = {
      {5, "Illegal function call"},
      {6, "Overflow"},
      {7, "Out of memory"},
      {11, "Division by zero"},
      {13, "Type mismatch"},
      {14, "Out of string space"},
      {25, "Device fault"},
      {53, "File not found"},
      {57, "Device I/O error"},
      {61, "Disk full"},
      {62, "Input past end of file"},
      {67, "Too many files"},
      {70, "Permission denied"},
      {71, "Disk not ready"},
      {72, "Disk-media error"},
      {75, "Path/File access error"},
      {2, "Syntax error"},
      {69, "Communication-buffer overflow"},
      {80, "Feature removed"},
  };
  for (const Row& row : rows) EXPECT_EQ(errorMessage(row.number), row.message) << row.number;
}

TEST(ErrorMessage, NumbersWithoutAnEntryAreUnprintable) {
  // The list mixes gaps between known numbers with zero, a negative and values around 255, and
  // each must give the fallback text.
  for (int number : {0, 1, 8, 12, 15, 60, 65, 77, 81, 200, 255, 256, -1})
    EXPECT_EQ(errorMessage(number), "Unprintable error") << number;
}

TEST(RuntimeError, CarriesNumberMessageAndLocation) {
  RuntimeError error(ErrorNumber::DivisionByZero, {ErrorSection::Synthesis, 4});
  EXPECT_EQ(error.number(), 11);
  EXPECT_EQ(error.message(), "Division by zero");
  // what() gives a C string, so the characters are compared, not the pointers.
  EXPECT_STREQ(error.what(), "Division by zero");
  EXPECT_EQ(error.location().section, ErrorSection::Synthesis);
  EXPECT_EQ(error.location().point, 4);
  // The section can be replaced after construction, here from Synthesis to Procedures.
  error.setSection(ErrorSection::Procedures);
  EXPECT_EQ(error.location().section, ErrorSection::Procedures);
}

}  // namespace
}  // namespace norvek
