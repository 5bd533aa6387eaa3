// The expected screens in tests/golden/screens/, shared by the end-to-end
// golden tests and the painting tests: where both show the same screen they
// compare with the same file, so the painting in-process and the program
// as a user runs it cannot drift apart.
//
// With NORVEK_UPDATE_GOLDEN=1 in the environment a screen is written to its
// file instead of compared (scripts/refresh-goldens.sh).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace norvek::testing {

inline std::filesystem::path expectedScreenPath(std::string_view name) {
  return std::filesystem::path(NORVEK_EXPECTED_SCREENS_DIR) / name;
}

inline std::string readFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Compares `actual` with the expected screen file `name`, or writes it there.
inline void expectScreenFile(std::string_view name, const std::string& actual) {
  const std::filesystem::path path = expectedScreenPath(name);
  if (std::getenv("NORVEK_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(path))
      << "missing expected screen " << path << " (scripts/refresh-goldens.sh writes it)";
  EXPECT_EQ(readFileBytes(path), actual) << "screen differs from " << path;
}

}  // namespace norvek::testing
