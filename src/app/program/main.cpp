// The program's entry: `norvek calc ...` and `norvek analyze ...` run a
// batch command; every other command line starts the calculator on a
// display: the one named with --display, else a window when a graphical
// desktop is there, else the terminal when standard input and output are
// one.
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "app/cli/command_line.h"
#include "app/cli/display_options.h"
#include "app/program/demo.h"
#include "console/console.h"
#include "params/output_stream.h"
#include "platform/headless_backend.h"
#include "platform/real_file_system.h"
#include "platform/svg_png.h"
#include "platform/terminal/terminal_backend.h"
#include "platform/window/window_loader.h"
#include "screen/console_io.h"
#include "screen/main_loop.h"

namespace {

using norvek::DisplayKind;
using norvek::DisplayOptions;
using norvek::kExitFatal;
using norvek::kExitUsage;

// SIGTERM, SIGHUP and SIGINT end the run at once with 128 + the signal's
// number, saving nothing; a terminal in use gets its own mode back first.
extern "C" void endOnSignal(int signal) {
  norvek::restoreTerminalNow();
  _exit(norvek::exitOnSignal(signal));
}

void installSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = endOnSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}

bool hasGraphicalDesktop() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

std::optional<DisplayKind> chooseDisplay(const DisplayOptions& options) {
  if (options.display) return options.display;
  if (hasGraphicalDesktop()) return DisplayKind::Window;
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) return DisplayKind::Terminal;
  return std::nullopt;
}

// The calculator, or the demonstration page, on a back end.
int runOn(norvek::Backend& backend, const DisplayOptions& options, norvek::FileSystem& fileSystem,
          std::ostream& errors, const norvek::RunOptions& runOptions = {}) {
  if (options.demo) return norvek::runDemo(backend);
  auto console = std::make_unique<norvek::Console>();  // the page is too big for the stack
  norvek::ConsoleIo io(*console, backend);
  return norvek::runCalculator(io, fileSystem, errors, runOptions);
}

int runHeadless(const DisplayOptions& options, norvek::FileSystem& fileSystem) {
  norvek::HeadlessBackend backend(options.keys, options.dumps, fileSystem, std::cout);
  const int status = runOn(backend, options, fileSystem, std::cerr);
  backend.writeFinalDumps();
  return status;
}

// The fatal report line goes to standard error once the terminal has left
// the alternate screen, so that it stays readable.
int runTerminal(const DisplayOptions& options, norvek::FileSystem& fileSystem,
                norvek::TerminalDrawing drawing = norvek::TerminalDrawing::Cells) {
  std::unique_ptr<norvek::Backend> backend =
      norvek::makeTerminalBackend(STDIN_FILENO, STDOUT_FILENO, drawing);
  std::ostringstream errors;
  norvek::RunOptions runOptions;
  runOptions.pauseBeforeKeyWait = std::chrono::milliseconds(300);
  runOptions.discardTypedAhead = true;
  const int status = runOn(*backend, options, fileSystem, errors, runOptions);
  backend.reset();
  std::cerr << errors.str();
  return status;
}

// A window chosen because a desktop seemed to be there, that cannot open,
// gives way to the terminal where there is one: one line says why.
int runWindowOrTerminal(const DisplayOptions& options, norvek::FileSystem& fileSystem) {
  const bool chosenAutomatically = !options.display;
  std::unique_ptr<norvek::Backend> window;
  try {
    window = norvek::openWindowBackend();
  } catch (const norvek::WindowError& error) {
    if (!chosenAutomatically || !isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) throw;
    std::cerr << "norvek: " << error.what() << "; using the terminal\n";
    return runTerminal(options, fileSystem);
  }
  return runOn(*window, options, fileSystem, std::cerr);
}

int runDisplay(DisplayKind display, const DisplayOptions& options, norvek::FileSystem& fileSystem) {
  installSignalHandlers();
  try {
    switch (display) {
      case DisplayKind::Headless:
        return runHeadless(options, fileSystem);
      case DisplayKind::Window:
        return runWindowOrTerminal(options, fileSystem);
      case DisplayKind::Terminal:
        return runTerminal(options, fileSystem);
      case DisplayKind::Sixel:
        return runTerminal(options, fileSystem, norvek::TerminalDrawing::Sixel);
    }
  } catch (const norvek::DumpError& error) {
    std::cerr << "norvek: " << error.what() << '\n';
  } catch (const norvek::TerminalError& error) {
    std::cerr << "norvek: " << error.what() << " (--display=headless runs without one)\n";
  } catch (const norvek::WindowError& error) {
    std::cerr << "norvek: " << error.what()
              << " (--display=terminal and --display=headless run without a window)\n";
  } catch (const std::exception& error) {
    // Nothing the program raises ends here; the display is restored by
    // now, as the back end has been destroyed on the way out.
    std::cerr << "norvek: internal error: " << error.what() << '\n';
    return kExitFatal;
  }
  return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  norvek::RealFileSystem fileSystem;
  DisplayOptions options;
  {
    // The batch commands print through the seam, so that a write that fails
    // is reported with its reason; the displays keep std::cout.
    norvek::OutputFileBuffer outputBuffer(norvek::standardOutput());
    std::ostream out(&outputBuffer);
    if (const std::optional<int> status =
            norvek::runWithoutDisplay(args, fileSystem, out, std::cerr, options,
                                      norvek::renderSvgAsPng, isatty(STDERR_FILENO) != 0)) {
      return *status;
    }
  }
  const std::optional<DisplayKind> display = chooseDisplay(options);
  if (!display) {
    std::cerr << "norvek: no display can be chosen: there is no graphical desktop (DISPLAY and "
                 "WAYLAND_DISPLAY are unset) and standard input and output are not a terminal; "
                 "name one with --display=window, --display=terminal or --display=headless\n";
    return kExitUsage;
  }
  return runDisplay(*display, options, fileSystem);
}
