#include "app/commands/output_files.h"

#include "app/options/usage_error.h"
#include "params/system_error_text.h"

namespace norvek {

std::unique_ptr<WholeFile> prepareOutput(FileSystem& fileSystem, std::string_view option,
                                         const std::optional<std::string>& path) {
  if (!path) return nullptr;
  try {
    return std::make_unique<WholeFile>(fileSystem, *path, SpecialFiles::WriteInPlace);
  } catch (const RuntimeError& error) {
    throw UsageError(std::string(option) + " " + *path + ": cannot be written (" +
                     fileErrorText(error) + ")");
  }
}

CsvAndPlot prepareCsvAndPlot(FileSystem& fileSystem, bool drawsPng,
                             const std::optional<std::string>& csv,
                             const std::optional<PlotTarget>& plot) {
  if (plot && plot->format == PlotFormat::Png && !drawsPng)
    throw UsageError("--plot " + plot->path + ": this build draws no PNG; name an .svg file");
  CsvAndPlot files;
  files.csv = prepareOutput(fileSystem, "--csv", csv);
  files.plot = prepareOutput(fileSystem, "--plot", plot ? std::optional(plot->path) : std::nullopt);
  return files;
}

}  // namespace norvek
