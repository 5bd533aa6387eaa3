// Shared by the painting tests: a console set up as the calculator sets it
// up, the default inputs, and screens read back from the pixels as text.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "base/loop_parameters.h"
#include "console/console.h"
#include "console/grid_readback.h"
#include "expected_screens.h"
#include "params/parameter_file.h"

namespace norvek::testing {

// Full-page viewport and a logical window with y up, as at start of a run.
inline std::unique_ptr<Console> runConsole() {
  auto console = std::make_unique<Console>();
  console->setViewport(0, 0, 639, 479, 7, 15);
  console->setLogicalWindow(0, 0, 639, 479);
  return console;
}

inline LoopParameters defaultInputs() {
  LoopParameters parameters;
  applyDefaults(parameters);
  return parameters;
}

inline const CellReading& cellAt(const GridReading& grid, int row, int column) {
  return grid[static_cast<std::size_t>((row - 1) * kGridColumns + (column - 1))];
}

// `count` cells from (row, column): the glyph's byte, a space for an empty
// cell, '?' for a cell that holds no single glyph.
inline std::string textAt(const GridReading& grid, int row, int column, int count) {
  std::string text;
  for (int c = column; c < column + count; ++c) {
    const CellReading& cell = cellAt(grid, row, c);
    switch (cell.kind) {
      case CellReading::Kind::Empty:
        text += ' ';
        break;
      case CellReading::Kind::FontGlyph:
        text += static_cast<char>(cell.code);
        break;
      case CellReading::Kind::Other:
        text += '?';
        break;
    }
  }
  return text;
}

// The glyphs as text (name.txt) and their colours (name.cells), compared
// with the expected screen of that name of the end-to-end runs.
inline void expectGoldenScreen(const std::string& name, const GridReading& grid) {
  expectScreenFile(name + ".txt", textDump(grid));
  expectScreenFile(name + ".cells", cellsDump(grid));
}

}  // namespace norvek::testing
