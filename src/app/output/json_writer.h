// A minimal JSON writer for the commands' output: objects, arrays, strings,
// booleans, null, numbers already formatted as text and reals, a real that
// is not finite written as null.
//
// It exists, rather than a JSON library's document, because the numbers are
// written byte for byte as they are given: the shortest texts that read back
// as the calculator's single-precision values ("0.78539824"), which a
// library holding numbers as doubles would print as the double's digits
// ("0.7853982448577881"). Strings keep valid UTF-8 as it is and escape every
// other byte above ASCII as the code point of its value.
//
// Its structure is checked as it is written: a value where a key is due, a
// key outside an object, an end that closes nothing or the other kind of
// container, and reading the text before it is complete each throw
// JsonStructureError, leaving the writer as it was.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace norvek {

enum class JsonFault : std::uint8_t {
  ValueWhereKeyIsDue,  // in an object, a value without its key
  KeyOutsideObject,    // a key at the top or in an array
  KeyAfterKey,         // a key where the value of the one before is due
  EndWithoutBegin,     // an end with no container open
  EndOfOtherKind,      // endArray in an object, endObject in an array
  EndAfterKey,         // an end where a key's value is due
  SecondValue,         // a value after the complete one at the top
  Unfinished,          // the text read with a container open or a key unanswered
};

std::string_view jsonFaultMessage(JsonFault fault);

class JsonStructureError : public std::logic_error {
 public:
  explicit JsonStructureError(JsonFault fault)
      : std::logic_error(std::string(jsonFaultMessage(fault))), fault_(fault) {}
  JsonFault fault() const { return fault_; }

 private:
  JsonFault fault_;
};

// Indented, a line per value; or all on one line without blanks, for JSON
// Lines.
enum class JsonLayout : std::uint8_t { Indented, OneLine };

class JsonWriter {
 public:
  explicit JsonWriter(JsonLayout layout = JsonLayout::Indented) : layout_(layout) {}
  JsonWriter& beginObject();
  JsonWriter& endObject();
  JsonWriter& beginArray();
  JsonWriter& endArray();
  JsonWriter& key(std::string_view name);
  JsonWriter& string(std::string_view text);
  JsonWriter& number(std::string_view text);  // already valid JSON number text
  JsonWriter& number(long long value);
  // A floating-point value as the shortest text that reads back as it. One
  // that is not finite has no JSON form: it is written null, and its key is
  // kept for the document's warnings.
  JsonWriter& real(double value);
  JsonWriter& real(float value);
  JsonWriter& boolean(bool value);
  JsonWriter& null();

  // The document; throws JsonStructureError (Unfinished) until it is whole.
  const std::string& text() const;

  // "Kv is inf, which JSON cannot hold: it is written as null", once for
  // each key with a value written null by real() since the last call.
  std::vector<std::string> takeNullNotes();

 private:
  struct Open {
    bool object;
    bool hasElement;
  };

  void beforeValue();
  void afterValue();
  void newline();
  void appendQuoted(std::string_view text);
  JsonWriter& endContainer(bool object);
  template <typename T>
  JsonWriter& realOf(T value);

  JsonLayout layout_;
  std::string out_;
  std::vector<Open> open_;              // the containers open, innermost last
  std::string lastKey_;                 // names a value written null
  std::vector<std::string> nullNotes_;  // the values written null, said
  bool afterKey_ = false;
  bool complete_ = false;  // the top-level value is written
};

}  // namespace norvek
