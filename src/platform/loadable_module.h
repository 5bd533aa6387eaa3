// A shared module opened at run time with dlopen, so that the libraries it
// links (librsvg, cairo, SDL, X) are loaded only by a run that needs them.
// A module is looked for beside the executable first, then in the install
// directory of the program's modules.
//
// Once opened, a module stays loaded for the rest of the run, even when its
// LoadableModule is gone: the libraries these modules bring (glib, SDL, X)
// do not survive being unloaded, and what they allocate when they start
// would look lost once their data is unmapped.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace norvek {

// A module or a symbol that cannot be had; the message names the module and
// what the dynamic loader said.
class ModuleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LoadableModule {
 public:
  // Opens the module file `fileName` ("libnorvek_svg_png.so") from the
  // first of the directories that has it loadable. Throws ModuleError.
  static LoadableModule open(const std::string& fileName);
  static LoadableModule open(const std::string& fileName,
                             const std::vector<std::string>& directories);

  // The directory of the running executable, the install directory as seen
  // from there (<bin>/../lib/norvek), then the configured install directory.
  static std::vector<std::string> searchDirectories();

  LoadableModule(LoadableModule&& other) noexcept;
  LoadableModule& operator=(LoadableModule&& other) noexcept;
  LoadableModule(const LoadableModule&) = delete;
  LoadableModule& operator=(const LoadableModule&) = delete;
  ~LoadableModule();

  // The exported symbol `name` as a Function (a function pointer type).
  // Throws ModuleError when the module has no such symbol.
  template <typename Function>
  Function symbol(const char* name) const {
    return reinterpret_cast<Function>(address(name));
  }

  const std::string& path() const { return path_; }

 private:
  LoadableModule(void* handle, std::string path) : handle_(handle), path_(std::move(path)) {}
  void* address(const char* name) const;

  void* handle_ = nullptr;
  std::string path_;
};

}  // namespace norvek
