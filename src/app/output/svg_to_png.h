// The seam to the PNG renderer of the plots. The native program renders
// through the librsvg module of the platform; a build without one (the Node
// program) passes none, and a .png plot is then refused as a usage error
// before anything is loaded or written.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace norvek {

// The PNG file's bytes of an SVG document drawn at width × height; throws
// on failure.
using SvgToPng = std::vector<std::uint8_t> (*)(std::string_view svg, int width, int height);

}  // namespace norvek
