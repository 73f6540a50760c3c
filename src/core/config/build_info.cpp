#include "core/config/build_info.h"

// src/CMakeLists.txt defines these for this file alone; the fallbacks keep other builds
// (tools, analysers) compiling.
#ifndef MIRVOK_VERSION
#define MIRVOK_VERSION "0.0.0"
#endif
#ifndef MIRVOK_GIT_COMMIT
#define MIRVOK_GIT_COMMIT "unknown"
#endif
#ifndef MIRVOK_BACKEND_VERSION
#define MIRVOK_BACKEND_VERSION "v0.0.0"
#endif
#ifndef MIRVOK_PRODUCT_ENS_NAME
#define MIRVOK_PRODUCT_ENS_NAME "mirvok.eth"
#endif

namespace core::config {

std::string_view buildVersion() {
  return MIRVOK_VERSION;
}

std::string_view buildCommit() {
  return MIRVOK_GIT_COMMIT;
}

std::string_view backendVersion() {
  return MIRVOK_BACKEND_VERSION;
}

std::string_view productEnsName() {
  return MIRVOK_PRODUCT_ENS_NAME;
}

}  // namespace core::config
