// A command line that cannot be used: the program says why and exits with
// status 2.
#pragma once

#include <stdexcept>
#include <string>

namespace norvek {

inline constexpr int kExitUsage = 2;

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace norvek
