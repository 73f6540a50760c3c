/*
 * Hands out two texts that build macros fix at compile time.
 */
#include "app/build_info.h"

namespace app {

std::string_view buildVersion() {
  return MIRVOK_VERSION;
}

std::string_view buildCommit() {
  return MIRVOK_GIT_COMMIT;
}

}  // namespace app
