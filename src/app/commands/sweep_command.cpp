#include "app/commands/sweep_command.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/explore/ordered_map.h"
#include "analysis/explore/sweep_grid.h"
#include "app/commands/calc_command.h"
#include "app/commands/input_doubts.h"
#include "app/commands/output_files.h"
#include "app/commands/stop_signals.h"
#include "app/options/usage_error.h"
#include "app/output/progress_bar.h"
#include "app/output/sweep_plots.h"
#include "app/output/sweep_rows.h"
#include "base/shortest_text.h"
#include "calculation/failure_description.h"
#include "calculation/warnings.h"
#include "params/system_error_text.h"

namespace norvek {
namespace {

// Rows are handed on in parts of about this size.
constexpr std::size_t kFlushBytes = 1 << 16;
// Points a worker takes at once: enough to keep the hand-over rare, few
// enough that the rows in flight (four chunks a thread) stay small: a CSV
// row is some 150 bytes, a JSON line over a kilobyte.
constexpr std::size_t kCsvChunk = 1024;
constexpr std::size_t kJsonChunk = 128;

// A chunk of consecutive points, formatted by the worker that evaluated
// them: the calling thread only writes the text and adds the plotted values.
struct Rows {
  std::string text;
  std::vector<SweepPlotValues::Point> plotted;
};

// A signal asked the sweep to stop, after the rows already handed on.
struct Stopped {
  int signal;
};

// Where the rows go: standard output, or the --csv file streamed in parts.
// Only whole rows are handed on, so that a stopped sweep leaves none cut.
class RowSink {
 public:
  RowSink(std::ostream& out, WholeFile* file) : out_(out), file_(file) {}
  void add(const std::string& text) {
    // A chunk's rows are big enough to go as they are, without a copy.
    if (buffer_.empty() && text.size() >= kFlushBytes) return write(text);
    buffer_ += text;
    if (buffer_.size() >= kFlushBytes) flush();
  }
  void flush() {
    write(buffer_);
    buffer_.clear();
  }
  void finish() {
    if (file_) {
      file_->commit(buffer_);
    } else {
      write(buffer_);
    }
    buffer_.clear();
  }
  // On standard output the rows so far stay; a file being made is left
  // unfinished, to be removed.
  void stop() {
    if (!file_) write(buffer_);
    buffer_.clear();
  }

 private:
  void write(const std::string& text) {
    if (file_) {
      file_->append(text);
    } else {
      out_ << text << std::flush;
      if (!out_) throw OutputStreamError();
    }
  }

