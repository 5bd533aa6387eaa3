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

// Opened on the first window, once for the run. A module that cannot be
// opened is tried again at the next call.
OpenWindowFunction openWindowFunction() {
  try {
    static const LoadableModule module = LoadableModule::open(NORVEK_WINDOW_MODULE);
    static const OpenWindowFunction function = module.symbol<OpenWindowFunction>(kOpenWindowSymbol);
    return function;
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
