// The C interface of the SVG renderer module (norvek_svg_png), which is
// opened with dlopen only when a PNG is asked for: it links librsvg and
// through it cairo and the X libraries, which nothing else may load.
#pragma once

#include <stddef.h>

extern "C" {

// Receives the PNG's bytes, in pieces, in order.
typedef void (*NorvekPngSink)(void* context, const unsigned char* data, size_t size);

// Renders the SVG document (svgSize bytes, not necessarily terminated) to a
// width × height PNG, the document's viewBox fitted to it, and hands the
// file's bytes to sink. Returns 0 on success; otherwise a message (truncated
// to errorSize, terminated) is in error and sink may have had some bytes.
typedef int (*NorvekSvgToPng)(const char* svg, size_t svgSize, int width, int height,
                              NorvekPngSink sink, void* sinkContext, char* error, size_t errorSize);
}

// The exported name of the NorvekSvgToPng function.
inline constexpr const char* kSvgToPngSymbol = "norvek_svg_to_png";
