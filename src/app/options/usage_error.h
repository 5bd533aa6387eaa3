// A command line that cannot be used: the program says why and exits with
// status 2.
#pragma once

#include <stdexcept>
#include <string>

#include "base/exit_status.h"

namespace norvek {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace norvek
