#include "app/output/pending_file.h"

#include <cerrno>

#include "params/file_error.h"

namespace norvek {
namespace {

// A rename would replace a file that may not be written, so its own
// protection is checked first, as the parameter file's save does.
void refuseProtected(const FileStatus& old) {
  if (old.directory) throwFileError(EISDIR, FileOperation::Status);
  if (!old.regular) throwFileError(EINVAL, FileOperation::Status);
  if ((old.mode & 0222) == 0) throwFileError(EACCES, FileOperation::Status);
  if (old.writeRefusal != 0) throwFileError(old.writeRefusal, FileOperation::Status);
}

}  // namespace

PendingFile::PendingFile(FileSystem& fileSystem, const std::string& path)
    : fileSystem_(fileSystem), target_(fileSystem.resolveLinks(path)) {
  const auto old = fileSystem_.status(target_);
  if (old) refuseProtected(*old);
  next_ = fileSystem_.createNextTo(target_, old ? std::optional(old->mode) : std::nullopt);
}

PendingFile::~PendingFile() {
  if (!next_.file) return;
  next_.file.reset();
  fileSystem_.remove(next_.path);
}

void PendingFile::commit(std::string_view bytes) {
  next_.file->write(bytes);
  next_.file->sync();
  next_.file->close();
  fileSystem_.rename(next_.path, target_);
  next_.file.reset();
}

}  // namespace norvek
