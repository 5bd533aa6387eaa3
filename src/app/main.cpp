// The program's entry: `norvek calc ...` runs the batch calculation; every
// other command line starts the calculator on the display it names.
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "app/calc_command.h"
#include "app/demo.h"
#include "app/display_options.h"
#include "console/console.h"
#include "params/real_file_system.h"
#include "platform/headless_backend.h"
#include "screen/console_io.h"
#include "screen/main_loop.h"

namespace {

constexpr int kExitUsage = 2;

constexpr std::string_view kCalcUsage =
    "       norvek calc [options]   calculate without a screen (norvek calc --help)\n";

int usageError(std::string_view message) {
  std::cerr << "norvek: " << message << '\n' << norvek::kDisplayUsage << kCalcUsage;
  return kExitUsage;
}

// SIGTERM, SIGHUP and SIGINT end the run at once with 128 + the signal's
// number, saving nothing. The headless display has nothing to restore.
extern "C" void endOnSignal(int signal) {
  _exit(128 + signal);
}

void installSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = endOnSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}

int runHeadless(const norvek::DisplayOptions& options) {
  norvek::HeadlessBackend backend(options.keys, options.dumps, std::cout);
  int status = 0;
  if (options.demo) {
    status = norvek::runDemo(backend);
  } else {
    auto console = std::make_unique<norvek::Console>();  // the page is too big for the stack
    norvek::ConsoleIo io(*console, backend);
    norvek::RealFileSystem fileSystem;
    status = norvek::runCalculator(io, fileSystem, std::cerr);
  }
  backend.writeFinalDumps();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (!args.empty() && args.front() == "calc") {
    return norvek::runCalcCommand(std::span(args).subspan(1), std::cout, std::cerr);
  }

  norvek::DisplayOptions options;
  try {
    options = norvek::parseDisplayOptions(args);
  } catch (const norvek::UsageError& error) {
    return usageError(error.what());
  }
  if (!options.display) {
    return usageError(
        "no display can be chosen on this system: name one with --display "
        "(only --display=headless is available in this build)");
  }
  if (*options.display != norvek::DisplayKind::Headless) {
    return usageError(
        "this build has only the headless display: use --display=headless "
        "(window, terminal and sixel are not available)");
  }

  installSignalHandlers();
  try {
    return runHeadless(options);
  } catch (const norvek::DumpError& error) {
    std::cerr << "norvek: " << error.what() << '\n';
    return kExitUsage;
  }
}
