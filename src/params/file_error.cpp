#include "params/file_error.h"

#include <cerrno>

namespace norvek {

ErrorNumber fileErrorNumber(int errnoValue, FileOperation operation) {
  switch (errnoValue) {
    case ENOENT:
      return operation == FileOperation::Open ? ErrorNumber::FileNotFound
                                              : ErrorNumber::PathFileAccessError;
    // The name is refused: no permission, not a plain file, a bad path.
    case EACCES:
    case EISDIR:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EEXIST:
    case EINVAL:
    case EXDEV:
      return ErrorNumber::PathFileAccessError;
    // Locked: a read-only or immutable file system object, a file in use.
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EBUSY:
    case EAGAIN:
    case EDEADLK:
    case ENOLCK:
      return ErrorNumber::PermissionDenied;
    // No handle left, or no room for another directory entry.
    case EMFILE:
    case ENFILE:
    case EMLINK:
      return ErrorNumber::TooManyFiles;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return ErrorNumber::DiskFull;
    // The medium is gone or not there yet.
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case ESTALE:
      return ErrorNumber::DiskNotReady;
    // The medium is there but not readable as a file system.
    case EMEDIUMTYPE:
    case EUCLEAN:
    case EBADMSG:
      return ErrorNumber::DiskMediaError;
    case ENOMEM:
      return ErrorNumber::OutOfMemory;
    default:
      return ErrorNumber::DeviceIoError;
  }
}

void throwFileError(int errnoValue, FileOperation operation) {
  throw RuntimeError(static_cast<int>(fileErrorNumber(errnoValue, operation)), {}, errnoValue);
}

}  // namespace norvek
