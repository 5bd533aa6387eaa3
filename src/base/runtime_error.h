// The one error type of the program: a run-time error number with its place.
//
// Every failing operation throws a RuntimeError; it is caught in one place
// (the error trap of the calculator, or the batch command). Nothing returns
// an error code.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "base/error_section.h"

namespace norvek {

// The error numbers the program's own operations raise.
enum class ErrorNumber : std::uint8_t {
  IllegalFunctionCall = 5,
  Overflow = 6,
  OutOfMemory = 7,
  DivisionByZero = 11,
  TypeMismatch = 13,
  DeviceFault = 25,
  FileNotFound = 53,
  DeviceIoError = 57,
  DiskFull = 61,
  InputPastEndOfFile = 62,
  TooManyFiles = 67,
  PermissionDenied = 70,
  DiskNotReady = 71,
  DiskMediaError = 72,
  PathFileAccessError = 75,
};

// Where a failing operation stands: the code section (shown as "line N" in
// the fatal report) and a point inside it, such as the synthesis step.
// The section is often unknown where the error is raised; the catcher that
// knows what was running fills it in.
struct ErrorLocation {
  ErrorSection section = ErrorSection::None;
  std::uint16_t point = 0;
};

// Message for an error number; "Unprintable error" for numbers without one.
std::string_view errorMessage(int number);

class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(ErrorNumber number, ErrorLocation location = {});
  // `systemError` is the errno behind a failure of the file system, 0 for
  // the program's own errors; the error number is what the user is shown,
  // the errno what a batch command adds as the system's reason.
  RuntimeError(int number, ErrorLocation location, int systemError = 0);

  int number() const { return number_; }
  std::string_view message() const { return errorMessage(number_); }
  const ErrorLocation& location() const { return location_; }
  void setSection(ErrorSection section) { location_.section = section; }
  int systemError() const { return systemError_; }

 private:
  int number_;
  ErrorLocation location_;
  int systemError_;
};

}  // namespace norvek
