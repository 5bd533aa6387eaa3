#include "app/commands/output_files.h"

#include <ostream>
#include <vector>

#include "app/options/usage_error.h"
#include "params/system_error_text.h"

namespace norvek {

void refuseSameFiles(FileSystem& fileSystem, std::span<const NamedFile> files) {
  std::vector<std::optional<FileIdentity>> identities;
  for (const NamedFile& file : files)
    identities.push_back(file.path.empty() ? std::nullopt : fileSystem.identity(file.path));
  for (std::size_t i = 0; i < files.size(); ++i) {
    for (std::size_t j = i + 1; j < files.size(); ++j) {
      if (identities[i] && identities[i] == identities[j])
        throw UsageError(std::string(files[i].option) + " " + files[i].path + " and " +
                         std::string(files[j].option) + " " + files[j].path +
                         " name the same file");
    }
  }
}

std::unique_ptr<WholeFile> prepareOutput(FileSystem& fileSystem, std::string_view option,
                                         const std::string& path) {
  // Else the new file would be made in the working directory, and only
  // putting it in place would fail, once everything is computed.
  if (path.empty()) throw UsageError(std::string(option) + ": an empty name names no file");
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
                             const std::string& parameterFile,
                             const std::optional<std::string>& csv,
                             const std::optional<PlotTarget>& plot) {
  if (plot && plot->format == PlotFormat::Png && !drawsPng)
    throw UsageError("--plot " + plot->path + ": this build draws no PNG; name an .svg file");
  std::vector<NamedFile> named{{"--file", parameterFile}};
  if (csv) named.push_back({"--csv", *csv});
  if (plot) named.push_back({"--plot", plot->path});
  refuseSameFiles(fileSystem, named);
  CsvAndPlot files;
  files.csv = prepareOutput(fileSystem, "--csv", csv);
  files.plot = prepareOutput(fileSystem, "--plot", plot ? std::optional(plot->path) : std::nullopt);
  return files;
}

}  // namespace norvek
