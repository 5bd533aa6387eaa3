// Writing a whole file through the file-system seam: a reader never sees
// half of it, and a failure at any step leaves the old file as it was.
//
// A plain file is replaced: a new file is made beside it with the old one's
// permissions, owner and group (where the process may give them), written,
// flushed, synced, closed and renamed over it. A symbolic link is followed
// to the file it finally leads to, and stays a link. A named pipe, a device
// or a descriptor the process was given (/dev/stdout) may instead be
// written in place, since a rename would put a plain file where it stood.
//
// A file of more than one name (hard links) is written where it stands too,
// so that every name keeps it, once the new file is complete and a copy of
// the old one is kept beside it; should that write fail, the copy is put
// back. Only then may a reader see half of it.
//
// Every failure throws the RuntimeError of file_error.h, with the errno as
// its system error and the FileOperation that failed as the point of its
// location; the section is left for the caller.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "params/file_system.h"

namespace norvek {

// What is done with a path that holds neither a plain file nor a directory.
enum class SpecialFiles : std::uint8_t {
  Refuse,        // EINVAL, before anything is written
  WriteInPlace,  // a named pipe, a device or /dev/stdout is written as it is
};

// A whole file being written, in two steps so that a path that cannot be
// written is found before anything is made for it. Destroyed before
// putInPlace(), it leaves the old file as it was and removes the new one.
class WholeFile {
 public:
  // Follows the links at `path`, refuses an existing file that may not be
  // written (a directory, no plain file, no write bit at all even for root,
  // not writable by this user, immutable, on a read-only disk): a rename
  // would replace it where a write would not. Then makes the new file
  // beside it, or opens a pipe or device in place.
  WholeFile(FileSystem& fileSystem, const std::string& path,
            SpecialFiles special = SpecialFiles::Refuse);
  ~WholeFile();
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;

  // Writes a part of the bytes, the file staying open: a long output is
  // streamed in parts, the last one through write() or commit().
  void append(std::string_view bytes);

  // Writes all of `bytes`, makes them durable and closes the file. Once.
  void write(std::string_view bytes);

  // Renames the written file over its target (nothing for a file written in
  // place). With a `keepOldWithSuffix`, an old file there is first renamed
  // to its name with the suffix appended (or with the suffix and the first
  // free ".N", an older one being kept), as late as this so that every
  // failure before leaves it where it was; should the last rename fail, it
  // stays so named. Returns the name the old file was kept under, if it was.
  std::optional<std::string> putInPlace(std::string_view keepOldWithSuffix = {});

  // write(), then putInPlace().
  void commit(std::string_view bytes);

 private:
  void overwriteInPlace();

  FileSystem& fileSystem_;
  std::string target_;
  bool oldFile_ = false;  // something stood at the target
  std::uint32_t oldMode_ = 0;
  std::uint64_t oldLinks_ = 0;
  std::string newPath_;               // empty when written in place
  std::unique_ptr<OutputFile> file_;  // open until write() closes it
  bool placed_ = false;
};

// A whole file in one call: WholeFile(...).commit(bytes).
void writeWholeFile(FileSystem& fileSystem, const std::string& path, std::string_view bytes,
                    SpecialFiles special = SpecialFiles::Refuse);

}  // namespace norvek
