// Error numbers for failures of the file system.
#pragma once

#include "base/runtime_error.h"
#include "params/file_system.h"

namespace norvek {

// The error number for an errno of a failed file operation: a missing file is
// "File not found" when opening for reading and "Path/File access error" when
// creating; a full disk, a locked or read-only file or disk, a missing handle
// and a failing drive each get their own number; anything else unexpected is
// "Device I/O error".
ErrorNumber fileErrorNumber(int errnoValue, FileOperation operation);

// Throws the RuntimeError for an errno of a failed file operation; the
// errno goes with it as its system error.
[[noreturn]] void throwFileError(int errnoValue, FileOperation operation);

}  // namespace norvek
