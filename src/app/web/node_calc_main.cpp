// The entry of the web build's `norvek calc` for Node: the same command line
// as the native program's, of which only the batch command (and the help and
// the version) can run here; the calculator's screen is the browser page.
//
//   node norvek-calc.js calc --json --fv 550
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "app/cli/command_line.h"
#include "app/options/usage_error.h"
#include "platform/real_file_system.h"
#include "platform/svg_png.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  norvek::RealFileSystem fileSystem;
  norvek::DisplayOptions display;
  if (const std::optional<int> status =
          norvek::runWithoutDisplay(args, fileSystem, std::cout, std::cerr, display, nullptr)) {
    return *status;
  }
  std::cerr << "norvek: this build only calculates (norvek calc); the calculator's screen is "
               "the browser page\n";
  return norvek::kExitUsage;
}
