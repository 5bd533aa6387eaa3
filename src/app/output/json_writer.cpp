#include "app/output/json_writer.h"

#include <cstdio>

#include "console/unicode.h"

namespace norvek {

void JsonWriter::newline() {
  out_ += '\n';
  out_.append(2 * hasElement_.size(), ' ');
}

void JsonWriter::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (hasElement_.empty()) return;
  if (hasElement_.back()) out_ += ',';
  hasElement_.back() = true;
  newline();
}

JsonWriter& JsonWriter::beginObject() {
  beforeValue();
  out_ += '{';
  hasElement_.push_back(false);
  return *this;
}

JsonWriter& JsonWriter::endContainer(char close) {
  const bool any = hasElement_.back();
  hasElement_.pop_back();
  if (any) newline();
  out_ += close;
  return *this;
}

JsonWriter& JsonWriter::endObject() {
  return endContainer('}');
}

JsonWriter& JsonWriter::beginArray() {
  beforeValue();
  out_ += '[';
  hasElement_.push_back(false);
  return *this;
}

JsonWriter& JsonWriter::endArray() {
  return endContainer(']');
}

JsonWriter& JsonWriter::key(std::string_view name) {
  beforeValue();
  appendQuoted(name);
  out_ += ": ";
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::string(std::string_view text) {
  beforeValue();
  appendQuoted(text);
  return *this;
}

void JsonWriter::appendQuoted(std::string_view text) {
  out_ += '"';
  while (!text.empty()) {
    const unsigned char c = static_cast<unsigned char>(text.front());
    // A character of valid UTF-8 (a path, a unit) stands as it is; any
    // other byte above ASCII is escaped as the code point of its value.
    if (c >= 0x80) {
      const Utf8Sequence sequence = decodeUtf8(text);
      if (sequence.kind == Utf8Sequence::Kind::Character) {
        out_ += text.substr(0, sequence.length);
        text.remove_prefix(sequence.length);
        continue;
      }
    }
    text.remove_prefix(1);
    switch (c) {
      case '"':
        out_ += "\\\"";
        break;
      case '\\':
        out_ += "\\\\";
        break;
      case '\n':
        out_ += "\\n";
        break;
      case '\r':
        out_ += "\\r";
        break;
      case '\t':
        out_ += "\\t";
        break;
      default:
        if (c < 0x20 || c >= 0x7F) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out_ += escaped;
        } else {
          out_ += static_cast<char>(c);
        }
    }
  }
  out_ += '"';
}

JsonWriter& JsonWriter::number(std::string_view text) {
  beforeValue();
  out_ += text;
  return *this;
}

JsonWriter& JsonWriter::number(long long value) {
  return number(std::to_string(value));
}

JsonWriter& JsonWriter::boolean(bool value) {
  return number(value ? "true" : "false");
}

JsonWriter& JsonWriter::null() {
  return number("null");
}

}  // namespace norvek
