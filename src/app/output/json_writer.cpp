/*
 * Appends JSON to one string while a stack of open containers tells what may come next. A value
 * goes through beforeValue(), which checks its place and writes the comma and line break, and then
 * afterValue(), which marks the document complete once nothing is open. key() writes the separator
 * of an object's member itself and sets afterKey_, so the value that follows puts nothing in
 * front. Integers, reals, booleans and null all end in number(std::string_view), which copies its
 * text unchecked.
 */
#include "app/output/json_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "base/shortest_text.h"
#include "console/unicode.h"

namespace norvek {

std::string_view jsonFaultMessage(JsonFault fault) {
  switch (fault) {
    case JsonFault::ValueWhereKeyIsDue:
      return "JSON: a value where a key is due";
    case JsonFault::KeyOutsideObject:
      return "JSON: a key outside an object";
    case JsonFault::KeyAfterKey:
      return "JSON: a key where a value is due";
    case JsonFault::EndWithoutBegin:
      return "JSON: an end with nothing open";
    case JsonFault::EndOfOtherKind:
      return "JSON: an end of the other kind of container";
    case JsonFault::EndAfterKey:
      return "JSON: an end where a value is due";
    case JsonFault::SecondValue:
      return "JSON: a second value after the document";
    case JsonFault::Unfinished:
      return "JSON: the document is not finished";
  }
  // Each enumerator returns above, so only a value cast from outside the enumeration gets here.
  return "JSON: structure";
}

void JsonWriter::newline() {
  if (layout_ == JsonLayout::OneLine) return;
  out_ += '\n';
  // Two blanks for each open container, so open_ must be up to date first: an end pops before it
  // breaks the line and thus stands under its begin.
  out_.append(2 * open_.size(), ' ');
}

// Checks that a value may stand here, then writes what comes before it.
void JsonWriter::beforeValue() {
  // The key has already written the comma, the line break and the colon.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (open_.empty()) {
    if (complete_) throw JsonStructureError(JsonFault::SecondValue);
    return;
  }
  // Tested before out_ changes, so a refused value leaves no stray comma behind.
  if (open_.back().object) throw JsonStructureError(JsonFault::ValueWhereKeyIsDue);
  if (open_.back().hasElement) out_ += ',';
  open_.back().hasElement = true;
  newline();
}

void JsonWriter::afterValue() {
  // Ends come here after their pop, begins do not, so a container completes the document only with
  // its last bracket; a lone scalar at the top completes it at once.
  if (open_.empty()) complete_ = true;
}

JsonWriter& JsonWriter::beginObject() {
  beforeValue();
  out_ += '{';
  open_.push_back({true, false});
  return *this;
}

JsonWriter& JsonWriter::endContainer(bool object) {
  if (open_.empty()) throw JsonStructureError(JsonFault::EndWithoutBegin);
  if (open_.back().object != object) throw JsonStructureError(JsonFault::EndOfOtherKind);
  if (afterKey_) throw JsonStructureError(JsonFault::EndAfterKey);
  // Read before the pop, because it belongs to the container being closed. An empty one skips the
  // line break and comes out as {} or [].
  const bool any = open_.back().hasElement;
  open_.pop_back();
  if (any) newline();
  out_ += object ? '}' : ']';
  afterValue();
  return *this;
}

JsonWriter& JsonWriter::endObject() {
  return endContainer(true);
}

JsonWriter& JsonWriter::beginArray() {
  beforeValue();
  out_ += '[';
  open_.push_back({false, false});
  return *this;
}

JsonWriter& JsonWriter::endArray() {
  return endContainer(false);
}

JsonWriter& JsonWriter::key(std::string_view name) {
  if (afterKey_) throw JsonStructureError(JsonFault::KeyAfterKey);
  if (open_.empty() || !open_.back().object) throw JsonStructureError(JsonFault::KeyOutsideObject);
  if (open_.back().hasElement) out_ += ',';
  open_.back().hasElement = true;
  newline();
  appendQuoted(name);
  // Kept until the next key, so the plain elements of an array are named by the array's key in a
  // note.
  lastKey_ = name;
  out_ += layout_ == JsonLayout::OneLine ? ":" : ": ";
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::string(std::string_view text) {
  beforeValue();
  appendQuoted(text);
  afterValue();
  return *this;
}

void JsonWriter::appendQuoted(std::string_view text) {
  out_ += '"';
  while (!text.empty()) {
    // Printable ASCII, all of a key and most of a name, goes in one piece.
    const auto plain = std::find_if(text.begin(), text.end(), [](char c) {
      // Bytes from 0x80 up end the run on every platform: a signed char makes them negative, below
      // 0x20, and an unsigned one puts them above 0x7F.
      return c < 0x20 || c >= 0x7F || c == '"' || c == '\\';
    });
    out_.append(text.begin(), plain);
    text.remove_prefix(static_cast<std::size_t>(plain - text.begin()));
    if (text.empty()) break;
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
  afterValue();
  return *this;
}

JsonWriter& JsonWriter::number(long long value) {
  return number(std::to_string(value));
}

template <typename T>
JsonWriter& JsonWriter::realOf(T value) {
  // T is still float or double here, so the shortest text is found for the value's own width.
  if (std::isfinite(value)) return number(shortestText(value));
  const std::string what = lastKey_.empty() ? "a value" : lastKey_;
  const std::string is = std::isnan(value) ? "not a number" : value > 0 ? "inf" : "-inf";
  // The whole text is compared below: the same key in two objects shares a note, while a key that
  // is inf in one place and not a number in another gets two.
  std::string note = what + " is " + is + ", which JSON cannot hold: it is written as null";
  // Said once, however many corners or points hold such a value.
  if (std::ranges::find(nullNotes_, note) == nullNotes_.end())
    nullNotes_.push_back(std::move(note));
  return null();
}

JsonWriter& JsonWriter::real(double value) {
  return realOf(value);
}

JsonWriter& JsonWriter::real(float value) {
  return realOf(value);
}

JsonWriter& JsonWriter::boolean(bool value) {
  return number(value ? "true" : "false");
}

JsonWriter& JsonWriter::null() {
  return number("null");
}

const std::string& JsonWriter::text() const {
  // A writer that has been given nothing is unfinished too. Once complete, it refuses every
  // further key, value and end, so the text returned no longer changes.
  if (!complete_) throw JsonStructureError(JsonFault::Unfinished);
  return out_;
}

std::vector<std::string> JsonWriter::takeNullNotes() {
  // The list left behind is empty, so a key already reported can be reported again after this
  // call.
  return std::exchange(nullNotes_, {});
}

}  // namespace norvek
