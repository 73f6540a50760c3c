#include "app/components.h"

#include <dlfcn.h>

#include "core/logging/log.h"

namespace app {

void registerComponentTypes(const std::string& libraryPath) {
  void* library = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reason = dlerror();
    LOG_WARN(core::logging::topics::mirvokApp, "component library not loaded", "path", libraryPath,
             "error", std::string_view(reason == nullptr ? "" : reason));
    return;
  }
  // The library stays loaded for the life of the process: its types are in use.
  using Register = void (*)();
  auto registerTypes = reinterpret_cast<Register>(dlsym(library, "mirvokq_registerQmlTypes"));
  if (registerTypes == nullptr) {
    LOG_WARN(core::logging::topics::mirvokApp, "component library has no mirvokq_registerQmlTypes",
             "path", libraryPath);
    return;
  }
  registerTypes();
}

}  // namespace app
