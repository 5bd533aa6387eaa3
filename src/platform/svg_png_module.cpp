// The renderer module: librsvg draws the SVG on a cairo image surface, which
// cairo encodes as PNG. Only C types cross its boundary.
#include "platform/svg_png_module.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <type_traits>

namespace {

// Carries the caller's sink and its context through the single closure pointer that cairo hands to
// a write function.
struct Output {
  NorvekPngSink sink;
  void* context;
};

// cairo calls this for each piece of the encoded file. The sink returns nothing, so every piece is
// reported as written.
cairo_status_t writeChunk(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<Output*>(closure);
  out->sink(out->context, data, length);
  return CAIRO_STATUS_SUCCESS;
}

// librsvg's messages may end in a line break; the caller's message goes on.
int fail(char* error, size_t errorSize, const char* what, const char* detail) {
  // Without room there is no place even for the terminator, and strlen below would read past the
  // buffer.
  if (errorSize == 0) return 1;
  std::snprintf(error, errorSize, "%s%s%s", what, detail ? ": " : "", detail ? detail : "");
  // Shortens from the end, so "bad file\n" becomes "bad file". The cast matters for bytes above
  // 127, which a signed char would pass to isspace as negative values.
  for (size_t n = std::strlen(error);
       n > 0 && std::isspace(static_cast<unsigned char>(error[n - 1])); --n) {
    error[n - 1] = '\0';
  }
  return 1;
}

// This and the deleters below let unique_ptr release the C objects on every return path;
// unique_ptr never calls them with null.
struct HandleDeleter {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct ErrorDeleter {
  void operator()(GError* e) const { g_error_free(e); }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int norvek_svg_to_png(
    const char* svg, size_t svgSize, int width, int height, NorvekPngSink sink, void* sinkContext,
    char* error, size_t errorSize) {
  GError* rawError = nullptr;
  std::unique_ptr<RsvgHandle, HandleDeleter> handle(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg), svgSize, &rawError));
  // Takes ownership at once, so the early return frees the error too.
  std::unique_ptr<GError, ErrorDeleter> parseError(rawError);
  if (!handle)
    return fail(error, errorSize, "the SVG cannot be read",
                parseError ? parseError->message : nullptr);

  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  // cairo reports a failed creation through a surface in an error state, not through a null
  // pointer, so the status has to be asked.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    return fail(error, errorSize, "no image surface",
                cairo_status_to_string(cairo_surface_status(surface.get())));
  }
  std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
  const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  // parseError owns the earlier error; GLib expects the pointer to be null before another call may
  // set it.
  rawError = nullptr;
  const gboolean drawn = rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &rawError);
  std::unique_ptr<GError, ErrorDeleter> renderError(rawError);
  if (!drawn) {
    return fail(error, errorSize, "the SVG cannot be drawn",
                renderError ? renderError->message : nullptr);
  }
  // Finishes pending drawing before the pixels are read for encoding.
  cairo_surface_flush(surface.get());
  Output out{sink, sinkContext};
  const cairo_status_t written = cairo_surface_write_to_png_stream(surface.get(), writeChunk, &out);
  if (written != CAIRO_STATUS_SUCCESS) {
    return fail(error, errorSize, "PNG encoding failed", cairo_status_to_string(written));
  }
  return 0;
}

// The export keeps the type the callers look it up as.
static_assert(std::is_same_v<decltype(&norvek_svg_to_png), NorvekSvgToPng>);
