#include "platform/real_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>

#include "params/file_error.h"

namespace norvek {
namespace {

// A descriptor that is closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes now and returns close()'s errno, 0 on success.
  int close() { return ::close(release()) == 0 ? 0 : errno; }

 private:
  int fd_;
};

std::string directoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Flushes the directory of `path`, so that a new name survives a crash. A
// failure cannot be undone once the name is there, and is not reported.
void syncDirectoryOf(const std::string& path) {
  Descriptor directory(::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() >= 0) ::fsync(directory.get());
}

class PosixInputStream final : public InputStream {
 public:
  explicit PosixInputStream(int fd) : fd_(fd) {}

  std::size_t read(std::span<char> buffer) override {
    for (;;) {
      const ssize_t n = ::read(fd_.get(), buffer.data(), buffer.size());
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) throwFileError(errno, FileOperation::Read);
    }
  }

 private:
  Descriptor fd_;
};

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throwFileError(errno, FileOperation::Write);
    }
    // A write that takes nothing without an error means no room is left.
    if (n == 0) throwFileError(ENOSPC, FileOperation::Write);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

class PosixOutputFile final : public OutputFile {
 public:
  explicit PosixOutputFile(int fd) : fd_(fd) {}

  void write(std::string_view bytes) override { writeAll(fd_.get(), bytes); }

  void sync() override {
    if (::fsync(fd_.get()) != 0) throwFileError(errno, FileOperation::Sync);
  }

  void close() override {
    if (const int error = fd_.close(); error != 0) throwFileError(error, FileOperation::Close);
  }

 private:
  Descriptor fd_;
};

// A descriptor the process was given: it stays open, and is not synced (a
// pipe or a terminal cannot be).
class InheritedOutput final : public OutputFile {
 public:
  explicit InheritedOutput(int fd) : fd_(fd) {}
  void write(std::string_view bytes) override { writeAll(fd_, bytes); }
  void sync() override {}
  void close() override {}

 private:
  int fd_;
};

// The descriptor a path names as an inherited one: /dev/stdout, /dev/stderr,
// /dev/fd/N, /proc/self/fd/N. The kernel's links for them lead to texts
// such as "pipe:[4026]" that are no paths, and to open one anew would
// start at its beginning rather than after what was written to it.
std::optional<int> inheritedDescriptor(const std::string& path) {
  if (path == "/dev/stdout") return STDOUT_FILENO;
  if (path == "/dev/stderr") return STDERR_FILENO;
  for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
    if (!path.starts_with(folder)) continue;
    const std::string_view number = std::string_view(path).substr(folder.size());
    int fd = -1;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), fd);
    if (error == std::errc() && end == number.data() + number.size() && !number.empty()) return fd;
  }
  return std::nullopt;
}

}  // namespace

std::unique_ptr<OutputFile> standardOutput() {
  return std::make_unique<InheritedOutput>(STDOUT_FILENO);
}

std::string followSymbolicLinks(const std::string& path) {
  // The kernel's own limit for a chain (MAXSYMLINKS).
  constexpr int kMostLinks = 40;
  std::filesystem::path current(path);
  for (int links = 0; links <= kMostLinks; ++links) {
    if (inheritedDescriptor(current.string())) return current.string();
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(current, error))) {
      return current.string();
    }
    const std::filesystem::path target = std::filesystem::read_symlink(current, error);
    if (error) return current.string();  // gone meanwhile: the next step says so
    // An absolute target replaces the whole path; a relative one is
    // appended to the link's directory, which "/" does both of.
    current = current.parent_path() / target;
  }
  throw std::system_error(ELOOP, std::generic_category(), path);
}

std::unique_ptr<InputStream> RealFileSystem::openForReading(const std::string& path) {
  // O_NONBLOCK keeps the open of a named pipe from waiting for a writer; such
  // a file is refused just below anyway.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) throwFileError(errno, FileOperation::Open);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) throwFileError(errno, FileOperation::Open);
  if (S_ISDIR(st.st_mode)) throwFileError(EISDIR, FileOperation::Open);
  if (!S_ISREG(st.st_mode)) throwFileError(EINVAL, FileOperation::Open);
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    throwFileError(errno, FileOperation::Open);
  }
  return std::make_unique<PosixInputStream>(fd.release());
}

std::string RealFileSystem::resolveLinks(const std::string& path) {
  try {
    return followSymbolicLinks(path);
  } catch (const std::system_error& error) {
    throwFileError(error.code().value(), FileOperation::Status);
  }
}

