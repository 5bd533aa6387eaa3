// The parameter file: the ten inputs kept between runs as one line of text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/loop_parameters.h"
#include "params/file_system.h"

namespace norvek {

inline constexpr std::string_view kParameterFileName = "norvek1.dat";

// fv 500 MHz, fr 12.5 kHz, Att 20 dB, Ip 3 mA, B 1 kHz, Kv 11.8 MHz/V,
// ph 45 degrees, fe 1 kHz, fh 100 kHz, and N from fv and fr (40000).
void applyDefaults(LoopParameters& parameters);

// Reads the ten values in file order, storing each field as soon as it is
// read, so a failure leaves the fields before it changed. Throws
// RuntimeError on any failure, located at point 0 for opening the file and
// at the field's position (1 to 10) for reading and converting it; the
// section is left to the caller.
void loadParameters(LoopParameters& parameters, FileSystem& fs,
                    const std::string& path = std::string(kParameterFileName));

// What a save does with the file that stands at its path.
enum class ExistingFile : std::uint8_t {
  Replace,    // the new file takes its place
  KeepAside,  // it is renamed to <path>.bad first, or <path>.bad.N past older ones
};

inline constexpr std::string_view kKeptAsideSuffix = ".bad";

// Writes parameterLine(parameters) to a new file beside `path` with the old
// file's permissions, makes it durable and renames it over `path`, so that a
// failure at any step leaves the old file as it was; the new file is then
// removed. A symbolic link is followed: its final target is replaced and the
// link stays. An existing file that may not be written (no write permission
// for this user, no write bit at all, immutable, or on a read-only disk) or
// that is not a plain file is refused before anything is written. Throws
// RuntimeError located at section ErrorSection::Save, point = the FileOperation
// that failed. With ExistingFile::KeepAside an old file (for a link, its
// target) gets kKeptAsideSuffix appended to its name (and ".N", the first
// free number, when an older one has that name) just before the new one
// takes its place, and stays so named if that last step fails. Returns
// the name the old file was kept under, when it was kept aside.
std::optional<std::string> saveParameters(const LoopParameters& parameters, FileSystem& fs,
                                          const std::string& path = std::string(kParameterFileName),
                                          ExistingFile existing = ExistingFile::Replace);

// The parameter file of one run, loaded at its start and saved at its end.
// A file that this run did not load (it could not be read, or it appeared
// after a failed load) holds values nobody has seen: the first save keeps
// it as <path>.bad before replacing it, so that they are not lost.
class ParameterFile {
 public:
  explicit ParameterFile(FileSystem& fs, std::string path = std::string(kParameterFileName))
      : fs_(fs), path_(std::move(path)) {}

  // loadParameters; a failure is remembered for the save, then rethrown.
  void load(LoopParameters& parameters);
  // saveParameters, keeping a file this run did not load aside first.
  void save(const LoopParameters& parameters);

 private:
  FileSystem& fs_;
  std::string path_;
  ExistingFile existing_ = ExistingFile::Replace;
};

}  // namespace norvek
