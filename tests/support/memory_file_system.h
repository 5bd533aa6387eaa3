// A file system held in memory, for tests: files are strings under their
// path, and any step can be made to fail with a chosen errno.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "params/file_system.h"

namespace norvek {

class MemoryFileSystem final : public FileSystem {
 public:
  // A failure of every `operation` from now on, until clearFaults(). For
  // Read, the stream first delivers `afterBytes` bytes; for Write, the file
  // first takes `afterBytes` bytes in all (a disk that fills up mid-write).
  // With a `path`, only the operations on that file fail (for a rename, the
  // one onto it).
  struct Fault {
    FileOperation operation;
    int error;
    std::size_t afterBytes = 0;
    // A literal: a view keeps the fault tables constant data (a string
    // member there draws GCC 12's -Wmaybe-uninitialized at -O3).
    std::string_view path = {};
    // How many times it fails before it is gone; 0 for every time.
    int times = 0;
  };

  void addFile(const std::string& path, std::string content, std::uint32_t mode = 0644);
  void addDirectory(const std::string& path);
  // A named pipe or a device: no plain file, so it cannot be read; what is
  // written to it in place is appended to its contents, as its reader would
  // receive it.
  void addSpecialFile(const std::string& path);
  // A symbolic link at `path` to `target`, which resolveLinks() follows.
  void addLink(const std::string& path, const std::string& target) { links_[path] = target; }
  // Makes opening `path` for writing fail with `error` (EACCES for a file
  // the user may not write, EPERM for an immutable one, EROFS for one on a
  // read-only disk). An immutable file also cannot be renamed over.
  void setWriteRefusal(const std::string& path, int error);
  // The owner and group of `path`, which giveOwner() copies to a new file.
  void setOwner(const std::string& path, std::uint32_t owner, std::uint32_t group);
  // How many names `path` has (hard links), as status() says; the other
  // names are not modelled.
  void setLinks(const std::string& path, std::uint64_t links) { entries_.at(path).links = links; }
  void failOn(Fault fault) { faults_.push_back(fault); }
  void clearFaults() { faults_.clear(); }
  // Largest number of bytes a stream returns from one read.
  void setReadChunkSize(std::size_t size) { readChunkSize_ = size; }
  // The permission bits of files created without a mode.
  void setNewFileMode(std::uint32_t mode) { newFileMode_ = mode; }

  std::optional<std::string> contents(const std::string& path) const;
  std::optional<std::uint32_t> mode(const std::string& path) const;
  // Owner and group.
  std::optional<std::pair<std::uint32_t, std::uint32_t>> owner(const std::string& path) const;
  std::vector<std::string> paths() const;
  // Streams and new files not yet destroyed.
  int openHandles() const { return openHandles_; }

  std::unique_ptr<InputStream> openForReading(const std::string& path) override;
  // The target of the links of addLink(), through a chain of them.
  std::string resolveLinks(const std::string& path) override;
  // A file is its resolved path, less any leading "./".
  std::optional<FileIdentity> identity(const std::string& path) override;
  std::optional<FileStatus> status(const std::string& path) override;
  NewFile createNextTo(const std::string& nextTo, std::optional<std::uint32_t> mode) override;
  std::unique_ptr<OutputFile> openInPlace(const std::string& path) override;
  void giveOwner(const std::string& path, const FileStatus& old) noexcept override;
  std::unique_ptr<OutputFile> openToOverwrite(const std::string& path) override;
  void rename(const std::string& from, const std::string& to) override;
  void renameNoReplace(const std::string& from, const std::string& to) override;
  void remove(const std::string& path) noexcept override;

 private:
  struct Entry {
    std::string content;
    std::uint32_t mode = 0644;
    bool directory = false;
    int writeRefusal = 0;
    bool special = false;  // a pipe or a device
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    std::uint64_t links = 1;
  };
  class Stream;
  class Output;

  const Fault* faultFor(FileOperation operation, const std::string& path) const;
  // Throws the fault's error, and drops the fault once it has failed its times.
  [[noreturn]] void fail(const Fault& fault, FileOperation operation);
  void failIfFaulty(FileOperation operation, const std::string& path);

  std::map<std::string, Entry> entries_;
  std::map<std::string, std::string> links_;
  std::vector<Fault> faults_;
  std::size_t readChunkSize_ = 4096;
  std::uint32_t newFileMode_ = 0644;
  int openHandles_ = 0;
  int created_ = 0;
};

}  // namespace norvek
