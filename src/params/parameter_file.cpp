/*
 * Moves the loop parameters between memory and their one-line file, and supplies defaults. Loading
 * counts fields as it goes, so that an error can name the one that failed; saving goes through
 * WholeFile. ParameterFile ties the two together: the outcome of load() decides whether the next
 * save() replaces the old file or keeps it aside.
 */
#include "params/parameter_file.h"

#include "base/runtime_error.h"
#include "calc/division_ratio.h"
#include "params/field_reader.h"
#include "params/file_number.h"
#include "params/whole_file.h"

namespace norvek {
namespace {

// The target's type picks the overload and so the conversion. The target is assigned last, so a
// field that throws leaves its old value.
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
  // Needs fv and fr, so it comes after both are set.
  p.N = divisionRatio(p.fv, p.fr);
}

void loadParameters(LoopParameters& p, FileSystem& fs, const std::string& path) {
  std::uint16_t field = 0;
  try {
    const auto stream = fs.openForReading(path);
    FieldReader reader(*stream);
    auto next = [&](auto& target) {
      // Counted before the read: a bad third field reports 3, and a failed open still reports 0.
      ++field;
      readInto(reader, target);
    };
    // This order must match the one parameterLine() writes, or values land in the wrong
    // parameters.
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
  try {
    // Built before WholeFile makes a new file, so a value with no text, such as an infinity,
    // throws with the disk untouched.
    const std::string line = parameterLine(p);
    WholeFile file(fs, path);
    file.write(line);
    return file.putInPlace(existing == ExistingFile::KeepAside ? kKeptAsideSuffix
                                                               : std::string_view());
  } catch (RuntimeError& error) {
    error.setSection(ErrorSection::Save);
    throw;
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
  // Skipped when the save throws, so a retry after a failed load still keeps the old file aside.
  existing_ = ExistingFile::Replace;  // what stands there now is this run's own
}

}  // namespace norvek
