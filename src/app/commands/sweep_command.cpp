#include "app/commands/sweep_command.h"

#include <ostream>
#include <string>
#include <vector>

#include "analysis/explore/ordered_map.h"
#include "analysis/explore/sweep_grid.h"
#include "app/commands/calc_command.h"
#include "app/commands/input_doubts.h"
#include "app/commands/output_files.h"
#include "app/options/usage_error.h"
#include "app/output/progress_bar.h"
#include "app/output/sweep_plots.h"
#include "app/output/sweep_rows.h"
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

struct Row {
  std::string text;
  std::vector<double> plotted;
};

// Where the rows go: standard output, or the --csv file streamed in parts.
class RowSink {
 public:
  RowSink(std::ostream& out, WholeFile* file) : out_(out), file_(file) {}
  void add(const std::string& text) {
    buffer_ += text;
    if (buffer_.size() >= kFlushBytes) flush();
  }
  void flush() {
    if (file_) {
      file_->append(buffer_);
    } else {
      out_ << buffer_;
    }
    buffer_.clear();
  }
  void finish() {
    if (file_) {
      file_->commit(buffer_);
    } else {
      out_ << buffer_ << std::flush;
    }
    buffer_.clear();
  }

 private:
  std::ostream& out_;
  WholeFile* file_;
  std::string buffer_;
};

}  // namespace

int runSweepCommand(const SweepOptions& options, const RunContext& context) {
  const SweepRequest request = readSweepRequest(options);
  const std::vector<InputValue> values = readValueOptions(options.analyze.values);
  auto [csvFile, plotFile] =
      prepareCsvAndPlot(context.fileSystem, context.svgToPng != nullptr, request.csv, request.plot);

  const std::string& path = options.analyze.values.file;
  const Calculation base = calculate(context.fileSystem, path, values);
  for (const std::string& w : calculationWarnings(base, path, WarningScope::Analysis))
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
  try {
    analysis::orderedMap(
        grid.size(), {request.threads, request.json ? kJsonChunk : kCsvChunk, 0},
        [&](std::size_t i) {
          const std::vector<double> at = grid.values(i);
          const SweepPoint point = evaluatePoint(setup, at);
          Row row;
          if (request.json) {
            appendJsonRow(row.text, columns, point);
          } else {
            appendCsvRow(row.text, columns, point);
          }
          if (plot) row.plotted = plot->of(point);
          return row;
        },
        [&](std::size_t i, Row row) {
          sink.add(row.text);
          if (plot) plot->add(row.plotted);
          progress.update(i + 1);
        });
    progress.finish();
    sink.finish();
  } catch (const RuntimeError& error) {
    progress.finish();
    context.err << "norvek: " << fileErrorText(error) << " while writing "
                << (request.csv ? *request.csv : std::string("the output")) << '\n';
    return kExitRunTimeError;
  }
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
