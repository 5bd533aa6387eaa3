// Splits the parameter file into fields as the bytes stream in.
#pragma once

#include <array>
#include <cstddef>

#include "params/file_number.h"
#include "params/file_system.h"

namespace norvek {

// A field ends at a comma, a blank or a CR, or at the end of the file, which
// is its physical end or the first byte 26 (Ctrl-Z), whichever comes first.
// A LF does not end a field; a CR right after such a LF is dropped. Bytes 0
// are dropped. A UTF-8 byte-order mark at the very start, which an editor
// may put there, is no part of the first field. Only a chunk of the file is
// held at a time.
class FieldReader {
 public:
  explicit FieldReader(InputStream& input) : input_(input) {}

  // Feeds the text of the next field to `parser` and consumes what ends it:
  // a comma; a CR and one LF right after it; blanks, then one comma or one
  // such CR LF. Throws RuntimeError "Input past end of file" when only
  // blanks are left before the end of the file.
  void readField(FileNumberParser& parser);

 private:
  static constexpr int kEnd = -1;

  // The next byte, or kEnd.
  int peek();
  void advance() { ++position_; }
  void skipBlanks();
  // Consumes a CR and one LF directly after it.
  void consumeLineEnd();
  void skipByteOrderMark();

  InputStream& input_;
  std::array<char, 4096> buffer_{};
  std::size_t position_ = 0;
  std::size_t size_ = 0;
  bool ended_ = false;
  bool started_ = false;
};

}  // namespace norvek
