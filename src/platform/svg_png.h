// SVG documents rendered to PNG by librsvg, through the renderer module that
// is loaded on the first call (and kept for the rest of the run).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "params/file_system.h"

namespace norvek {

// A document that cannot be read or drawn, or a size out of range.
class SvgRenderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Each side of the picture is from 1 to this many pixels.
inline constexpr int kMaxPngSide = 8192;

// The PNG file's bytes: the document's viewBox fitted into width × height,
// centred; where the proportions differ, the margins stay transparent.
// Throws SvgRenderError, or ModuleError when the module cannot be loaded.
std::vector<std::uint8_t> renderSvgAsPng(std::string_view svg, int width, int height);

// Renders, then writes the file through `fileSystem` as a dump is written
// (replaceFile), so that a failure leaves whatever was at `path` as it was.
// Throws SvgRenderError, ModuleError or, when the file cannot be written,
// DumpError naming it.
void writeSvgAsPng(FileSystem& fileSystem, std::string_view svg, const std::string& path, int width,
                   int height);

}  // namespace norvek
