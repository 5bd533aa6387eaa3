#include "platform/snapshot_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "console/grid_readback.h"
#include "platform/png_writer.h"
#include "platform/real_file_system.h"

namespace norvek {
namespace {

std::string failure(std::string_view what, const std::string& path, int error) {
  return "cannot write the " + std::string(what) + " \"" + path + "\": " + std::strerror(error);
}

void writeText(const std::string& target, int number, const std::string& text,
               std::string_view what, std::ostream& out) {
  if (target == kStandardOutput) {
    out << text << std::flush;
    if (!out) throw DumpError("cannot write the " + std::string(what) + " to standard output");
  } else {
    replaceFile(numberedPath(target, number), text, what);
  }
}

// Writes all of `bytes` through `fd`; 0 or the errno.
int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// Opens what is there for writing, as a shell's redirection would (a pipe
// waits for its reader), and writes; 0 or the errno.
int writeInPlace(const std::string& target, std::string_view bytes) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = writeAll(fd, bytes);
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

// A temporary file beside `target`, renamed over it once complete, so that a
// reader never sees half a file; 0 or the errno.
int writeAndRename(const std::string& target, std::string_view bytes) {
  const std::string temporary = target + ".tmp" + std::to_string(::getpid());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  int error = writeAll(fd, bytes);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temporary.c_str());
  return error;
}

}  // namespace

std::string numberedPath(const std::string& path, int number) {
  if (number == 0) return path;
  const std::filesystem::path original(path);
  std::filesystem::path numbered = original.parent_path();
  numbered /=
      original.stem().string() + "-" + std::to_string(number) + original.extension().string();
  return numbered.string();
}

void replaceFile(const std::string& path, std::string_view bytes, std::string_view what) {
  std::string target;
  try {
    target = followSymbolicLinks(path);
  } catch (const std::system_error& error) {
    throw DumpError(failure(what, path, error.code().value()));
  }
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  // A device or a pipe must stay what it is: renaming over it would put a
  // plain file in its place.
  if (exists && !S_ISREG(st.st_mode)) {
    if (const int error = writeInPlace(target, bytes); error != 0) {
      throw DumpError(failure(what, path, error));
    }
    return;
  }
  if (const int error = writeAndRename(target, bytes); error != 0) {
    throw DumpError(failure(what, path, error));
  }
}

void writeDumps(const DumpTargets& targets, int number, const Page& page, const Palette& palette,
                std::ostream& out) {
  if (!targets.screenshot.empty()) {
    const std::vector<std::uint8_t> png = encodePng(page, palette);
    replaceFile(numberedPath(targets.screenshot, number),
                {reinterpret_cast<const char*>(png.data()), png.size()}, "screenshot");
  }
  if (targets.text.empty() && targets.cells.empty()) return;
  const GridReading grid = readGrid(page);
  if (!targets.text.empty()) {
    writeText(targets.text, number, textDump(grid), "text dump", out);
  }
  if (!targets.cells.empty()) {
    writeText(targets.cells, number, cellsDump(grid), "cells dump", out);
  }
}

}  // namespace norvek
