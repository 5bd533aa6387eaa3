#include "platform/window/window_loader.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/loadable_module.h"

namespace norvek {
namespace {

// The loader's message names each place tried on a line of its own; the
// window's failure is told in one.
std::string oneLine(std::string text) {
  constexpr std::string_view kBreak = "\n  ";
  std::string_view separator = " ";
  for (std::size_t at = text.find(kBreak); at != std::string::npos; at = text.find(kBreak, at)) {
    text.replace(at, kBreak.size(), separator);
    separator = "; ";
  }
  return text;
}

// Opened once and never closed: SDL and the libraries of the window system
// it loads cannot all be unloaded from a running process. A module that
// cannot be opened is tried again at the next call.
OpenWindowFunction openWindowFunction() {
  static LoadableModule* module = nullptr;
  try {
    if (module == nullptr) module = new LoadableModule(LoadableModule::open(NORVEK_WINDOW_MODULE));
    return module->symbol<OpenWindowFunction>(kOpenWindowSymbol);
  } catch (const ModuleError& error) {
    throw WindowError("cannot open a window: " + oneLine(error.what()));
  }
}

}  // namespace

std::unique_ptr<Backend> openWindowBackend() {
  const OpenWindowFunction open = openWindowFunction();
  std::string error;
  std::unique_ptr<Backend> window(open(&error));
  if (window == nullptr) throw WindowError(error);
  return window;
}

}  // namespace norvek
