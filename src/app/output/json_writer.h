// A minimal JSON writer for the batch command's output: objects, arrays,
// strings, booleans, null and numbers already formatted as text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace norvek {

class JsonWriter {
 public:
  JsonWriter& beginObject();
  JsonWriter& endObject();
  JsonWriter& beginArray();
  JsonWriter& endArray();
  JsonWriter& key(std::string_view name);
  JsonWriter& string(std::string_view text);
  JsonWriter& number(std::string_view text);  // already valid JSON number text
  JsonWriter& number(long long value);
  JsonWriter& boolean(bool value);
  JsonWriter& null();

  const std::string& text() const { return out_; }

 private:
  void beforeValue();
  void newline();
  void appendQuoted(std::string_view text);
  JsonWriter& endContainer(char close);

  std::string out_;
  // One entry per open container: whether it already holds an element.
  std::vector<bool> hasElement_;
  bool afterKey_ = false;
};

}  // namespace norvek
