#include "app/commands/analyze_command.h"

#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/commands/calc_command.h"
#include "app/commands/input_doubts.h"
#include "app/commands/output_files.h"
#include "app/commands/variation_files.h"
#include "app/options/usage_error.h"
#include "app/output/analyze_json.h"
#include "app/output/analyze_plots.h"
#include "app/output/analyze_table.h"
#include "app/output/variation_table.h"
#include "calculation/failure_description.h"
#include "calculation/warnings.h"
#include "params/whole_file.h"

namespace norvek {
namespace {

struct PlotOutput {
  const PlotTarget& target;
  std::unique_ptr<WholeFile> file;
};

// Every plot file is made before anything is calculated, so that a path
// that cannot be written stops the run before any file is.
std::vector<PlotOutput> preparePlots(const AnalyzeRequest& request, FileSystem& fileSystem,
                                     const std::string& parameterFile) {
  std::vector<NamedFile> named{{"--file", parameterFile}};
  for (const PlotTarget* target : request.plots()) named.push_back({target->option, target->path});
  if (const auto& histogram = request.variation.histogram)
    named.push_back({"--histogram", histogram->path});
  if (const auto& spice = request.variation.spice) named.push_back({"--spice", *spice});
  refuseSameFiles(fileSystem, named);
  std::vector<PlotOutput> plots;
  for (const PlotTarget* target : request.plots())
    plots.push_back({*target, prepareOutput(fileSystem, target->option, target->path)});
  return plots;
}

// The Bode and step plots overlay every network that was analysed, the
// Bode plot with each one's band over the corners; the noise plot shows the
// sources of the first.
Plot plotOf(PlotKind kind, std::span<const PlottedNetwork> plotted, const LoopReport& report,
            const VariationReport& variation) {
  switch (kind) {
    case PlotKind::Bode:
      return makeBodePlot(
          bodePlotData(plotted, report, variation.corners ? &*variation.corners : nullptr));
    case PlotKind::Step:
      return makeStepPlot(stepPlotData(plotted, report));
    case PlotKind::Noise:
      return makeNoisePlot(noisePlotData(plotted.front(), report));
    case PlotKind::Sweep:  // sweep's and optimize's own
      break;
  }
  return {};
}

// Returns false, with the message on `err`, when a plot could not be made
// or written.
bool writePlots(std::vector<PlotOutput>& plots, const LoopReport& report,
                const VariationReport& variation, SvgToPng svgToPng, std::ostream& err) {
  if (plots.empty()) return true;
  const std::vector<PlottedNetwork> plotted = plottedNetworks(report);
  if (plotted.empty()) {
    err << "norvek: no network can be analysed, so there is nothing to plot\n";
    return false;
  }
  // All files are made first, and put in place only when every one is.
  std::vector<std::string> bytes;
  try {
    for (const PlotOutput& plot : plots)
      bytes.push_back(plotFile(plotOf(plot.target.kind, plotted, report, variation),
                               plot.target.format, svgToPng));
  } catch (const std::runtime_error& error) {  // SvgRenderError, ModuleError
    err << "norvek: the plot could not be drawn: " << error.what() << '\n';
    return false;
  }
  for (std::size_t i = 0; i < plots.size(); ++i)
    if (!commitOutput(*plots[i].file, plots[i].target.path, bytes[i], err)) return false;
  return true;
}

}  // namespace

int runAnalyzeCommand(const AnalyzeOptions& options, const CommandContext& context) {
  FileSystem& fileSystem = context.fileSystem;
  std::ostream& out = context.out;
  std::ostream& err = context.err;
  const SvgToPng svgToPng = context.svgToPng;
  const AnalyzeRequest request = readAnalyzeRequest(options, &fileSystem);
  for (const PlotTarget* plot : request.plots()) {
    if (plot->format == PlotFormat::Png && svgToPng == nullptr)
      throw UsageError(plot->option + " " + plot->path +
                       ": this build draws no PNG; name an .svg file");
  }
  const std::vector<InputValue> values = readValueOptions(options.values);
  std::vector<PlotOutput> plots = preparePlots(request, fileSystem, options.values.file);
  VariationFiles variationFiles = prepareVariationFiles(request.variation, fileSystem, svgToPng);

  const std::string& path = options.values.file;
  const Calculation calculation = calculate(fileSystem, path, values);
  std::vector<std::string> warnings =
      calculationWarnings(calculation, path, WarningScope::Analysis);
  // A failed calculation has no classic network, and its inputs may be the
  // very cause: nothing is analysed.
  const LoopReport report =
      calculation.failure ? LoopReport{} : reportNetworks(request, calculation);
  const VariationReport variation =
      calculation.failure ? VariationReport{}
                          : reportVariation(request.variation, report, request.sources.size(),
                                            calculation.parameters);
  warnings.insert(warnings.end(), request.warnings.begin(), request.warnings.end());
  for (std::string& doubt : inputDoubts(request, calculation, &report))
    warnings.push_back(std::move(doubt));
  for (const std::string& warning : warnings) err << "norvek: " << warning << '\n';
  if (options.json) {
    writeAnalyzeJson(out, calculation, report, warnings, &request.variation, &variation);
  } else if (!calculation.failure) {
    writeAnalyzeTable(out, report);
    writeVariationTable(out, report, variation);
  }
  if (calculation.failure) {
    err << "norvek: " << describeFailure(*calculation.failure, calculation.parameters, path)
        << '\n';
    return kExitRunTimeError;
  }
  out.flush();  // before a file that is standard output too (--spice /dev/stdout)
  const bool plotted = writePlots(plots, report, variation, svgToPng, err);
  const bool varied = writeVariationFiles(variationFiles, request.variation, variation, report,
                                          calculation.parameters, svgToPng, err);
  return plotted && varied ? 0 : kExitRunTimeError;
}

}  // namespace norvek
