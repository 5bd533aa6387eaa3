// The window module's entry, the only symbol it exports.
#include "platform/window/window_module.h"

#include <exception>
#include <iostream>
#include <new>

#include "platform/window/window_backend.h"

extern "C" __attribute__((visibility("default"))) norvek::Backend* norvek_open_window(
    std::string* error) noexcept {
  // WindowError and bad_alloc derive from std::exception, so they must be caught before it. A
  // WindowError's text goes out without the prefix. The function is noexcept: an exception leaving
  // it would end the program.
  try {
    return new norvek::WindowBackend(norvek::windowOptionsFromEnvironment(std::cerr));
  } catch (const norvek::WindowError& failure) {
    *error = failure.what();
  } catch (const std::bad_alloc&) {
    *error = "cannot open a window: out of memory";
  } catch (const std::exception& failure) {
    *error = std::string("cannot open a window: ") + failure.what();
  }
  return nullptr;
}
