// The shortest decimal text of a number, for files and messages that must
// read back as the same value.
#pragma once

#include <array>
#include <charconv>
#include <string>

namespace norvek {

// The shortest decimal text that reads back as the same value of its type.
template <typename T>
std::string shortestText(T value) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace norvek
