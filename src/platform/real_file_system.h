// The file system of the operating system (POSIX).
#pragma once

#include <memory>
#include <string>

#include "params/file_system.h"

namespace norvek {

// The path that `path` leads to once the symbolic links it names are
// followed, as the kernel follows them when it opens the file: through the
// whole chain, a relative link taken relative to the directory of the link.
// Directories on the way are left as they are. Ends at the first name that
// is no link, also when nothing of that name exists (a dangling link), or
// that cannot be looked at (the next step on it reports why), or at a name
// of an inherited descriptor such as /dev/stdout, which is written as it
// stands. Throws
// std::system_error ELOOP for a chain longer than the kernel follows.
std::string followSymbolicLinks(const std::string& path);

// Standard output as a file of the seam, written as it stands and never
// closed, so that a write that fails says why.
std::unique_ptr<OutputFile> standardOutput();

class RealFileSystem final : public FileSystem {
 public:
  // Opens only plain files; a directory, device or pipe is refused with
  // EISDIR or EINVAL, so that reading can neither hang nor run forever.
  std::unique_ptr<InputStream> openForReading(const std::string& path) override;
  std::string resolveLinks(const std::string& path) override;
  std::optional<FileStatus> status(const std::string& path) override;
  std::optional<FileIdentity> identity(const std::string& path) override;
  // The new file is named after `nextTo` with a unique suffix, in the same
  // directory, so the rename cannot cross file systems.
  NewFile createNextTo(const std::string& nextTo, std::optional<std::uint32_t> mode) override;
  std::unique_ptr<OutputFile> openInPlace(const std::string& path) override;
  void giveOwner(const std::string& path, const FileStatus& old) noexcept override;
  std::unique_ptr<OutputFile> openToOverwrite(const std::string& path) override;
  // Also flushes the directory, so the new name survives a crash.
  void rename(const std::string& from, const std::string& to) override;
  // renameat2's RENAME_NOREPLACE, or a new link where the file system
  // lacks it; where it has no links either, a look at the name first.
  void renameNoReplace(const std::string& from, const std::string& to) override;
  void remove(const std::string& path) noexcept override;
};

}  // namespace norvek
