#include "params/parameter_file.h"

#include <cerrno>

#include "base/runtime_error.h"
#include "calc/division_ratio.h"
#include "params/field_reader.h"
#include "params/file_error.h"
#include "params/file_number.h"

namespace norvek {
namespace {

void readInto(FieldReader& reader, double& target) {
  FileNumberParser parser;
  reader.readField(parser);
  target = parser.doubleValue();
}

void readInto(FieldReader& reader, float& target) {
  FileNumberParser parser;
  reader.readField(parser);
  target = parser.singleValue();
}

void readInto(FieldReader& reader, std::int32_t& target) {
  FileNumberParser parser;
  reader.readField(parser);
  target = parser.integerValue();
}

// Replacing the file by rename would succeed where writing it would not, so
// the old file's own protection is checked first.
void refuseProtectedFile(const FileStatus& old) {
  // No write bit at all protects the file even from root. Each refusal is
  // "Path/File access error"; the errno is the reason a batch command shows.
  if (old.directory) throwFileError(EISDIR, FileOperation::Status);
  if (!old.regular) throwFileError(EINVAL, FileOperation::Status);
  if ((old.mode & 0222) == 0) throwFileError(EACCES, FileOperation::Status);
  if (old.writeRefusal != 0) throwFileError(old.writeRefusal, FileOperation::Status);
}

std::string keptAsideName(const std::string& target) {
  return target + std::string(kKeptAsideSuffix);
}

// Renames the finished new file over `target`. An old file to be kept is
// renamed aside first, as late as this, so that every failure before leaves
// it where it was. Should the last rename fail, it stays kept aside.
template <typename Step>
void putInPlace(FileSystem& fs, const std::string& next, const std::string& target, bool keepAside,
                Step step) {
  if (keepAside) {
    step(FileOperation::MoveAside);
    fs.rename(target, keptAsideName(target));
  }
  step(FileOperation::Rename);
  fs.rename(next, target);
}

}  // namespace

void applyDefaults(LoopParameters& p) {
  p.fv = 500;
  p.fr = 12.5;
  p.Att = 20;
  p.Ip = 3;
  p.B = 1;
  p.Kv = 11.8f;
  p.ph = 45;
  p.fe = 1;
  p.fh = 100;
  p.N = divisionRatio(p.fv, p.fr);
}

void loadParameters(LoopParameters& p, FileSystem& fs, const std::string& path) {
  std::uint16_t field = 0;
  try {
    const auto stream = fs.openForReading(path);
    FieldReader reader(*stream);
    auto next = [&](auto& target) {
      ++field;
      readInto(reader, target);
    };
    next(p.fv);
    next(p.fr);
    next(p.Att);
    next(p.Ip);
    next(p.B);
    next(p.N);
    next(p.Kv);
    next(p.ph);
    next(p.fe);
    next(p.fh);
  } catch (const RuntimeError& error) {
    throw RuntimeError(error.number(), {error.location().section, field}, error.systemError());
  }
}

std::optional<std::string> saveParameters(const LoopParameters& p, FileSystem& fs,
                                          const std::string& path, ExistingFile existing) {
  std::uint16_t point = 0;
  auto step = [&point](FileOperation operation) { point = static_cast<std::uint16_t>(operation); };
  try {
    const std::string line = parameterLine(p);
    step(FileOperation::Status);
    const std::string target = fs.resolveLinks(path);
    const auto old = fs.status(target);
    if (old) refuseProtectedFile(*old);

    step(FileOperation::Create);
    NewFile next = fs.createNextTo(target, old ? std::optional(old->mode) : std::nullopt);
    try {
      step(FileOperation::Write);
      next.file->write(line);
      step(FileOperation::Sync);
      next.file->sync();
      step(FileOperation::Close);
      next.file->close();
      const bool keepAside = old && existing == ExistingFile::KeepAside;
      putInPlace(fs, next.path, target, keepAside, step);
      if (keepAside) return keptAsideName(target);
    } catch (...) {
      next.file.reset();
      fs.remove(next.path);
      throw;
    }
    return std::nullopt;
  } catch (const RuntimeError& error) {
    throw RuntimeError(error.number(), {ErrorSection::Save, point}, error.systemError());
  }
}

void ParameterFile::load(LoopParameters& parameters) {
  try {
    loadParameters(parameters, fs_, path_);
    existing_ = ExistingFile::Replace;
  } catch (...) {
    existing_ = ExistingFile::KeepAside;
    throw;
  }
}

void ParameterFile::save(const LoopParameters& parameters) {
  saveParameters(parameters, fs_, path_, existing_);
  existing_ = ExistingFile::Replace;  // what stands there now is this run's own
}

}  // namespace norvek
