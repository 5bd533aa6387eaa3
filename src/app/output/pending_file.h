// A file that is written in full or not at all, through the file-system
// seam. The new file is made beside its path when the PendingFile is made,
// so that a path that cannot be written is found before anything is;
// commit() fills it and renames it over the path. A file not committed is
// removed again.
#pragma once

#include <string>
#include <string_view>

#include "params/file_system.h"

namespace norvek {

class PendingFile {
 public:
  // Throws RuntimeError (with the errno as its system error) when the path
  // is a directory or no plain file, when the file there may not be
  // written, or when its directory refuses the new file (it does not exist,
  // or may not be written).
  PendingFile(FileSystem& fileSystem, const std::string& path);
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Writes `bytes`, makes them durable and puts the file in place. Throws
  // RuntimeError; the old file then stays as it was.
  void commit(std::string_view bytes);

 private:
  FileSystem& fileSystem_;
  std::string target_;  // the file a symbolic link at the path leads to
  NewFile next_;
};

}  // namespace norvek
