/*
 * Tries a module in one directory after another, keeps the first that loads and looks up symbols
 * in it. Each object owns one dlopen handle; a move leaves null behind, so no handle is closed
 * twice. Failures become ModuleError with the loader's own text.
 */
#include "platform/loadable_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <utility>

namespace norvek {
namespace {

// dlerror hands out a message once, then null, from which no std::string may be built.
std::string loaderMessage() {
  const char* message = ::dlerror();
  return message != nullptr ? message : "unknown error";
}

}  // namespace

std::vector<std::string> LoadableModule::searchDirectories() {
  std::vector<std::string> directories;
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    directories.push_back(executable.parent_path().string());
    // Folds the ".." by text alone: /opt/bin with ../lib/norvek gives /opt/lib/norvek.
    directories.push_back(
        (executable.parent_path() / NORVEK_MODULE_DIR_FROM_BIN).lexically_normal().string());
  }
  directories.emplace_back(NORVEK_MODULE_DIR);
  return directories;
}

LoadableModule LoadableModule::open(const std::string& fileName) {
  return open(fileName, searchDirectories());
}

// Every place is tried; a file that exists but does not load (a missing
// dependency, say) is worth more in the message than the places without it.
LoadableModule LoadableModule::open(const std::string& fileName,
                                    const std::vector<std::string>& directories) {
  std::string tried;
  for (const std::string& directory : directories) {
    const std::string path = (std::filesystem::path(directory) / fileName).string();
    // RTLD_NOW makes a missing function fail here, while other directories can still be tried,
    // rather than at its first call. RTLD_NODELETE keeps the module mapped after dlclose.
    if (void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {
      return {handle, path};
    }
    tried += "\n  " + loaderMessage();
  }
  throw ModuleError("cannot load the module " + fileName + ":" + tried);
}

LoadableModule::LoadableModule(LoadableModule&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), path_(std::move(other.path_)) {}

LoadableModule& LoadableModule::operator=(LoadableModule&& other) noexcept {
  if (this != &other) {
    if (handle_ != nullptr) ::dlclose(handle_);
    handle_ = std::exchange(other.handle_, nullptr);
    path_ = std::move(other.path_);
  }
  return *this;
}

LoadableModule::~LoadableModule() {
  if (handle_ != nullptr) ::dlclose(handle_);
}

// The first dlerror call drops any older message, so the one reported belongs to this lookup.
void* LoadableModule::address(const char* name) const {
  ::dlerror();
  void* address = ::dlsym(handle_, name);
  if (address == nullptr) {
    throw ModuleError("the module " + path_ + " has no symbol " + name + ": " + loaderMessage());
  }
  return address;
}

}  // namespace norvek
