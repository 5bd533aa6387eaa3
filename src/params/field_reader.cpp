/*
 * Hands the bytes of each field to the parser while streaming the file through one buffer. Reading
 * goes through peek, which refills the buffer once it is used up; advance only moves past a byte
 * already peeked. Once ended_ is set, every later peek returns kEnd.
 */
#include "params/field_reader.h"

#include <span>
#include <string_view>

#include "base/runtime_error.h"

namespace norvek {
namespace {

constexpr int kCtrlZ = 26;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

int FieldReader::peek() {
  if (ended_) return kEnd;
  if (position_ == size_) {
    size_ = input_.read(buffer_);
    position_ = 0;
    if (size_ == 0) {
      ended_ = true;
      return kEnd;
    }
  }
  // Unsigned, so that a byte 0xFF does not become -1 and pass for kEnd.
  const int byte = static_cast<unsigned char>(buffer_[position_]);
  if (byte == kCtrlZ) {
    ended_ = true;  // nothing after it is ever read
    return kEnd;
  }
  return byte;
}

void FieldReader::skipByteOrderMark() {
  // The mark may come in more than one read.
  while (size_ < kByteOrderMark.size() && !ended_) {
    const std::size_t n = input_.read(std::span(buffer_).subspan(size_));
    if (n == 0) {
      ended_ = size_ == 0;
      break;
    }
    size_ += n;
  }
  if (std::string_view(buffer_.data(), size_).starts_with(kByteOrderMark))
    position_ = kByteOrderMark.size();
}

void FieldReader::skipBlanks() {
  while (peek() == ' ') advance();
}

void FieldReader::consumeLineEnd() {
  advance();
  // This peek may refill the buffer, so a CR LF split between two reads still counts as one.
  if (peek() == '\n') advance();
}

void FieldReader::readField(FileNumberParser& parser) {
  if (!started_) skipByteOrderMark();
  started_ = true;
  skipBlanks();
  if (peek() == kEnd) throw RuntimeError(ErrorNumber::InputPastEndOfFile);
  bool afterLineFeed = false;
  for (;;) {
    const int c = peek();
    switch (c) {
      case kEnd:
        return;
      case ',':
        advance();
        return;
      case ' ':
        skipBlanks();
        // A comma after the blanks belongs to the same end: "1 ,2" is two fields.
        if (peek() == ',') {
          advance();
        } else if (peek() == '\r') {
          consumeLineEnd();
        }
        return;
      case '\r':
        if (afterLineFeed) {
          advance();
          afterLineFeed = false;
          continue;
        }
        consumeLineEnd();
        return;
      default:
        advance();
        // A dropped 0 clears this too, so LF, 0, CR ends the field.
        afterLineFeed = c == '\n';
        if (c != 0) parser.feed(static_cast<char>(c));
    }
  }
}

}  // namespace norvek
