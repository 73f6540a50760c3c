#include "dispatch/dos_api.h"

#include <dlfcn.h>

#include <string>

#include "core/error.h"
#include "core/tasks/finish.h"

namespace dispatch {

namespace {

DosApi& table() {
  static DosApi api;
  return api;
}

}  // namespace

DosApi loadDosApi(std::string_view path) {
  const std::string file(path);
  // The bridge itself is linked to bind all of its own symbols at load, so one it cannot bind
  // still fails here; the libraries it brings in are bound as their makers built them (Qt's
  // eagerly, the window system's on first call), not all at once by this call.
  void* library = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reason = dlerror();
    throw core::OSError("cannot load " + file + ": " + (reason != nullptr ? reason : "unknown"));
  }
  DosApi api;
#define MIRVOK_DOS_FETCH(name)                                            \
  api.name = reinterpret_cast<decltype(api.name)>(dlsym(library, #name)); \
  if (api.name == nullptr) {                                              \
    dlclose(library);                                                     \
    throw core::OSError("entry point " #name " missing from " + file);    \
  }
  MIRVOK_DOS_ENTRY_POINTS(MIRVOK_DOS_FETCH)
#undef MIRVOK_DOS_FETCH
  return api;
}

const DosApi& dosApi() {
  return table();
}

void setDosApi(const DosApi& api) {
  table() = api;
  // Task results reach their slots without the tasks knowing the table.
  core::tasks::setSlotSender(api.dos_signal);
}

}  // namespace dispatch
