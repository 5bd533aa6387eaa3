// The program's side of the window module: finds it beside the program or
// in the installed library directory, opens it and opens the window.
#pragma once

#include <memory>

#include "console/backend.h"
#include "platform/window/window_module.h"

namespace norvek {

// Throws WindowError when the module is missing or cannot be loaded, or the
// window cannot be opened; the message says why in one line.
std::unique_ptr<Backend> openWindowBackend();

}  // namespace norvek
