// What reading and writing the program's files need of the file system.
//
// The parameter file, the plots and the dumps reach the disk only through
// this seam, so that tests can put a fake in its place and make any step
// fail on purpose. Every failing operation throws a RuntimeError whose number
// comes from the errno of the failure (file_error.h); the location is left
// for the caller to fill.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace norvek {

// The step of a load or a save that failed; writing a whole file reports it
// as the point of the error location.
enum class FileOperation : std::uint8_t {
  Open = 1,    // opening a file for reading
  Read = 2,    // reading from it
  Status = 3,  // looking at an existing file before replacing it
  Create = 4,  // creating the new file next to it
  Write = 5,
  Sync = 6,  // flushing the new file to the disk
  Close = 7,
  Rename = 8,        // putting the new file in place of the old one
  MoveAside = 9,     // keeping the old file under another name first
  OpenInPlace = 10,  // opening a named pipe or a device to write it as it stands
};

// A file opened for reading, read front to back in chunks. Closed when
// destroyed.
class InputStream {
 public:
  virtual ~InputStream() = default;
  // Fills the front of `buffer` and returns how many bytes it got; 0 only at
  // the end of the file.
  virtual std::size_t read(std::span<char> buffer) = 0;
};

// A new file being written. Destroying it closes it without checking.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  // Writes all of `bytes` or throws.
  virtual void write(std::string_view bytes) = 0;
  // Makes what was written durable on the disk.
  virtual void sync() = 0;
  // Closes the file, reporting errors that the disk gives only at closing.
  virtual void close() = 0;
};

struct FileStatus {
  bool regular = false;  // a plain file (not a directory, device, pipe...)
  bool directory = false;
  std::uint32_t mode = 0;  // permission bits, 07777 at most
  // 0 when this process may open the file for writing; otherwise the errno
  // that refuses it: EACCES (permissions), EROFS (read-only disk) or EPERM
  // (an immutable file).
  int writeRefusal = 0;
  // A descriptor the process was given, named as /dev/stdout or /dev/fd/N:
  // whatever it holds, it is to be written where it stands, as the output
  // it was opened to be, never replaced.
  bool inherited = false;
  std::uint32_t owner = 0;  // user and group ids
  std::uint32_t group = 0;
  std::uint64_t links = 1;  // names of the file (hard links)
};

// Which file a name stands for, so that two spellings of one file (a
// symbolic link, "./") are told to be one. An existing file is its device
// and inode; a name with no file yet is its directory's, with the name.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::string name;  // empty for an existing file
  bool operator==(const FileIdentity&) const = default;
};

// A new file created next to an existing path, to be renamed over it.
struct NewFile {
  std::unique_ptr<OutputFile> file;
  std::string path;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual std::unique_ptr<InputStream> openForReading(const std::string& path) = 0;

  // The path that `path` leads to once the symbolic links it names are
  // followed, through a whole chain of them: the file a save must replace
  // so that the link stays a link. `path` itself when it is no link; the
  // end of the chain also when nothing of that name exists.
  virtual std::string resolveLinks(const std::string& path) = 0;

  // The status of the file at `path`, following symbolic links; nothing when
  // no file of that name exists.
  virtual std::optional<FileStatus> status(const std::string& path) = 0;

  // The file `path` names once its links are followed; nothing when that
  // cannot be told (its directory cannot be looked at), for the step that
  // uses the path to report why, and for a pipe or a device, which outputs
  // written in place may share (/dev/stdout and /dev/stderr at a terminal).
  virtual std::optional<FileIdentity> identity(const std::string& path) = 0;

  // Creates a new, empty file with an unused name in the directory of
  // `nextTo`. It gets `mode` when given, else the default of new files.
  virtual NewFile createNextTo(const std::string& nextTo, std::optional<std::uint32_t> mode) = 0;

  // Opens an existing named pipe or device for writing as it stands, as a
  // shell's redirection would: nothing is created, truncated or renamed, and
  // the open of a pipe waits for its reader. An inherited descriptor is
  // written where it is, after what the process wrote to it. The file is
  // not synced (a pipe cannot be).
  virtual std::unique_ptr<OutputFile> openInPlace(const std::string& path) = 0;

  // Gives the new file at `path` the owner and group of the file it is to
  // replace, where this process may (root may give any; another user its
  // own groups), then the old file's mode again, which a change of owner
  // may narrow. A refusal leaves the file this process's own.
  virtual void giveOwner(const std::string& path, const FileStatus& old) noexcept = 0;

  // Opens an existing plain file to write it anew where it stands,
  // emptied: the file of every one of its names.
  virtual std::unique_ptr<OutputFile> openToOverwrite(const std::string& path) = 0;

  // Replaces `to` by `from` in one step.
  virtual void rename(const std::string& from, const std::string& to) = 0;

  // Gives `from` the name `to` only while nothing has that name, else
  // throws EEXIST: one step, so that of two processes taking one name only
  // one gets it.
  virtual void renameNoReplace(const std::string& from, const std::string& to) = 0;

  // Removes a file, ignoring failures: used only to clean up after one.
  virtual void remove(const std::string& path) noexcept = 0;
};

}  // namespace norvek
