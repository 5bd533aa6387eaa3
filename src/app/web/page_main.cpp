// The program of the browser page: the calculator on the canvas, its
// parameter file in the browser's storage. The storage (IndexedDB, through
// emscripten's IDBFS) is mounted at the working directory and read into
// memory before the run; every save is written back at once. After each
// computation of the screen, the analysis of its loop goes to the panel
// beside the canvas, with the noise of the page's noise form; a change of
// the form shows the last loop's analysis again. This program is the top of the page, as main.cpp
// is of the native one: it puts the back end, the screen and the analysis together.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/web/analysis_panel.h"
#include "base/loop_parameters.h"
#include "base/runtime_error.h"
#include "console/console.h"
#include "console/grid_readback.h"
#include "params/parameter_file.h"
#include "platform/canvas/canvas_backend.h"
#include "platform/canvas/stored_file_system.h"
#include "platform/real_file_system.h"
#include "screen/console_io.h"
#include "screen/main_loop.h"
#include "screen/main_screen.h"

namespace {

// The JavaScript in the macros is not C++: clang-format would break it.
// clang-format off

// Where the page keeps its files; also the name of the IndexedDB database.
// The host copies between memory and the storage (FS.syncfs); storage the
// browser refuses (a private window may) leaves the files in memory for this
// visit only, and the host says so.
EM_ASYNC_JS(void, mountStorage, (), {
  FS.mkdir('/norvek');
  FS.mount(IDBFS, {}, '/norvek');
  FS.chdir('/norvek');
  await Module.norvekHost.syncStorage(FS, true);
});

EM_ASYNC_JS(void, storeFiles, (), { await Module.norvekHost.syncStorage(FS, false); });

// Resolves once the browser has painted what the canvas shows now.
EM_ASYNC_JS(void, awaitPaint, (), { await Module.norvekHost.painted(); });

// The noise form's entries as "name=value" lines (analysis_panel.h), in
// memory the caller frees.
EM_JS(char*, readNoiseForm, (), {
  return allocateUTF8(Module.norvekHost.noiseForm());
});

// The panel's content as JSON: {message, table, bode, step, noise,
// noiseMessage}.
EM_JS(void, showAnalysis, (const char* json), {
  Module.norvekHost.showAnalysis(UTF8ToString(json));
});

EM_JS(void, reportEnd, (int status, const char* report), {
  Module.norvekHost.ended(status, UTF8ToString(report));
});
// clang-format on

// The run's console, for the page's calls below; null before the run.
const norvek::Console* runningConsole = nullptr;

// The screen's last computation, kept for the analysis to be shown again
// when the noise form changes; the screen's own record lives only during
// its call.
struct LastComputation {
  norvek::LoopParameters parameters;
  norvek::FilterDesign design;
  bool guardPassed = false;
  std::optional<norvek::RuntimeError> failure;
};
std::optional<LastComputation> lastComputation;

void showLastAnalysis() {
  if (!lastComputation) return;
  const LastComputation& c = *lastComputation;
  char* form = readNoiseForm();
  const norvek::NoiseOptions noise = norvek::noiseFormOptions(form);
  std::free(form);
  const norvek::ScreenComputation computation{c.parameters, c.design, c.guardPassed,
                                              c.failure ? &*c.failure : nullptr};
  showAnalysis(norvek::analysisPanelJson(norvek::analysisPanel(computation, noise)).c_str());
}

}  // namespace

// The page calls these between keys, while the run waits in waitKey.
extern "C" {

// The key that opens the entry of the input line a pointer touched at text
// cell (row, column), counted from 1, when the screen shows that line's
// label there; 0 elsewhere (a help page, the analysis page, no line).
EMSCRIPTEN_KEEPALIVE int norvekEntryKeyAt(int row, int column) {
  const std::optional<norvek::InputLineSpot> spot = norvek::inputLineAt(row, column);
  if (runningConsole == nullptr || !spot) return 0;
  const norvek::GridReading shown = norvek::readGrid(runningConsole->page());
  for (std::size_t i = 0; i < spot->label.size(); ++i) {
    const norvek::CellReading& cell =
        shown[static_cast<std::size_t>((spot->row - 1) * norvek::kGridColumns + spot->column - 1) +
              i];
    const bool blank = spot->label[i] == ' ' && cell.kind == norvek::CellReading::Kind::Empty;
    const bool same = cell.kind == norvek::CellReading::Kind::FontGlyph &&
                      cell.code == static_cast<unsigned char>(spot->label[i]);
    if (!blank && !same) return 0;
  }
  return static_cast<unsigned char>(spot->key);
}

// Why the parameter file at `path` cannot be loaded, as the calculator
// says it ("Input past end of file"); "" when it loads. An upload is
// checked so before it replaces the stored file.
EMSCRIPTEN_KEEPALIVE const char* norvekParameterFileProblem(const char* path) {
  static std::string problem;
  problem.clear();
  norvek::RealFileSystem files;
  norvek::LoopParameters parameters;
  try {
    norvek::loadParameters(parameters, files, path);
  } catch (const norvek::RuntimeError& error) {
    problem = error.message();
  }
  return problem.c_str();
}

// The noise form changed: the last loop's analysis again, with it.
EMSCRIPTEN_KEEPALIVE void norvekShowAnalysisAgain() {
  showLastAnalysis();
}

}  // extern "C"

int main() {
  mountStorage();
  auto console = std::make_unique<norvek::Console>();  // the page is too big for the stack
  runningConsole = console.get();
  norvek::CanvasBackend backend;
  norvek::ConsoleIo io(*console, backend);
  norvek::RealFileSystem memoryFiles;
  norvek::StoredFileSystem files(memoryFiles, [] { storeFiles(); });
  std::ostringstream errors;
  norvek::RunOptions options;
  // A key typed ahead of a fatal report or a break does not end the run
  // unseen.
  options.discardTypedAhead = true;
  // The screen first: the answer to a key is not held up by the analysis.
  options.onComputed = [&io](const norvek::ScreenComputation& computation) {
    io.present();
    awaitPaint();
    lastComputation =
        LastComputation{computation.parameters, computation.design, computation.guardPassed,
                        computation.failure ? std::optional(*computation.failure) : std::nullopt};
    showLastAnalysis();
  };
  const int status = norvek::runCalculator(io, files, errors, options);
  reportEnd(status, errors.str().c_str());
  return status;
}