std::optional<FileStatus> RealFileSystem::status(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return std::nullopt;
    throwFileError(errno, FileOperation::Status);
  }
  FileStatus result;
  result.inherited = inheritedDescriptor(path).has_value();
  result.regular = S_ISREG(st.st_mode);
  result.directory = S_ISDIR(st.st_mode);
  result.mode = st.st_mode & 07777;
  result.owner = st.st_uid;
  result.group = st.st_gid;
  result.links = st.st_nlink;
  // The effective ids decide, as for an open. The kernel answers EPERM for
  // an immutable file and EROFS on a read-only mount, even for root.
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) result.writeRefusal = errno;
  return result;
}

std::optional<FileIdentity> RealFileSystem::identity(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino, {}};
  }
  if (errno != ENOENT) return std::nullopt;
  std::string target;
  try {
    target = followSymbolicLinks(path);
  } catch (const std::system_error&) {
    return std::nullopt;
  }
  if (::stat(directoryOf(target).c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{st.st_dev, st.st_ino, nameOf(target)};
}

NewFile RealFileSystem::createNextTo(const std::string& nextTo, std::optional<std::uint32_t> mode) {
  static std::minstd_rand suffixes{std::random_device{}()};
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string path = nextTo + ".new" + std::to_string(suffixes() % 1000000);
    // Without a mode, 0666 less the umask, as for any new file.
    Descriptor fd(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode.value_or(0666)));
    if (fd.get() < 0) {
      if (errno == EEXIST) continue;
      throwFileError(errno, FileOperation::Create);
    }
    // The umask must not narrow the old file's permissions.
    if (mode && ::fchmod(fd.get(), *mode) != 0) {
      const int error = errno;
      ::unlink(path.c_str());
      throwFileError(error, FileOperation::Create);
    }
    return {std::make_unique<PosixOutputFile>(fd.release()), std::move(path)};
  }
  throwFileError(EEXIST, FileOperation::Create);
}

std::unique_ptr<OutputFile> RealFileSystem::openInPlace(const std::string& path) {
  if (const std::optional<int> inherited = inheritedDescriptor(path)) {
    // A copy shares the descriptor's offset, so that it goes on after what
    // was written to it; closing it leaves the descriptor open.
    Descriptor fd(::fcntl(*inherited, F_DUPFD_CLOEXEC, 0));
    if (fd.get() < 0) throwFileError(errno, FileOperation::OpenInPlace);
    return std::make_unique<PosixOutputFile>(fd.release());
  }
  // O_NOCTTY: a terminal written to does not become this process's own.
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) throwFileError(errno, FileOperation::OpenInPlace);
  return std::make_unique<PosixOutputFile>(fd.release());
}

void RealFileSystem::giveOwner(const std::string& path, const FileStatus& old) noexcept {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return;
  if (st.st_uid == old.owner && st.st_gid == old.group) return;
  // The group alone where the owner cannot be given, as a user may.
  if (::chown(path.c_str(), old.owner, old.group) != 0 &&
      ::chown(path.c_str(), static_cast<uid_t>(-1), old.group) != 0)
    return;
  ::chmod(path.c_str(), old.mode);
}

std::unique_ptr<OutputFile> RealFileSystem::openToOverwrite(const std::string& path) {
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) throwFileError(errno, FileOperation::OpenInPlace);
  return std::make_unique<PosixOutputFile>(fd.release());
}

void RealFileSystem::rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) throwFileError(errno, FileOperation::Rename);
  syncDirectoryOf(to);
}

void RealFileSystem::renameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    syncDirectoryOf(to);
    return;
  }
  if (errno != EINVAL && errno != ENOSYS) throwFileError(errno, FileOperation::Rename);
#endif
  // A file system without the flag: a new link cannot replace either.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    syncDirectoryOf(to);
    return;
  }
  // Node's file system under WebAssembly says EMLINK for a link it cannot
  // make at all.
  if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP && errno != EMLINK)
    throwFileError(errno, FileOperation::Rename);
  // Nor links (the browser page's files, which one page writes alone; Node's
  // under WebAssembly): the name is looked at, then taken.
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) throwFileError(EEXIST, FileOperation::Rename);
  rename(from, to);
}

void RealFileSystem::remove(const std::string& path) noexcept {
  ::unlink(path.c_str());
}

}  // namespace norvek
