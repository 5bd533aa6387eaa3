/*
 * Turns one page into the requested dumps and sends each to its file or, for the text dumps,
 * possibly to a stream. writeDumps builds the bytes in memory, writeText chooses between stream
 * and file, and every file goes through replaceFile, which turns a failed write into a DumpError.
 * The screenshot comes first, then text, then cells; an exception leaves the later ones unwritten.
 */
#include "platform/snapshot_files.h"

#include <filesystem>
#include <ostream>

#include "base/runtime_error.h"
#include "console/grid_readback.h"
#include "params/system_error_text.h"
#include "params/whole_file.h"
#include "platform/png_writer.h"

namespace norvek {
namespace {

void writeText(FileSystem& fileSystem, const std::string& target, int number,
               const std::string& text, std::string_view what, std::ostream& out) {
  if (target == kStandardOutput) {
    // Flushed before the test, since a buffered stream may learn of a failed write only when its
    // buffer is emptied.
    out << text << std::flush;
    if (!out) throw DumpError("cannot write the " + std::string(what) + " to standard output");
  } else {
    replaceFile(fileSystem, numberedPath(target, number), text, what);
  }
}

}  // namespace

std::string numberedPath(const std::string& path, int number) {
  if (number == 0) return path;
  const std::filesystem::path original(path);
  std::filesystem::path numbered = original.parent_path();
  // Only the last extension is split off: out/main.png with 2 gives out/main-2.png, and a.tar.gz
  // gives a.tar-2.gz.
  numbered /=
      original.stem().string() + "-" + std::to_string(number) + original.extension().string();
  return numbered.string();
}

void replaceFile(FileSystem& fileSystem, const std::string& path, std::string_view bytes,
                 std::string_view what) {
  try {
    // A device or a pipe must stay what it is: renaming over it would put a
    // plain file in its place.
    writeWholeFile(fileSystem, path, bytes, SpecialFiles::WriteInPlace);
  } catch (const RuntimeError& error) {
    throw DumpError("cannot write the " + std::string(what) + " \"" + path +
                    "\": " + systemErrorText(error.systemError()));
  }
}

void writeDumps(const DumpTargets& targets, int number, const Page& page, const Palette& palette,
                FileSystem& fileSystem, std::ostream& out) {
  if (!targets.screenshot.empty()) {
    const std::vector<std::uint8_t> png = encodePng(page, palette);
    replaceFile(fileSystem, numberedPath(targets.screenshot, number),
                {reinterpret_cast<const char*>(png.data()), png.size()}, "screenshot");
  }
  if (targets.text.empty() && targets.cells.empty()) return;
  // Read once; both dumps are made from this one reading.
  const GridReading grid = readGrid(page);
  if (!targets.text.empty()) {
    writeText(fileSystem, targets.text, number, textDump(grid), "text dump", out);
  }
  if (!targets.cells.empty()) {
    writeText(fileSystem, targets.cells, number, cellsDump(grid), "cells dump", out);
  }
}

}  // namespace norvek
