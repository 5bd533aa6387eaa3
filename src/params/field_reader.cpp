#include "params/field_reader.h"

#include "base/runtime_error.h"

namespace norvek {
namespace {

constexpr int kCtrlZ = 26;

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
  const int byte = static_cast<unsigned char>(buffer_[position_]);
  if (byte == kCtrlZ) {
    ended_ = true;  // nothing after it is ever read
    return kEnd;
  }
  return byte;
}

void FieldReader::skipBlanks() {
  while (peek() == ' ') advance();
}

void FieldReader::consumeLineEnd() {
  advance();
  if (peek() == '\n') advance();
}

void FieldReader::readField(FileNumberParser& parser) {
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
        afterLineFeed = c == '\n';
        if (c != 0) parser.feed(static_cast<char>(c));
    }
  }
}

}  // namespace norvek
