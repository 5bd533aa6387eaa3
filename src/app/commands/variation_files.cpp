/*
 * Reserves the histogram and SPICE outputs before the run and fills them after it.
 * prepareVariationFiles has to come first: writeVariationFiles goes by the handles made there, not
 * by the request, to decide what to commit. Problems found before the run are thrown as
 * UsageError, while later ones go to `err` as text and into the returned bool.
 */
#include "app/commands/variation_files.h"

#include <ostream>
#include <stdexcept>

#include "app/commands/output_files.h"
#include "app/options/usage_error.h"
#include "app/output/spice_netlist.h"
#include "app/output/variation_plots.h"

namespace norvek {

VariationFiles prepareVariationFiles(const VariationRequest& request, FileSystem& fileSystem,
                                     SvgToPng svgToPng) {
  VariationFiles files;
  if (request.histogram) {
    if (request.histogram->png && svgToPng == nullptr)
      throw UsageError("--histogram " + request.histogram->path +
                       ": this build draws no PNG; name an .svg file");
    files.histogram = prepareOutput(fileSystem, "--histogram", request.histogram->path);
  }
  files.spice = prepareOutput(fileSystem, "--spice", request.spice);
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
  // The handle stands in for request.histogram, which is dereferenced below, so both functions
  // must be given the same request.
  if (files.histogram && variation.tolerance) {
    std::string bytes;
    try {
      bytes = histogramFile(histogramData(report, *variation.tolerance), request.histogram->png,
                            svgToPng);
    } catch (const std::runtime_error& error) {  // SvgRenderError, ModuleError
      err << "norvek: the histogram could not be drawn: " << error.what() << '\n';
      return false;
    }
    // The commit stands to the left of && so that it runs even when `ok` is already false.
    ok = commitOutput(*files.histogram, request.histogram->path, bytes, err) && ok;
  }
  if (files.spice)
    ok = commitOutput(*files.spice, *request.spice, spiceNetlist(inputs, report), err) && ok;
  return ok;
}

}  // namespace norvek
