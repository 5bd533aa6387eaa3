/*
 * Turns an errno into text and joins it to the message of a RuntimeError. A fixed table is
 * searched first, so that its errnos read the same on every target, and the C++ library's generic
 * category words the rest. fileErrorText() builds on that lookup and leaves the reason out where
 * it would add nothing.
 */
#include "params/system_error_text.h"

#include <array>
#include <cerrno>
#include <system_error>

namespace norvek {
namespace {

// Every errno that fileErrorNumber() names, and EIO, with the GNU C
// library's text.
constexpr std::array kTexts = {
    SystemErrorText{EPERM, "Operation not permitted"},
    SystemErrorText{ENOENT, "No such file or directory"},
    SystemErrorText{EIO, "Input/output error"},
    SystemErrorText{ENXIO, "No such device or address"},
    SystemErrorText{EAGAIN, "Resource temporarily unavailable"},
    SystemErrorText{ENOMEM, "Cannot allocate memory"},
    SystemErrorText{EACCES, "Permission denied"},
    SystemErrorText{EBUSY, "Device or resource busy"},
    SystemErrorText{EEXIST, "File exists"},
    SystemErrorText{EXDEV, "Invalid cross-device link"},
    SystemErrorText{ENODEV, "No such device"},
    SystemErrorText{ENOTDIR, "Not a directory"},
    SystemErrorText{EISDIR, "Is a directory"},
    SystemErrorText{EINVAL, "Invalid argument"},
    SystemErrorText{ENFILE, "Too many open files in system"},
    SystemErrorText{EMFILE, "Too many open files"},
    SystemErrorText{ETXTBSY, "Text file busy"},
    SystemErrorText{EFBIG, "File too large"},
    SystemErrorText{ENOSPC, "No space left on device"},
    SystemErrorText{EROFS, "Read-only file system"},
    SystemErrorText{EMLINK, "Too many links"},
    SystemErrorText{EDEADLK, "Resource deadlock avoided"},
    SystemErrorText{ENAMETOOLONG, "File name too long"},
    SystemErrorText{ENOLCK, "No locks available"},
    SystemErrorText{ELOOP, "Too many levels of symbolic links"},
    SystemErrorText{EBADMSG, "Bad message"},
    SystemErrorText{ESTALE, "Stale file handle"},
    SystemErrorText{EUCLEAN, "Structure needs cleaning"},
    SystemErrorText{ENOMEDIUM, "No medium found"},
    SystemErrorText{EMEDIUMTYPE, "Wrong medium type"},
    SystemErrorText{EDQUOT, "Disk quota exceeded"},
};

}  // namespace

// Scans the table from the front and returns a copy of the first match, so the caller owns its
// string.
std::string systemErrorText(int errnoValue) {
  for (const SystemErrorText& entry : kTexts) {
    if (entry.errnoValue == errnoValue) return std::string(entry.text);
  }
  // An errno outside the table still gets a text, but its wording may differ between targets.
  return std::generic_category().message(errnoValue);
}

// The span views the static table itself, so it stays valid for the whole run and copies nothing.
std::span<const SystemErrorText> systemErrorTexts() {
  return kTexts;
}

// An error with EACCES gets ": Permission denied" after its message; one whose system error is 0
// gets the message alone.
std::string fileErrorText(const RuntimeError& error) {
  std::string text(error.message());
  // "File not found" says all that ENOENT would.
  const bool saidAlready = error.number() == static_cast<int>(ErrorNumber::FileNotFound) &&
                           error.systemError() == ENOENT;
  // Both the number and the errno must match to drop the reason: a FileNotFound with another errno
  // still shows it.
  if (error.systemError() != 0 && !saidAlready) text += ": " + systemErrorText(error.systemError());
  return text;
}

}  // namespace norvek
