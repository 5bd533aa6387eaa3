#include "app/commands/output_files.h"

#include <ostream>

#include "app/options/usage_error.h"
#include "params/system_error_text.h"

namespace norvek {

std::unique_ptr<WholeFile> prepareOutput(FileSystem& fileSystem, std::string_view option,
                                         const std::string& path) {
  try {
    return std::make_unique<WholeFile>(fileSystem, path, SpecialFiles::WriteInPlace);
  } catch (const RuntimeError& error) {
    throw UsageError(std::string(option) + " " + path + ": cannot be written (" +
                     fileErrorText(error) + ")");
  }
}

std::unique_ptr<WholeFile> prepareOutput(FileSystem& fileSystem, std::string_view option,
                                         const std::optional<std::string>& path) {
  return path ? prepareOutput(fileSystem, option, *path) : nullptr;
}

bool commitOutput(WholeFile& file, const std::string& path, std::string_view bytes,
                  std::ostream& err) {
  try {
    file.commit(bytes);
    return true;
  } catch (const RuntimeError& error) {
    err << "norvek: " << fileErrorText(error) << " while writing " << path << '\n';
    return false;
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
