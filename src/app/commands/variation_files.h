// The files of analyze's variation options, --histogram and --spice: made
// before anything is calculated, as the plots are, and written whole once
// the run is done.
#pragma once

#include <iosfwd>
#include <memory>

#include "app/options/variation_options.h"
#include "app/output/svg_to_png.h"
#include "app/report/network_report.h"
#include "app/report/variation_report.h"
#include "base/loop_parameters.h"
#include "params/file_system.h"
#include "params/whole_file.h"

namespace norvek {

struct VariationFiles {
  std::unique_ptr<WholeFile> histogram;
  std::unique_ptr<WholeFile> spice;
};

// Throws UsageError for a PNG histogram in a build without the renderer and
// for a file that cannot be written.
VariationFiles prepareVariationFiles(const VariationRequest& request, FileSystem& fileSystem,
                                     SvgToPng svgToPng);

// Returns false, with the message on `err`, when a file could not be made
// or written, or the Monte Carlo run had no network to draw from.
bool writeVariationFiles(VariationFiles& files, const VariationRequest& request,
                         const VariationReport& variation, const LoopReport& report,
                         const LoopParameters& inputs, SvgToPng svgToPng, std::ostream& err);

}  // namespace norvek
