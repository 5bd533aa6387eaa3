// The files sweep and optimize write: each made before anything is
// computed, so that a path that cannot be written is a usage error and no
// file is written at all; written whole, streamed in parts where long.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/options/analyze_options.h"
#include "base/runtime_error.h"
#include "params/whole_file.h"

namespace norvek {

// The new file for `path` of `option`, or a usage error saying why it
// cannot be written; nothing without a path.
std::unique_ptr<WholeFile> prepareOutput(FileSystem& fileSystem, std::string_view option,
                                         const std::optional<std::string>& path);

// A sweep's or an optimisation's CSV and plot files, both made before
// anything is computed; a PNG plot is refused where this build draws none.
struct CsvAndPlot {
  std::unique_ptr<WholeFile> csv;
  std::unique_ptr<WholeFile> plot;
};
CsvAndPlot prepareCsvAndPlot(FileSystem& fileSystem, bool drawsPng,
                             const std::optional<std::string>& csv,
                             const std::optional<PlotTarget>& plot);

}  // namespace norvek
