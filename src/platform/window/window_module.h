// What the program and the window module share. The window back end and
// SDL live in a module of their own, opened only when a window is shown, so
// that the batch command and the other displays start without loading SDL
// and the libraries of the window system. This header names no SDL type.
#pragma once

#include <stdexcept>
#include <string>

#include "console/backend.h"

namespace norvek {

// The window cannot be opened: no desktop, SDL refuses, or the module is
// missing.
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The module's one export: opens the window with the options from the
// environment. Returns the back end, owned by the caller, or nullptr with the
// reason in *error. Nothing is thrown across it.
using OpenWindowFunction = Backend* (*)(std::string* error);
inline constexpr const char* kOpenWindowSymbol = "norvek_open_window";

}  // namespace norvek

extern "C" norvek::Backend* norvek_open_window(std::string* error) noexcept;
