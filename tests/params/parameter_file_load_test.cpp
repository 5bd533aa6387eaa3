/*
 * Checks how a parameter file is split into ten fields and stored in a LoopParameters, and which
 * error with which location comes out when that fails. The tests put a file into a
 * MemoryFileSystem, call loadParameters on a record filled with -1 and compare the record or the
 * RuntimeError. The location's point is the number of the field being read, or 0 when the file
 * could not be opened. The parameterized load tests also check that no handle stays open, on
 * success and after an error.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <ostream>
#include <string>

#include "base/runtime_error.h"
#include "loop_parameters_printer.h"
#include "memory_file_system.h"
#include "params/parameter_file.h"
#include "worked_example.h"

namespace norvek {
namespace {

using namespace std::string_literals;

// Takes the values in the order of the fields in the file, which is also the order of the members,
// since the braces below fill them by position.
LoopParameters record(double fv, double fr, float Att, float Ip, float B, std::int32_t N, float Kv,
                      float ph, float fe, float fh) {
  return {fv, fr, Att, Ip, B, N, Kv, ph, fe, fh};
}

const LoopParameters kDefaults = testing::defaultParameters();

// Every field starts as -1 so that a field the load does not reach shows.
LoopParameters untouched() {
  return record(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
}

struct LoadCase {
  const char* name;
  // A std::string and not a char pointer, because the nul_dropped case holds zero bytes that would
  // end a C string; its literal carries the s suffix for the same reason.
  std::string content;
  LoopParameters expected;
};
void PrintTo(const LoadCase& c, std::ostream* os) {
  *os << c.name;
}

// Each case is read once in chunks of 4096 bytes and once byte by byte, so
// no rule depends on where a chunk ends.
class LoadFile : public ::testing::TestWithParam<std::tuple<LoadCase, std::size_t>> {};

TEST_P(LoadFile, GivesTheRecord) {
  const auto& [c, chunk] = GetParam();
  MemoryFileSystem fs;
  // Has to be set before the load. With a chunk of 1, a CR and its LF, or the bytes of the
  // byte-order mark, arrive in separate reads and must still be taken together.
  fs.setReadChunkSize(chunk);
  fs.addFile("norvek1.dat", c.content);
  LoopParameters p = untouched();
  loadParameters(p, fs);
  // A field the load skipped would still hold -1, which stands out against the expected record.
  EXPECT_EQ(p, c.expected);
  EXPECT_EQ(fs.openHandles(), 0);
}

// Combine runs each content with both chunk sizes. Fields beyond the tenth are ignored: the empty
// line gives fr a 0, pushes the rest back by one and leaves the 100 unread. Literals are split
// after \x1a, \xBF and \0 where a digit follows, because the compiler would otherwise read that
// digit as part of the escape. An empty tenth field gives 0 when a line end closes it, but not
// when the file just stops; the failure table below has that case.
INSTANTIATE_TEST_SUITE_P(
    Rules, LoadFile,
    ::testing::Combine(
        ::testing::Values(
            LoadCase{"written_form", "500,12.5,20,3,1,40000,11.8,45,1,100\r\n", kDefaults},
            LoadCase{"blank_separators", "500 12.5 20 3 1 40000 11.8 45 1 100", kDefaults},
            LoadCase{"one_per_line_crlf",
                     "500\r\n12.5\r\n20\r\n3\r\n1\r\n40000\r\n11.8\r\n45\r\n1\r\n100\r\n",
                     kDefaults},
            LoadCase{"blanks_around_commas", "   500 , 12.5 ,20,  3 ,1,40000 , 11.8,45,1,100 \r\n",
                     kDefaults},
            LoadCase{"blank_then_crlf", "500 \r\n12.5  \r\n20,3,1,40000,11.8,45,1,100", kDefaults},
            // An editor's UTF-8 byte-order mark is no part of the first field.
            LoadCase{"byte_order_mark",
                     "\xEF\xBB\xBF"
                     "500,12.5,20,3,1,40000,11.8,45,1,100\r\n",
                     kDefaults},
            LoadCase{"byte_order_mark_then_blanks",
                     "\xEF\xBB\xBF"
                     "  500 12.5 20 3 1 40000 11.8 45 1 100",
                     kDefaults},
            LoadCase{"lf_instead_of_crlf", "500,12.5,20,3,1,40000,11.8,45,1,100\n", kDefaults},
            LoadCase{"no_line_end", "500,12.5,20,3,1,40000,11.8,45,1,100", kDefaults},
            // A comma before the line end, or an empty line, is one more field.
            LoadCase{"comma_before_crlf", "500,12.5,20,\r\n3,1,40000,11.8,45,1,100\r\n",
                     record(500, 12.5, 20, 0, 3, 1, 40000, 11.8f, 45, 1)},
            LoadCase{"empty_line", "500\r\n\r\n12.5,20,3,1,40000,11.8,45,1,100",
                     record(500, 0, 12.5, 20, 3, 1, 40000, 11.8f, 45, 1)},
            LoadCase{"cr_without_lf", "500\r12.5\r20\r3\r1\r40000\r11.8\r45\r1\r100", kDefaults},
            // A blank-ended field takes one comma or line end, not two.
            LoadCase{"blank_then_two_commas", "500 ,,20,3,1,40000,11.8,45,1,100",
                     record(500, 0, 20, 3, 1, 40000, 11.8f, 45, 1, 100)},
            LoadCase{"text_and_empty_fields", "abc,,20,3,1,40000,11.8,45,1,100",
                     record(0, 0, 20, 3, 1, 40000, 11.8f, 45, 1, 100)},
            LoadCase{"tab_joins_digits", "1\t2,12.5,20,3,1,40000,11.8,45,1,100",
                     record(12, 12.5, 20, 3, 1, 40000, 11.8f, 45, 1, 100)},
            // A LF stays in the field and the CR right after it is dropped.
            LoadCase{"lf_cr_joins_digits", "5\n\r00,12.5,20,3,1,40000,11.8,45,1,100", kDefaults},
            LoadCase{"lf_cr_cr_ends_field", "5\n\r\r12.5,20,3,1,40000,11.8,45,1,100",
                     record(5, 12.5, 20, 3, 1, 40000, 11.8f, 45, 1, 100)},
            LoadCase{"nul_dropped",
                     "5\0"
                     "00,12.5,20,3,1,40000,11.8,45,1,1\0"
                     "00"s,
                     kDefaults},
            LoadCase{"text_after_tenth", "500,12.5,20,3,1,40000,11.8,45,1,100,1E999\r\nxyz",
                     kDefaults},
            LoadCase{"junk_in_tenth", "500,12.5,20,3,1,40000,11.8,45,1,100junk 7", kDefaults},
            LoadCase{"after_ctrl_z", "500,12.5,20,3,1,40000,11.8,45,1,100\x1a,garbage", kDefaults},
            LoadCase{"ctrl_z_ends_tenth",
                     "500,12.5,20,3,1,40000,11.8,45,1,10\x1a"
                     "0",
                     record(500, 12.5, 20, 3, 1, 40000, 11.8f, 45, 1, 10)},
            LoadCase{"empty_tenth_at_line_end", "500,12.5,20,3,1,40000,11.8,45,1,\r\n",
                     record(500, 12.5, 20, 3, 1, 40000, 11.8f, 45, 1, 0)},
            LoadCase{"n_through_double", "500,12.5,20,3,1,40000.5,11.8,45,1,100", kDefaults},
            LoadCase{"n_tie_to_even", "500,12.5,20,3,1,40001.5,11.8,45,1,100",
                     record(500, 12.5, 20, 3, 1, 40002, 11.8f, 45, 1, 100)},
            LoadCase{"written_big_double", "1D+20,12.5,20,3,1,40000,11.8,45,1,100",
                     record(1e20, 12.5, 20, 3, 1, 40000, 11.8f, 45, 1, 100)},
            LoadCase{"radix_forms", "&HFF,&O17,&17,&h1F,&HFF%,&o7777777&,1!,2#,3%,4&",
                     record(255, 15, 15, 31, 255, 2097151, 1, 2, 3, 4)},
            LoadCase{"signs_exponents", "-5,+1e-3,1E+38,-.5,2.5D1,-7,1e,0d0,3E-,&",
                     record(-5, 0.001, 1e38f, -0.5f, 25, -7, 1, 0, 3, 0)}),
        ::testing::Values(std::size_t{4096}, std::size_t{1})));

struct FailCase {
  const char* name;
  std::string content;
  int error;
  int point;  // the field being read, 1 to 10
};
void PrintTo(const FailCase& c, std::ostream* os) {
  *os << c.name;
}

class LoadFailure : public ::testing::TestWithParam<FailCase> {};

// Each case expects the error number together with the field in which it arose, so a right number
// raised at the wrong field fails too.
TEST_P(LoadFailure, RaisesTheErrorAtTheField) {
  const FailCase& c = GetParam();
  MemoryFileSystem fs;
  fs.addFile("norvek1.dat", c.content);
  LoopParameters p = untouched();
  try {
    loadParameters(p, fs);
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), c.error);
    EXPECT_EQ(e.location().point, c.point);
    // Loading leaves the section at None; the save tests expect ErrorSection::Save instead.
    EXPECT_EQ(e.location().section, ErrorSection::None);
  }
  // The error leaves loadParameters as an exception, so this holds only if the handle is released
  // while the stack unwinds.
  EXPECT_EQ(fs.openHandles(), 0);
}

// 62 means the data ended before the field began: nine values and a line end fail at field 10, and
// so do nine values and a comma. A Ctrl-Z counts as the end of the file, so as the first byte it
// gives the same result as an empty file. In the LF case the joined text of field 1 is still a
// valid number, which is why the error comes only at field 2. 6 and 13 are the range and type mark
// errors of the number parser.
INSTANTIATE_TEST_SUITE_P(
    Rows, LoadFailure,
    ::testing::Values(
        FailCase{"empty", "", 62, 1}, FailCase{"only_blanks", "     ", 62, 1},
        FailCase{"ctrl_z_first",
                 "\x1a"
                 "500,12.5,20,3,1,40000,11.8,45,1,100",
                 62, 1},
        FailCase{"nine_values", "500,12.5,20,3,1,40000,11.8,45,1\r\n", 62, 10},
        FailCase{"nine_and_comma", "500,12.5,20,3,1,40000,11.8,45,1,", 62, 10},
        FailCase{"nine_and_blanks", "500,12.5,20,3,1,40000,11.8,45,1   ", 62, 10},
        // No field ends at a LF: the whole file is the first field.
        FailCase{"one_per_line_lf", "500\n12.5\n20\n3\n1\n40000\n11.8\n45\n1\n100\n", 62, 2},
        FailCase{"ctrl_z_after_two", "500,12.5\x1a,20,3,1,40000,11.8,45,1,100", 62, 3},
        FailCase{"n_too_large", "500,12.5,20,3,1,3000000000,11.8,45,1,100", 6, 6},
        FailCase{"single_too_large", "500,12.5,1E+39,3,1,40000,11.8,45,1,100", 6, 3},
        FailCase{"double_too_large", "1D+309,12.5,20,3,1,40000,11.8,45,1,100", 6, 1},
        FailCase{"percent_mark", "500,12.5,20,3,1,40000%,11.8,45,1,100", 13, 6},
        FailCase{"ampersand_mark", "500,12.5,20,3,1,40000,11.8,45,1,1.5&", 13, 10}));

TEST(LoadParameters, StoresEachFieldBeforeReadingTheNext) {
  MemoryFileSystem fs;
  // The fourth value is too large for a single, so the load stops there with the first three
  // already stored.
  fs.addFile("norvek1.dat", "1,2,3,1E+39,5,6,7,8,9,10");
  LoopParameters p = untouched();
  EXPECT_THROW(loadParameters(p, fs), RuntimeError);
  // A caller that needs all or nothing must therefore load into a copy, as a failed load does not
  // put the record back.
  EXPECT_EQ(p, record(1, 2, 3, -1, -1, -1, -1, -1, -1, -1));
}

TEST(LoadParameters, MissingFileAndDirectory) {
  MemoryFileSystem fs;
  fs.addDirectory("dir");
  LoopParameters p = untouched();
  // The pairs carry different errors on purpose: a path without a file gives 53, a path that names
  // a directory gives 75.
  for (const auto& [path, error] : {std::pair{"norvek1.dat", 53}, std::pair{"dir", 75}}) {
    try {
      loadParameters(p, fs, path);
      ADD_FAILURE() << path;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), error) << path;
      // Point 0 means that no field had been started.
      EXPECT_EQ(e.location().point, 0) << path;
    }
  }
  // Checked after both attempts: a file that cannot be opened leaves the record alone, unlike an
  // error in the middle of the fields.
  EXPECT_EQ(p, untouched());
}

struct SystemFailure {
  FileOperation operation;
  int errnoValue;
  // How far into the file the fault strikes. With 20, the first 16 bytes make up five fields with
  // their commas and the next four belong to 40000, so the error is expected at field 6.
  std::size_t afterBytes;
  int error;
  int point;
};
void PrintTo(const SystemFailure& c, std::ostream* os) {
  *os << "op " << static_cast<int>(c.operation) << " errno " << c.errnoValue << " after "
      << c.afterBytes;
}

class LoadSystemFailure : public ::testing::TestWithParam<SystemFailure> {};

TEST_P(LoadSystemFailure, BecomesTheErrorOfTheTable) {
  const SystemFailure& c = GetParam();
  MemoryFileSystem fs;
  fs.addFile("norvek1.dat", "500,12.5,20,3,1,40000,11.8,45,1,100\r\n");
  // Set after addFile, and the content is a good file, so the fault is the only reason for the
  // load to fail.
  fs.failOn({c.operation, c.errnoValue, c.afterBytes});
  LoopParameters p = untouched();
  try {
    loadParameters(p, fs);
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), c.error);
    EXPECT_EQ(e.location().point, c.point);
  }
  EXPECT_EQ(fs.openHandles(), 0);
}

// The Open rows expect point 0 and the Read rows the field that was being read. A read fault at
// byte 0 already belongs to field 1, because the file is open by then.
INSTANTIATE_TEST_SUITE_P(Errno, LoadSystemFailure,
                         ::testing::Values(SystemFailure{FileOperation::Open, EACCES, 0, 75, 0},
                                           SystemFailure{FileOperation::Open, EAGAIN, 0, 70, 0},
                                           SystemFailure{FileOperation::Open, EMFILE, 0, 67, 0},
                                           SystemFailure{FileOperation::Open, ENFILE, 0, 67, 0},
                                           SystemFailure{FileOperation::Open, ENOMEDIUM, 0, 71, 0},
                                           SystemFailure{FileOperation::Open, EMEDIUMTYPE, 0, 72,
                                                         0},
                                           SystemFailure{FileOperation::Read, EIO, 0, 57, 1},
                                           // The seventh byte begins the second field.
                                           SystemFailure{FileOperation::Read, EIO, 6, 57, 2},
                                           SystemFailure{FileOperation::Read, ENXIO, 20, 71, 6}));

}  // namespace
}  // namespace norvek
