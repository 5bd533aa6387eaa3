// The file system of the browser page: the program's files live in memory
// and are copied to the browser's storage after each save, so that the
// inputs saved with F7 are there at the next visit.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <utility>

#include "params/file_system.h"

namespace norvek {

class StoredFileSystem final : public FileSystem {
 public:
  // Every operation goes to `files`; `store` copies them to the lasting
  // storage and is called once a new file has been put in place (a save
  // may first rename the old file aside: that is not stored on its own).
  StoredFileSystem(FileSystem& files, std::function<void()> store)
      : files_(files), store_(std::move(store)) {}

  std::unique_ptr<InputStream> openForReading(const std::string& path) override {
    return files_.openForReading(path);
  }
  std::string resolveLinks(const std::string& path) override { return files_.resolveLinks(path); }
  std::optional<FileStatus> status(const std::string& path) override { return files_.status(path); }
  std::optional<FileIdentity> identity(const std::string& path) override {
    return files_.identity(path);
  }
  NewFile createNextTo(const std::string& nextTo, std::optional<std::uint32_t> mode) override {
    NewFile created = files_.createNextTo(nextTo, mode);
    newFiles_.insert(created.path);
    return created;
  }
  // A pipe or a device holds nothing to store.
  std::unique_ptr<OutputFile> openInPlace(const std::string& path) override {
    return files_.openInPlace(path);
  }
  void giveOwner(const std::string& path, const FileStatus& old) noexcept override {
    files_.giveOwner(path, old);
  }
  // A file with other names is written where it stands: stored as a save.
  std::unique_ptr<OutputFile> openToOverwrite(const std::string& path) override {
    return files_.openToOverwrite(path);
  }
  void rename(const std::string& from, const std::string& to) override {
    files_.rename(from, to);
    if (newFiles_.erase(from) > 0) store_();
  }
  void renameNoReplace(const std::string& from, const std::string& to) override {
    files_.renameNoReplace(from, to);
  }
  void remove(const std::string& path) noexcept override { files_.remove(path); }

 private:
  FileSystem& files_;
  std::function<void()> store_;
  std::set<std::string> newFiles_;  // created and not yet put in place
};

}  // namespace norvek
