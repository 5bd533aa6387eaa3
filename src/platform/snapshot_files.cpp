#include "platform/snapshot_files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "console/grid_readback.h"
#include "platform/png_writer.h"

namespace norvek {
namespace {

std::string failure(std::string_view what, const std::string& path, int error) {
  return "cannot write the " + std::string(what) + " \"" + path + "\": " + std::strerror(error);
}

void writeText(const std::string& target, int number, const std::string& text,
               std::string_view what, std::ostream& out) {
  if (target == kStandardOutput) {
    out << text << std::flush;
    if (!out) throw DumpError("cannot write the " + std::string(what) + " to standard output");
  } else {
    replaceFile(numberedPath(target, number), text, what);
  }
}

}  // namespace

std::string numberedPath(const std::string& path, int number) {
  if (number == 0) return path;
  const std::filesystem::path original(path);
  std::filesystem::path numbered = original.parent_path();
  numbered /=
      original.stem().string() + "-" + std::to_string(number) + original.extension().string();
  return numbered.string();
}

void replaceFile(const std::string& path, std::string_view bytes, std::string_view what) {
  const std::string temporary = path + ".tmp" + std::to_string(::getpid());
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) throw DumpError(failure(what, path, errno));
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  int error = errno;
  const bool closed = std::fclose(file) == 0;
  if (written && !closed) error = errno;
  if (!written || !closed) {
    std::remove(temporary.c_str());
    throw DumpError(failure(what, path, error));
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = errno;
    std::remove(temporary.c_str());
    throw DumpError(failure(what, path, error));
  }
}

void writeDumps(const DumpTargets& targets, int number, const Page& page, const Palette& palette,
                std::ostream& out) {
  if (!targets.screenshot.empty()) {
    const std::vector<std::uint8_t> png = encodePng(page, palette);
    replaceFile(numberedPath(targets.screenshot, number),
                {reinterpret_cast<const char*>(png.data()), png.size()}, "screenshot");
  }
  if (targets.text.empty() && targets.cells.empty()) return;
  const GridReading grid = readGrid(page);
  if (!targets.text.empty()) {
    writeText(targets.text, number, textDump(grid), "text dump", out);
  }
  if (!targets.cells.empty()) {
    writeText(targets.cells, number, cellsDump(grid), "cells dump", out);
  }
}

}  // namespace norvek
