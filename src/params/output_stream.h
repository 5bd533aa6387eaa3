// A stream that writes through an OutputFile of the file-system seam, so
// that a write that fails keeps its errno and a test can make one fail.
// The batch commands print on one: a full disk or a closed pipe is then a
// reason the program can word, not a stream state it cannot.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <streambuf>
#include <vector>

#include "params/file_system.h"

namespace norvek {

class OutputFileBuffer final : public std::streambuf {
 public:
  explicit OutputFileBuffer(std::unique_ptr<OutputFile> file, std::size_t size = 1 << 16);
  ~OutputFileBuffer() override;  // writes what is left, ignoring a failure
  OutputFileBuffer(const OutputFileBuffer&) = delete;
  OutputFileBuffer& operator=(const OutputFileBuffer&) = delete;

  // The errno of the first write that failed; 0 while none has. After it,
  // nothing more is written.
  int failure() const { return failure_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  bool writeOut(const char* bytes, std::size_t count);
  bool drain();

  std::unique_ptr<OutputFile> file_;
  std::vector<char> buffer_;
  int failure_ = 0;
};

// Flushes `out` and says why not all of it was written: the errno its
// OutputFileBuffer kept, EIO for another kind of stream that failed; 0
// when everything went out.
int flushOutput(std::ostream& out);

}  // namespace norvek
