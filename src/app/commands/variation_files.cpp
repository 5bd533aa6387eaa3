#include "app/commands/variation_files.h"

#include <ostream>
#include <stdexcept>

#include "app/options/usage_error.h"
#include "app/output/spice_netlist.h"
#include "app/output/variation_plots.h"
#include "base/runtime_error.h"
#include "params/system_error_text.h"

namespace norvek {
namespace {

std::unique_ptr<WholeFile> prepare(FileSystem& fileSystem, std::string_view option,
                                   const std::string& path) {
  try {
    return std::make_unique<WholeFile>(fileSystem, path, SpecialFiles::WriteInPlace);
  } catch (const RuntimeError& error) {
    throw UsageError(std::string(option) + " " + path + ": cannot be written (" +
                     fileErrorText(error) + ")");
  }
}

bool commit(WholeFile& file, const std::string& path, const std::string& bytes, std::ostream& err) {
  try {
    file.commit(bytes);
    return true;
  } catch (const RuntimeError& error) {
    err << "norvek: " << fileErrorText(error) << " while writing " << path << '\n';
    return false;
  }
}

}  // namespace

VariationFiles prepareVariationFiles(const VariationRequest& request, FileSystem& fileSystem,
                                     SvgToPng svgToPng) {
  VariationFiles files;
  if (request.histogram) {
    if (request.histogram->png && svgToPng == nullptr)
      throw UsageError("--histogram " + request.histogram->path +
                       ": this build draws no PNG; name an .svg file");
    files.histogram = prepare(fileSystem, "--histogram", request.histogram->path);
  }
  if (request.spice) files.spice = prepare(fileSystem, "--spice", *request.spice);
  return files;
}

bool writeVariationFiles(VariationFiles& files, const VariationRequest& request,
                         const VariationReport& variation, const LoopReport& report,
                         const LoopParameters& inputs, SvgToPng svgToPng, std::ostream& err) {
  bool ok = true;
  if (request.tolerance && !variation.tolerance) {
    err << "norvek: no network can be analysed, so there are no parts to vary\n";
    ok = false;
  }
  if (files.histogram && variation.tolerance) {
    std::string bytes;
    try {
      bytes = histogramFile(histogramData(report, *variation.tolerance), request.histogram->png,
                            svgToPng);
    } catch (const std::runtime_error& error) {  // SvgRenderError, ModuleError
      err << "norvek: the histogram could not be drawn: " << error.what() << '\n';
      return false;
    }
    ok = commit(*files.histogram, request.histogram->path, bytes, err) && ok;
  }
  if (files.spice)
    ok = commit(*files.spice, *request.spice, spiceNetlist(inputs, report), err) && ok;
  return ok;
}

}  // namespace norvek
