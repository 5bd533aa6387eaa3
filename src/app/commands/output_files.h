// The files the batch commands write: each made before anything is
// computed, so that a path that cannot be written is a usage error and no
// file is written at all; written whole, streamed in parts where long.
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/options/analyze_options.h"
#include "base/runtime_error.h"
#include "params/whole_file.h"

namespace norvek {

// An option that names a file the run reads or writes, and that name.
struct NamedFile {
  std::string_view option;
  std::string path;
};

// A usage error naming both when two of `files` are one file, however
// they are spelled ("./", a link): else one output would overwrite the
// parameter file or another output.
void refuseSameFiles(FileSystem& fileSystem, std::span<const NamedFile> files);

// The new file for `path` of `option`, or a usage error saying why it
// cannot be written (an empty name among them); nothing without a path. A named pipe, a device or
// /dev/stdout is written where it stands.
std::unique_ptr<WholeFile> prepareOutput(FileSystem& fileSystem, std::string_view option,
                                         const std::string& path);
std::unique_ptr<WholeFile> prepareOutput(FileSystem& fileSystem, std::string_view option,
                                         const std::optional<std::string>& path);

// Writes the file of `path` and puts it in place; false, with the message
// on `err`, when that fails.
bool commitOutput(WholeFile& file, const std::string& path, std::string_view bytes,
                  std::ostream& err);

// A sweep's or an optimisation's CSV and plot files, both made before
// anything is computed; a PNG plot is refused where this build draws none,
// and so is a file that is another or the parameter file.
struct CsvAndPlot {
  std::unique_ptr<WholeFile> csv;
  std::unique_ptr<WholeFile> plot;
};
CsvAndPlot prepareCsvAndPlot(FileSystem& fileSystem, bool drawsPng,
                             const std::string& parameterFile,
                             const std::optional<std::string>& csv,
                             const std::optional<PlotTarget>& plot);

}  // namespace norvek
