// Shared by the tests of the calculator's run: a back end that types a list
// of keys (and can fail on purpose), a console, an in-memory parameter file,
// and the screen read back from the pixels.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/runtime_error.h"
#include "console/backend.h"
#include "console/console.h"
#include "console/grid_readback.h"
#include "memory_file_system.h"
#include "params/parameter_file.h"
#include "screen/console_io.h"
#include "screen/main_loop.h"
#include "text/key_script.h"

namespace norvek::testing {

// Keys in the notation of key scripts ("52{Enter}", "{F1}").
inline std::vector<std::string> keys(std::string_view script) {
  std::vector<std::string> result;
  for (const ScriptItem& item : parseKeyScript(script)) result.push_back(item.key);
  return result;
}

// A key that makes waitKey throw instead: an internal error raised while
// the program waits, or the user closing the window.
inline const std::string kFaultKey = "<fault>";
inline const std::string kCloseKey = "<close>";

class ScriptedBackend final : public Backend {
 public:
  void type(const std::vector<std::string>& more) {
    keys_.insert(keys_.end(), more.begin(), more.end());
  }
  void type(std::string_view script) { type(keys(script)); }

  void show(const Page&, const Palette&) override { ++shows; }
  std::string pollKey() override {
    ++polls;
    if (keys_.empty() || keys_.front() == kFaultKey || keys_.front() == kCloseKey) return {};
    std::string key = keys_.front();
    keys_.pop_front();
    return key;
  }
  std::string waitKey() override {
    if (keys_.empty()) throw InputEnded{};
    const std::string key = keys_.front();
    keys_.pop_front();
    if (key == kFaultKey) throw RuntimeError(ErrorNumber::DeviceIoError);
    if (key == kCloseKey) throw CloseRequested{};
    return key;
  }
  void bell() override { ++bells; }
  void restore() override { ++restores; }

  std::size_t keysLeft() const { return keys_.size(); }

  int shows = 0;
  int polls = 0;
  int bells = 0;
  int restores = 0;

 private:
  std::deque<std::string> keys_;
};

// The default inputs as the parameter file holds them.
inline constexpr std::string_view kDefaultFile = "500,12.5,20,3,1,40000,11.8,45,1,100\r\n";

struct RunHarness {
  RunHarness() : console(std::make_unique<Console>()), io(*console, backend) {}

  // Runs the calculator on the keys; the screen is then as the run left it.
  int run(std::string_view script) {
    backend.type(script);
    return runCalculator(io, files, errors);
  }
  int run(const std::vector<std::string>& script) {
    backend.type(script);
    return runCalculator(io, files, errors);
  }

  std::string savedFile() const {
    return files.contents(std::string(kParameterFileName)).value_or("<none>");
  }

  GridReading grid() const { return readGrid(console->page()); }
  // `count` characters from (row, column); a space for an empty cell.
  std::string text(int row, int column, int count) const {
    const GridReading cells = grid();
    std::string result;
    for (int c = column; c < column + count; ++c) {
      const CellReading& cell = cells[(row - 1) * kGridColumns + (c - 1)];
      result += cell.kind == CellReading::Kind::FontGlyph ? static_cast<char>(cell.code)
                : cell.kind == CellReading::Kind::Empty   ? ' '
                                                          : '?';
    }
    return result;
  }
  std::string row(int r) const { return text(r, 1, kGridColumns); }
  int colourAt(int row, int column) const {
    return grid()[(row - 1) * kGridColumns + (column - 1)].colour;
  }

  ScriptedBackend backend;
  std::unique_ptr<Console> console;
  ConsoleIo io;
  MemoryFileSystem files;
  std::ostringstream errors;
};

}  // namespace norvek::testing