  std::ostream& out_;
  WholeFile* file_;
  std::string buffer_;
};

double gridPointCount(const std::vector<VaryOption>& varied) {
  std::vector<analysis::GridAxis> axes;
  for (const VaryOption& v : varied) axes.push_back(v.axis);
  return analysis::gridPointCount(axes);
}

// A grid too large to be swept is refused before anything is loaded, by
// its size as the user would count it.
void refuseHugeGrid(const std::vector<VaryOption>& varied) {
  const double points = gridPointCount(varied);
  if (points > static_cast<double>(analysis::kMostGridPoints))
    throw UsageError("--vary: the grid has " + shortestText(points) +
                     " points; a sweep takes at most 2^40 (" +
                     std::to_string(analysis::kMostGridPoints) + ")");
}

// A plot keeps every point until the sweep ends: past these it would hold
// more memory than the plot can show detail, and librsvg refuses a PNG's
// SVG past about 300000 (its limits on elements and on an attribute).
constexpr std::size_t kMostPlottedPoints = 1000000;
constexpr std::size_t kMostPngPoints = 250000;

// Refused before anything is loaded, rather than failing after the sweep;
// a grid this small is counted exactly.
void refuseHugePlot(const std::vector<VaryOption>& varied, const PlotTarget& plot) {
  const double points = gridPointCount(varied);
  const bool png = plot.format == PlotFormat::Png;
  const std::size_t most = png ? kMostPngPoints : kMostPlottedPoints;
  if (points > static_cast<double>(most))
    throw UsageError("--plot " + plot.path + ": the grid has " +
                     std::to_string(static_cast<std::uint64_t>(points)) + " points; a plot" +
                     (png ? " as PNG" : "") + " shows at most " + std::to_string(most));
}

}  // namespace

int runSweepCommand(const SweepOptions& options, const CommandContext& context) {
  const StopSignals stopSignals;  // before any file is made, so that each is removed
  const SweepRequest request = readSweepRequest(options, &context.fileSystem);
  refuseHugeGrid(request.axes);
  if (request.plot) refuseHugePlot(request.axes, *request.plot);  // after the grid's own limit
  const std::vector<InputValue> values = readValueOptions(options.analyze.values);
  auto [csvFile, plotFile] =
      prepareCsvAndPlot(context.fileSystem, context.svgToPng != nullptr,
                        options.analyze.values.file, request.csv, request.plot);

  const std::string& path = options.analyze.values.file;
  const Calculation base = calculate(context.fileSystem, path, values);
  for (const std::string& w :
       calculationWarnings(base, path, WarningScope::Analysis, variedInputs(request.axes)))
    context.err << "norvek: " << w << '\n';
  for (const std::string& w : inputDoubts(request.analyze, base, nullptr, request.axes))
    context.err << "norvek: " << w << '\n';
  // The grid's values replace some inputs, not the ones whose coupling
  // failed before them: such a failure ends the run as it ends calc.
  if (stoppedAtCoupling(base)) {
    context.err << "norvek: " << describeFailure(*base.failure, base.parameters, path) << '\n';
    return kExitRunTimeError;
  }

  std::vector<analysis::GridAxis> axes;
  PointSetup setup{base.parameters,
                   {},
                   request.figures.empty() ? nullptr : &request.analyze,
                   stepsFor(request.figures)};
  SweepColumns columns;
  for (const VaryOption& v : request.axes) {
    axes.push_back(v.axis);
    setup.inputs.push_back(v.input);
  }
  columns.inputs = setup.inputs;
  if (setup.networks) columns.networks = networkNames(request.analyze);
  columns.figures = request.figures;
  const analysis::SweepGrid grid(axes);
  std::optional<SweepPlotValues> plot;
  if (request.plot) plot.emplace(request, columns);

  RowSink sink(context.out, csvFile.get());
  if (!request.json) sink.add(sweepCsvHeader(columns));
  ProgressBar progress(context.err, grid.size(), context.errIsTerminal);
  const std::size_t chunk = request.json ? kJsonChunk : kCsvChunk;
  try {
    analysis::orderedChunkMap(
        grid.size(), {request.threads, chunk, 0},
        [&](std::size_t first, std::size_t last) {
          Rows rows;
          for (std::size_t i = first; i < last; ++i) {
            // The workers stop too, so that the run ends within a point.
            if (const int signal = stopSignals.received()) throw Stopped{signal};
            const std::vector<double> at = grid.values(i);
            const SweepPoint point = evaluatePoint(setup, at);
            if (request.json) {
              appendJsonRow(rows.text, columns, point);
            } else {
              appendCsvRow(rows.text, columns, point);
            }
            if (plot) rows.plotted.push_back(plot->of(point));
          }
          return rows;
        },
        [&](std::size_t first, Rows rows) {
          if (const int signal = stopSignals.received()) throw Stopped{signal};
          sink.add(rows.text);
          if (plot)
            for (const SweepPlotValues::Point& p : rows.plotted) plot->add(p);
          progress.update(std::min(grid.size(), first + chunk));
        });
    progress.finish();
    sink.finish();
  } catch (const Stopped& stopped) {
    progress.finish();
    sink.stop();
    return exitOnSignal(stopped.signal);
  } catch (const OutputStreamError&) {
    progress.finish();
    throw;
  } catch (const RuntimeError& error) {
    progress.finish();
    context.err << "norvek: " << fileErrorText(error) << " while writing "
                << (request.csv ? *request.csv : std::string("the output")) << '\n';
    return kExitRunTimeError;
  }
  // A signal after the last row still ends the run as it asked, the plot
  // left unmade.
  if (const int signal = stopSignals.received()) return exitOnSignal(signal);
  if (plot) {
    try {
      plotFile->commit(plot->file(request.plot->format, context.svgToPng));
    } catch (const RuntimeError& error) {
      context.err << "norvek: " << fileErrorText(error) << " while writing " << request.plot->path
                  << '\n';
      return kExitRunTimeError;
    } catch (const std::runtime_error& error) {  // SvgRenderError, ModuleError
      context.err << "norvek: the plot could not be drawn: " << error.what() << '\n';
      return kExitRunTimeError;
    }
  }
  return 0;
}

}  // namespace norvek
