#include "params/whole_file.h"

#include <array>
#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>

#include "base/runtime_error.h"
#include "params/file_error.h"

namespace norvek {
namespace {

// Runs one step of the write; a failure gets the step as its point.
template <typename Step>
decltype(auto) at(FileOperation operation, Step step) {
  try {
    return step();
  } catch (const RuntimeError& error) {
    throw RuntimeError(error.number(),
                       {error.location().section, static_cast<std::uint16_t>(operation)},
                       error.systemError());
  }
}

// Replacing the file by rename would succeed where writing it would not, so
// the old file's own protection is checked first. No write bit at all
// protects the file even from root. Each refusal is "Path/File access
// error" or "Permission denied"; the errno is the reason a batch command
// shows.
void refuseProtectedFile(const FileStatus& old) {
  if (old.directory) throwFileError(EISDIR, FileOperation::Status);
  if (!old.regular || old.inherited) throwFileError(EINVAL, FileOperation::Status);
  if ((old.mode & 0222) == 0) throwFileError(EACCES, FileOperation::Status);
  if (old.writeRefusal != 0) throwFileError(old.writeRefusal, FileOperation::Status);
}

// Gives `target` the name `keptAs`, or the first free `keptAs`.N: a file
// kept so before, perhaps by another run at the same time, is never
// replaced. Returns the name it got.
std::string moveAside(FileSystem& fileSystem, const std::string& target,
                      const std::string& keptAs) {
  constexpr int kMostKept = 1000;
  for (int n = 0; n < kMostKept; ++n) {
    std::string name = n == 0 ? keptAs : keptAs + "." + std::to_string(n);
    try {
      fileSystem.renameNoReplace(target, name);
      return name;
    } catch (const RuntimeError& error) {
      if (error.systemError() != EEXIST) throw;
    }
  }
  throwFileError(EEXIST, FileOperation::MoveAside);
}

// Writes the file at `from` to `to`, makes it durable and closes it.
void copyInto(FileSystem& fileSystem, const std::string& from, OutputFile& to) {
  const std::unique_ptr<InputStream> in = fileSystem.openForReading(from);
  std::array<char, 65536> buffer{};
  while (const std::size_t n = in->read(buffer)) to.write(std::string_view(buffer.data(), n));
  to.sync();
  to.close();
}

}  // namespace

WholeFile::WholeFile(FileSystem& fileSystem, const std::string& path, SpecialFiles specialFiles)
    : fileSystem_(fileSystem) {
  const std::optional<FileStatus> old = at(FileOperation::Status, [&] {
    target_ = fileSystem_.resolveLinks(path);
    return fileSystem_.status(target_);
  });
  oldFile_ = old.has_value();
  // A pipe, a device or an inherited descriptor is opened as it stands; its
  // own permissions decide.
  const bool special = old && (old->inherited || (!old->regular && !old->directory));
  if (special && specialFiles == SpecialFiles::WriteInPlace) {
    file_ = at(FileOperation::OpenInPlace, [&] { return fileSystem_.openInPlace(target_); });
    return;
  }
  if (old) at(FileOperation::Status, [&] { refuseProtectedFile(*old); });
  NewFile next = at(FileOperation::Create, [&] {
    return fileSystem_.createNextTo(target_, old ? std::optional(old->mode) : std::nullopt);
  });
  file_ = std::move(next.file);
  newPath_ = std::move(next.path);
  if (old) {
    fileSystem_.giveOwner(newPath_, *old);
    oldMode_ = old->mode;
    oldLinks_ = old->links;
  }
}

WholeFile::~WholeFile() {
  file_.reset();
  if (!newPath_.empty() && !placed_) fileSystem_.remove(newPath_);
}

void WholeFile::append(std::string_view bytes) {
  at(FileOperation::Write, [&] { file_->write(bytes); });
}

void WholeFile::write(std::string_view bytes) {
  at(FileOperation::Write, [&] { file_->write(bytes); });
  if (!newPath_.empty()) at(FileOperation::Sync, [&] { file_->sync(); });
  at(FileOperation::Close, [&] { file_->close(); });
  file_.reset();
}

std::optional<std::string> WholeFile::putInPlace(std::string_view keepOldWithSuffix) {
  if (newPath_.empty()) return std::nullopt;
  std::optional<std::string> keptAs;
  if (oldFile_ && !keepOldWithSuffix.empty()) {
    keptAs = at(FileOperation::MoveAside, [&] {
      return moveAside(fileSystem_, target_, target_ + std::string(keepOldWithSuffix));
    });
  }
  if (!keptAs && oldLinks_ > 1) {
    overwriteInPlace();
  } else {
    at(FileOperation::Rename, [&] { fileSystem_.rename(newPath_, target_); });
    placed_ = true;
  }
  return keptAs;
}

void WholeFile::overwriteInPlace() {
  NewFile copy =
      at(FileOperation::Create, [&] { return fileSystem_.createNextTo(target_, oldMode_); });
  try {
    at(FileOperation::Create, [&] { copyInto(fileSystem_, target_, *copy.file); });
  } catch (const RuntimeError&) {
    copy.file.reset();
    fileSystem_.remove(copy.path);
    throw;
  }
  copy.file.reset();
  try {
    at(FileOperation::Write,
       [&] { copyInto(fileSystem_, newPath_, *fileSystem_.openToOverwrite(target_)); });
  } catch (const RuntimeError&) {
    // Should the copy not go back either, it stays beside the file.
    try {
      copyInto(fileSystem_, copy.path, *fileSystem_.openToOverwrite(target_));
      fileSystem_.remove(copy.path);
    } catch (const RuntimeError&) {
    }
    throw;
  }
  fileSystem_.remove(copy.path);
}

void WholeFile::commit(std::string_view bytes) {
  write(bytes);
  putInPlace();
}

void writeWholeFile(FileSystem& fileSystem, const std::string& path, std::string_view bytes,
                    SpecialFiles special) {
  WholeFile(fileSystem, path, special).commit(bytes);
}

}  // namespace norvek
